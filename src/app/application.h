#pragma once
// The application object: an error that escapes a handler is shown and the program goes on.

#include <QApplication>

namespace daylo {

class TDataModule1;

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The program's name for the platform (data folders, lock).
void SetApplicationNames(QCoreApplication& app);

// While a call of `data` runs, the pointer shows the busy form (a shared file on a slow
// network may keep a worker waiting).
void UseBusyCursor(TDataModule1& data);

}  // namespace daylo
