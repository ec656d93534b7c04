#pragma once
// What the benchmark's parts share: the generated files and a window on one of them.

#include "app/mainwindow.h"
#include "core/clock.h"
#include "store/database.h"

#include <QDate>
#include <QString>

#include <memory>

namespace daylo::bench {

inline const QString kUser = QStringLiteral("017");

struct Setup {
    QString file;        // the database
    QString dataRoot;    // a shared data folder with a connection file to it
    QDate reportDate;    // a date on which kUser has reports
    QString orderId;     // a customer with registered items
};

// false: the file without the program's indexes, true: with them.
const Setup& setupFor(bool indexed);
void setSetup(bool indexed, const Setup& setup);

// The window on a setup, logged in as kUser on the report date; every question is answered
// with Yes, as a worker adding a second entry at the same hour would.
struct Window {
    explicit Window(const Setup& s, bool showNow = true);
    ~Window();
    // A statement on the window's own connection to the shared file (on the share's thread).
    void exec(const QString& sql);
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<Tablet> tablet;
    std::unique_ptr<WorkerTurn> turn;
    std::unique_ptr<MainWindow> window;
};

}  // namespace daylo::bench
