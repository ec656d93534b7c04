// 作業日報入力: the program entry.

#include "app/application.h"
#include "app/mainwindow.h"
#include "core/messages.h"
#include "app/qtdialogs.h"
#include "app/singleinstance.h"
#include "core/paths.h"
#include "core/servicenotifier.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {
// Qt's on-screen keyboard, where it is installed (qt6-virtualkeyboard-plugin): the notes can
// then be written without a keyboard. A method chosen by the session is kept.
void useOnScreenKeyboardIfInstalled()
{
    if (!qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
        return;
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platforminputcontexts/libqtvirtualkeyboardplugin.so");
    if (QFileInfo::exists(plugin))
        qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
}
}  // namespace

int main(int argc, char** argv)
{
    useOnScreenKeyboardIfInstalled();
    daylo::Application app(argc, argv);
    daylo::QtDialogs dialogs;
    daylo::setDialogs(&dialogs);
    // Without a home folder there is nowhere to keep the settings: nothing is written.
    if (!daylo::findDataFolder()) {
        daylo::setDialogs(nullptr);
        return 1;
    }
    const auto lock = daylo::acquireSingleInstance();
    if (!lock) {
        QMessageBox::information(nullptr, daylo::applicationTitle(),
                                 QCoreApplication::translate("Messages", "すでに起動しています。"));
        daylo::setDialogs(nullptr);
        return 0;
    }
    daylo::Tablet tablet(daylo::defaultDataFolder());
    daylo::useBusyCursor(tablet.line());
    daylo::WorkerTurn turn(tablet);
    daylo::MainWindow window(tablet, turn);
    if (QCoreApplication::arguments().contains(QStringLiteral("--kiosk")))
        window.kiosk().force();
    // Started as a service: "ready" once the event loop runs (the window is up and answers),
    // then "alive" from this, the window's, thread: a hung window is restarted.
    daylo::ServiceNotifier serviceNotifier;
    QTimer::singleShot(0, &serviceNotifier, &daylo::ServiceNotifier::ready);
    // Without a window manager "maximised" means nothing: take the screen's area too.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    const int code = daylo::showAndRun(window);
    daylo::setDialogs(nullptr);
    return code;
}
