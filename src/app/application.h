#pragma once
// The application object: an error that escapes a handler is shown and the program goes on.

#include <QApplication>

#include <optional>

namespace daylo {

class ShareLine;

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The program's name for the platform (data folders, lock).
void setApplicationNames(QCoreApplication& app);

// The data folder, or nothing when there is none (no usable home folder): then the reason
// is shown through the messages seam and written to stderr, and the program ends with 1.
std::optional<QString> findDataFolder();

// While the window waits for a call on the share's line, the pointer shows the busy form (a
// shared file on a slow network answers in its own time).
void useBusyCursor(ShareLine& line);

}  // namespace daylo
