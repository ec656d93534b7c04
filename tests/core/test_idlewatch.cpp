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

// The last seconds are counted down; a touch in them ends the warning and starts afresh.
TEST_F(IdleWatchTest, WarnsWithTheSecondsLeftAndEndsTheWarningAtATouchOrTheLogout)
{
    IdleWatch watch;
    QSignalSpy warning(&watch, &IdleWatch::warning);
    QSignalSpy ended(&watch, &IdleWatch::warningEnded);
    QSignalSpy idle(&watch, &IdleWatch::idle);
    watch.setLimit(120);
    pass(120 - IdleWatch::kWarningSeconds - 1);
    watch.check();
    EXPECT_EQ(warning.count(), 0) << "warned too early";
    pass(1);
    watch.check();
    ASSERT_EQ(warning.count(), 1);
    EXPECT_EQ(warning.last().at(0).toInt(), IdleWatch::kWarningSeconds);
    pass(10);
    watch.check();
    EXPECT_EQ(warning.last().at(0).toInt(), IdleWatch::kWarningSeconds - 10);
    watch.noteActivity();  // 「続ける」
    EXPECT_EQ(ended.count(), 1);
    pass(100);
    watch.check();
    EXPECT_EQ(idle.count(), 0) << "the touch did not start the time again";
    pass(10);
    watch.check();
    EXPECT_EQ(warning.last().at(0).toInt(), 10);
    pass(10);
    watch.check();
    EXPECT_EQ(idle.count(), 1);
    EXPECT_EQ(ended.count(), 2) << "the warning outlived the logout";
}

// After a registration the worker leaves sooner, unless they touch the tablet again.
TEST_F(IdleWatchTest, AShorterLimitHoldsUntilTheNextActivity)
{
    IdleWatch watch;
    QSignalSpy idle(&watch, &IdleWatch::idle);
    struct Case {
        int usual, once;
        bool touchAfter;
        int idleAfter;
    } cases[] = {{120, 5, false, 5}, {0, 10, false, 10}, {120, 5, true, 120}, {0, 30, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usual << " " << c.once << " " << c.touchAfter);
        watch.setLimit(c.usual);
        idle.clear();
        watch.setLimitUntilActivity(c.once);
        if (c.touchAfter)
            watch.noteActivity();
        int waited = 0;
        while (idle.isEmpty() && waited < 600) {
            pass(1);
            ++waited;
            watch.check();
        }
        EXPECT_EQ(idle.isEmpty() ? -1 : waited, c.idleAfter);
    }
}

}  // namespace
