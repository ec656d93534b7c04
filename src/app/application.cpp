#include "app/application.h"

#include "tablet/shareline.h"

#include "store/database.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/textfields.h"

#include <QCoreApplication>
#include <cstdio>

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
        taskMessage(activeWindow(), applicationTitle(), errorHeading(),
                    QString::fromUtf8(e.what()), mbOK, miError);
    }
    return false;
}

std::optional<QString> findDataFolder()
{
    try {
        return defaultDataFolder();
    } catch (const AppError& e) {
        std::fprintf(stderr, "daylo: %s\n", e.what());
        taskMessage(nullptr, applicationTitle(), errorHeading(),
                    e.message(), mbOK, miError);
        return std::nullopt;
    }
}


void useBusyCursor(ShareLine& line)
{
    line.setWaitHook([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

}  // namespace daylo
