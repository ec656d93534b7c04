// The idle watch on a test clock: idle once the limit has passed since the last activity,
// once only, and again for the next worker after new activity.

#include "core/clock.h"
#include "core/idlewatch.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace daylo;

namespace {

class IdleWatchTest : public ::testing::Test {
protected:
    void SetUp() override { setClock(&clock_); }
    void TearDown() override { setClock(nullptr); }
    void pass(int seconds) { clock_.set(clock_.now().addSecs(seconds)); }
    FixedClock clock_{QDateTime(QDate(2015, 5, 7), QTime(10, 0))};
};

TEST_F(IdleWatchTest, SaysIdleOncePerQuietSpellAndAgainAfterTheNextActivity)
{
    IdleWatch watch;
    QSignalSpy idle(&watch, &IdleWatch::idle);
    watch.setLimit(120);
    pass(119);
    watch.check();
    EXPECT_EQ(idle.count(), 0);
    pass(1);
    watch.check();
    EXPECT_EQ(idle.count(), 1);  // the worker is logged out
    pass(600);
    watch.check();
    EXPECT_EQ(idle.count(), 1) << "said twice for one quiet spell";

    // The next worker logs in: the watch counts again from that touch.
    watch.noteActivity();
    pass(119);
    watch.check();
    EXPECT_EQ(idle.count(), 1);
    pass(1);
    watch.check();
    EXPECT_EQ(idle.count(), 2) << "not re-armed after a logout";
}

}  // namespace
