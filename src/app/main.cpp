// 作業日報入力: the program entry.

#include "application.h"
#include "mainwindow.h"
#include "master.h"
#include "master_qt.h"
#include "singleinstance.h"

#include <QMessageBox>
#include <QScreen>

int main(int argc, char** argv)
{
    daylo::TApplication app(argc, argv);
    const auto lock = daylo::AcquireSingleInstance();
    if (!lock) {
        QMessageBox::information(nullptr, QString::fromUtf16(daylo::kApplicationTitle),
                                 QStringLiteral("すでに起動しています。"));
        return 0;
    }
    daylo::QtDialogs dialogs;
    daylo::SetDialogs(&dialogs);
    daylo::TDataModule1 data;
    daylo::UseBusyCursor(data);
    daylo::Tftdwdialy window(data);
    // Without a window manager "maximised" means nothing: take the screen's area too.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    const int code = daylo::ShowAndRun(window);
    daylo::SetDialogs(nullptr);
    return code;
}
