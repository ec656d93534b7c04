// A tablet's window in a process of its own, for the crash test.
//   draft-driver ROOT enter wait|logout|close : logs worker 001 in, enters half an entry, says
//       "entered", then waits to be killed, logs out first, or closes as a worker would.
//   draft-driver ROOT show : starts and prints what it restored, one "key=value" a line.
// ROOT stands for the shared application data folder.

#include "app/application.h"
#include "app/mainwindow.h"
#include "core/paths.h"
#include "entrypages/reportpage.h"
#include "pages/look.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPlainTextEdit>

#include <cstdio>

using namespace daylo;

namespace {

bool waitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void say(const QString& line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setApplicationNames(app);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    setCommonAppDataRoot(args[1]);
    Tablet tablet(defaultDataFolder());
    WorkerTurn turn(tablet);
    MainWindow window(tablet, turn);
    window.resize(1694, 1121);
    window.show();
    if (!waitFor([&] { return tablet.phase() == StartPhase::Running; }))
        return 3;
    QApplication::processEvents();
    auto* page = window.findChild<ReportPage*>(QStringLiteral("reportPage"));
    auto* notes = window.findChild<QPlainTextEdit*>(QStringLiteral("notesEdit"));
    if (args[2] == QStringLiteral("show")) {
        say(QStringLiteral("worker=") + window.session().worker().id);
        say(QStringLiteral("date=") + window.session().reportDate().toString(Qt::ISODate));
        say(QStringLiteral("kind=") + page->workKind());
        say(QStringLiteral("notes=") + QString::fromLatin1(notes->toPlainText().toUtf8().toPercentEncoding()));
        const auto* notice = window.findChild<QLabel*>(QStringLiteral("storedLabel"));
        say(QStringLiteral("notice=") + (notice && notice->isVisible() ? notice->accessibleName() : QString()));
        return 0;
    }
    if (!window.logInUser(QStringLiteral("001")))
        return 4;
    window.session().setReportDate(QDate(2015, 5, 6));
    page->setWorkKind(QStringLiteral("施工"));
    notes->setPlainText(QStringLiteral("途中のメモ\n二行目"));
    QApplication::processEvents();
    say(QStringLiteral("entered"));
    const QString then = args.value(3);
    if (then == QStringLiteral("logout")) {
        window.findChild<GradientButton*>(QStringLiteral("logoutButton"))->click();
        if (!waitFor([&] { return !window.session().loggedIn(); }))
            return 5;
        QApplication::processEvents();
        say(QStringLiteral("logged out"));
    } else if (then == QStringLiteral("close")) {
        window.close();
        return window.isVisible() ? 6 : 0;
    }
    return QApplication::exec();  // until killed
}
