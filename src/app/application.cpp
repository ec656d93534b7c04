#include "application.h"

#include "UsqliteDataModule.h"
#include "master.h"

namespace daylo {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    SetApplicationNames(*this);
}

void SetApplicationNames(QCoreApplication& app)
{
    app.setApplicationName(QStringLiteral("daylo"));
    // No display name: Qt would append it to every window title. The application title
    // is given to each message box and prompt by name instead.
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
