/*
 * Measures how long each user touch blocks the window while every file operation on the share is
 * held. runStalledTouches switches the database connections to the share layer. For each touch as
 * the first, it builds a fresh Window, waits for the tablet to reach Running and turns on duration
 * entry. It then stalls the share, times that touch and then the other two in array order, and
 * prints one table row. A second thread lifts the stall after stallSeconds. Each round ends by
 * joining that thread, waiting until the tablet has sent what it kept, and deleting the round's
 * registration row.
 */
#include "stalltouches.h"

#include "benchsetup.h"
#include "sharevfs.h"

#include "controls/gradientbutton.h"
#include "entrypages/reportpage.h"
#include "store/sqlitestatement.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace daylo::bench {
namespace {

struct StallTouch {
    const char* name;
    std::function<void(Window&)> touch;
};

// Pumps the event loop in slices of at most 20 ms until done returns true or ms milliseconds pass.
// It returns the same way in both cases, so a caller cannot tell a timeout from success.
void processUntil(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the touch on this thread and returns the wall time in fractional milliseconds: 1,500,000 ns
// gives 1.5.
double timed(const std::function<void()>& touch)
{
    QElapsedTimer t;
    t.start();
    touch();
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

StallSummary runStalledTouches(const Setup& s, int stallSeconds)
{
    const StallTouch touches[] = {
        {"Registration",
         [](Window& w) {
             w.window->findChild<QLineEdit*>(QStringLiteral("jobEdit"))->setText(QStringLiteral("K000001"));
             w.window->findChild<QLineEdit*>(QStringLiteral("kindEdit"))->setText(QStringLiteral("清掃"));
             // This content text is the marker that the delete at the end of each round matches.
             w.window->findChild<QLineEdit*>(QStringLiteral("contentEdit"))->setText(QStringLiteral("停止中の登録"));
             w.window->findChild<TimeSelector*>(QStringLiteral("durationMinutes"))->selectText(QStringLiteral("30"));
             w.window->findChild<GradientButton*>(QStringLiteral("registerButton"))->click();
         }},
        {"DayList", [](Window& w) { w.window->session().reloadDay(); }},
        {"Login", [](Window& w) { w.window->logInUser(kUser); }},
    };
    StallSummary summary;
    summary.stallSeconds = stallSeconds;
    std::printf("\nDuring a stall of %d s (every file operation held), the visible wait in ms:\n\n", stallSeconds);
    std::printf("| first touch of the stall | its wait | then | wait | then | wait |\n|---|---:|---|---:|---|---:|\n");
    // Names the share layer for the connections the Windows below open; it is cleared again after
    // the loop.
    setDatabaseVfs(kShareVfsName);
    for (const StallTouch& first : touches) {
        // A fresh Window for each first touch keeps one round's state out of the next.
        Window w(s);
        // The tablet's store and courier come up after the first frame.
        processUntil([&] { return w.tablet->phase() == StartPhase::Running; }, 20000);
        // Duration entry is switched on before the stall begins; the lambda copies the current
        // settings and changes only that flag, and the holidays go back unchanged.
        w.window->session().setOfficeSettings(
            [&] {
                SystemSettings settings = w.window->session().officeSettings();
                settings.durationEntry = true;
                return settings;
            }(),
            w.window->session().holidays());
        setShareStalled(true);
        // The stall is lifted from another thread because the touches run on this one and may sit
        // in a held file operation until then. With stallSeconds 5 it ends 5 s after this line,
        // whether or not the touches are done.
        std::thread ending([stallSeconds] {
            std::this_thread::sleep_for(std::chrono::seconds(stallSeconds));
            setShareStalled(false);
        });
        // The immediately invoked lambda times the first touch before its cell is printed; only a
        // Registration first sets registrationMs.
        std::printf("| %s | %.0f |", first.name, [&] {
            const double ms = timed([&] { first.touch(w); });
            summary.touchMsMax = std::max(summary.touchMsMax, ms);
            if (std::string(first.name) == "Registration")
                summary.registrationMs = ms;
            return ms;
        }());
        for (const StallTouch& then : touches) {
            // Skips by address, so each row times the other two touches in array order after the
            // first.
            if (&then == &first)
                continue;
            const double ms = timed([&] { then.touch(w); });
            summary.touchMsMax = std::max(summary.touchMsMax, ms);
            std::printf(" %s | %.0f |", then.name, ms);
        }
        std::printf("\n");
        // Joined before the wait below, so the stall is surely over before the tablet is expected
        // to send anything.
        ending.join();
        // The share answers again: what the tablet kept is sent, and the bench's file keeps
        // none of it.
        processUntil([&] {
            // The touch is noted on every poll for up to 60 s; the round goes on once the source
            // is no longer local and nothing is unsent.
            w.tablet->noteTouch();
            return !w.tablet->source().isLocal() && w.tablet->shareState().unsent == 0;
        }, 60000);
        // Removes the rows made by the Registration touch by their content text, so the next round
        // starts without them.
        w.exec(QStringLiteral("delete from workdialy where wdata3='停止中の登録'"));
    }
    setDatabaseVfs(nullptr);
    return summary;
}

}  // namespace daylo::bench
