#pragma once
// The application object: an error that escapes a handler is shown and the program goes on.

#include <QApplication>

#include <optional>

namespace daylo {

class Database;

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

// While a call of `data` runs, the pointer shows the busy form (a shared file on a slow
// network may keep a worker waiting).
void useBusyCursor(Database& data);

}  // namespace daylo
