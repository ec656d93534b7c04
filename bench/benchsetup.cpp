/*
 * Keeps the two Setups by the indexed flag and builds a Window on one. The constructor points the
 * program's data root, dialogs and clock at benchmark values, then builds Tablet, WorkerTurn and
 * MainWindow, each from the ones before. The destructor destroys them in reverse and resets those
 * globals. setSetup must store a flag before setupFor reads it, since at() throws for a missing
 * key.
 */
#include "benchsetup.h"

#include "app/application.h"
#include "core/messages.h"
#include "core/paths.h"

#include <map>

namespace daylo::bench {
namespace {

std::map<bool, Setup> g_setups;

class YesDialogs final : public Dialogs {
public:
    int taskMessage(QWidget*, const QString&, const QString&, const QString&, int, int) override
    {
        return mrYes;
    }
    bool askText(QWidget*, const QString&, const QString&, bool, QString&) override { return false; }
    QString openFile(QWidget*, const QString&) override { return {}; }
    void beep() override {}
};
YesDialogs g_yes;

}  // namespace

const Setup& setupFor(bool indexed)
{
    return g_setups.at(indexed);
}

void setSetup(bool indexed, const Setup& setup)
{
    g_setups[indexed] = setup;
}

Window::Window(const Setup& s, bool showNow)
{
    setCommonAppDataRoot(s.dataRoot);
    setDialogs(&g_yes);
    clock = std::make_unique<FixedClock>(QDateTime(s.reportDate, QTime(9, 0)));
    setClock(clock.get());
    tablet = std::make_unique<Tablet>(defaultDataFolder());
    useBusyCursor(tablet->line());  // as the program does
    turn = std::make_unique<WorkerTurn>(*tablet);
    window = std::make_unique<MainWindow>(*tablet, *turn);
    window->resize(1694, 1121);
    // With showNow false the window is neither shown nor logged in, which leaves both to the
    // caller.
    if (!showNow)
        return;
    window->show();
    window->logInUser(kUser);
}

void Window::exec(const QString& sql)
{
    tablet->line().call([sql](Database& db, ShareCall&) { db.exec(sql); });
}

Window::~Window()
{
    window.reset();
    turn.reset();
    tablet.reset();
    setDialogs(nullptr);
    setClock(nullptr);
    setCommonAppDataRoot(QString());
}

}  // namespace daylo::bench
