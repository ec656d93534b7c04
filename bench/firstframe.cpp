// bench-firstframe [bare]: starts the report window as the program does (or a bare
// QMainWindow with "bare") and ends right after its first frame has been painted.

#include "application.h"
#include "mainwindow.h"
#include "master_qt.h"

#include <QMainWindow>
#include <QPaintEvent>
#include <QTimer>

#include <cstring>

namespace {

// Quits once the watched window has painted.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    daylo::TApplication app(argc, argv);
    FirstPaint watcher;
    app.installEventFilter(&watcher);  // the first widget painted ends the run
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0) {
        QMainWindow bare;
        bare.resize(1694, 1121);

        bare.show();
        return app.exec();
    }
    daylo::QtDialogs dialogs;
    daylo::SetDialogs(&dialogs);
    daylo::TDataModule1 data;
    daylo::Tftdwdialy window(data);
    window.resize(1694, 1121);

    window.show();
    const int code = app.exec();
    daylo::SetDialogs(nullptr);
    return window.startUpCompleted() ? code : 1;
}
