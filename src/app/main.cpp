// 作業日報入力: the program entry.

#include "application.h"
#include "mainwindow.h"
#include "messages.h"
#include "qtdialogs.h"
#include "singleinstance.h"

#include <QMessageBox>
#include <QScreen>

int main(int argc, char** argv)
{
    daylo::Application app(argc, argv);
    const auto lock = daylo::acquireSingleInstance();
    if (!lock) {
        QMessageBox::information(nullptr, QString::fromUtf16(daylo::kApplicationTitle),
                                 QStringLiteral("すでに起動しています。"));
        return 0;
    }
    daylo::QtDialogs dialogs;
    daylo::setDialogs(&dialogs);
    daylo::Database data;
    daylo::useBusyCursor(data);
    daylo::MainWindow window(data);
    // Without a window manager "maximised" means nothing: take the screen's area too.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    const int code = daylo::showAndRun(window);
    daylo::setDialogs(nullptr);
    return code;
}
