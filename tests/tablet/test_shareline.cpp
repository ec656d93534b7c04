// The line to the shared file on its own: a call waits as long as the limit configured (not
// the default one), and a call given up while committing is told how it ended.

#include "tablet/shareline.h"

#include "testutil.h"

#include <QCoreApplication>

#include <chrono>
#include <future>
#include <optional>
#include <stdexcept>

using namespace daylo;

namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A call that shows no sign of life for longer than the default limit: a configured limit
// above that waits for it, one below gives it up.
TEST(ShareLine, WaitsForTheLimitItWasGivenNotTheDefaultOne)
{
    const qint64 silentMs = ShareLine::kDefaultLimit.count() * 3 / 2;
    struct Case {
        const char* name;
        std::chrono::milliseconds limit;
        bool answered;
    } cases[] = {{"a longer limit", ShareLine::kDefaultLimit * 4, true},
                 {"a shorter limit", ShareLine::kDefaultLimit / 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShareLine line;
        line.setLimit(c.limit);
        const qint64 until = steadyMs() + silentMs;
        const auto silent = [until](Database&, ShareCall&) {
            while (steadyMs() < until) {
            }
            return 7;
        };
        if (c.answered) {
            EXPECT_EQ(line.call(silent), 7);
        } else {
            EXPECT_THROW(line.call(silent), ShareNotAnswering);
            ASSERT_TRUE(test::waitUntil([&] { return !line.held(); }, 20000));
        }
    }
}

// Given up while it committed, the call is settled when its end is known: committed only
// when its work went through, not merely because it finished.
TEST(ShareLine, AGivenUpCommitIsToldWhetherItCommitted)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the commit failed" : "the commit went through");
        ShareLine line;
        line.setLimit(std::chrono::milliseconds(100));
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::shared_ptr<ShareCall> committing;
        try {
            line.call([released, fails](Database&, ShareCall& call) {
                call.enterCommit();
                released.wait();
                if (fails)
                    throw std::runtime_error("the commit failed");
                return 0;
            });
        } catch (const ShareNotAnswering& e) {
            committing = e.committingCall();
        }
        ASSERT_TRUE(committing);
        std::optional<bool> ended;
        committing->whenEnded([&](bool committed) { ended = committed; });
        release.set_value();
        ASSERT_TRUE(test::waitUntil([&] { return ended.has_value(); }));
        EXPECT_EQ(*ended, !fails);
        EXPECT_FALSE(line.held());
    }
}

}  // namespace
