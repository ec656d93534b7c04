#include "application.h"

#include "UsqliteDataModule.h"
#include "master.h"

namespace daylo {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("daylo"));
    setApplicationDisplayName(QString::fromUtf16(kApplicationTitle));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        TaskMessage(activeWindow(), QString::fromUtf16(kApplicationTitle), QStringLiteral("エラー"),
                    QString::fromUtf8(e.what()), mbOK, miError);
    }
    return false;
}

void UseBusyCursor(TDataModule1& data)
{
    data.setBusyHook([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

}  // namespace daylo
