#include "application.h"

#include "database.h"
#include "messages.h"

namespace daylo {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationNames(*this);
}

void setApplicationNames(QCoreApplication& app)
{
    app.setApplicationName(QStringLiteral("daylo"));
    // No display name: Qt would append it to every window title. The application title
    // is given to each message box and prompt by name instead.
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        taskMessage(activeWindow(), QString::fromUtf16(kApplicationTitle), QStringLiteral("エラー"),
                    QString::fromUtf8(e.what()), mbOK, miError);
    }
    return false;
}

void useBusyCursor(Database& data)
{
    data.setBusyHook([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

}  // namespace daylo
