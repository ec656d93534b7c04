// 作業日報入力: the program entry.

#include "app/application.h"
#include "app/mainwindow.h"
#include "core/messages.h"
#include "app/qtdialogs.h"
#include "app/singleinstance.h"
#include "core/paths.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>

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
    daylo::MainWindow window(tablet);
    // Without a window manager "maximised" means nothing: take the screen's area too.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    const int code = daylo::showAndRun(window);
    daylo::setDialogs(nullptr);
    return code;
}
