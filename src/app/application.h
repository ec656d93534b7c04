#pragma once
// The application object: an error that escapes a handler is shown and the program goes on.

#include <QApplication>

namespace daylo {

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace daylo
