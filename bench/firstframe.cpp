// bench-firstframe [bare|text]: starts the report window as the program does (or a bare
// QMainWindow with "bare", or one holding a single label of Japanese text in the program's
// font with "text") and ends right after its first frame has been painted.

#include "app/application.h"
#include "app/mainwindow.h"
#include "core/paths.h"
#include "app/qtdialogs.h"
#include "pages/look.h"

#include <QLabel>
#include <QMainWindow>
#include <QFile>
#include <QPaintEvent>
#include <QTimer>

#include <cstring>
#include <unistd.h>

namespace {

// The process's peak resident memory (kB) into the file the benchmark names, if any.
void writePeakMemory()
{
    const QByteArray target = qgetenv("DAYLO_PEAK_FILE");
    if (target.isEmpty())
        return;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            QFile out(QString::fromLocal8Bit(target));
            if (out.open(QIODevice::WriteOnly))
                out.write(line.mid(6).trimmed().split(' ').front());
        }
    }
}

// Ends the process as soon as the first frame has been painted: the widgets of a frame are
// painted in one pass, so the first event after a run of paint events marks its end.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painting_ = true;
        else if (painting_) {
            writePeakMemory();
            _exit(0);  // nothing after the frame is measured: no teardown, no later work
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painting_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    daylo::Application app(argc, argv);
    FirstPaint watcher;
    app.installEventFilter(&watcher);  // the first widget painted ends the run
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0) {
        QMainWindow bare;
        bare.resize(1694, 1121);

        bare.show();
        return app.exec();
    }
    // The fair floor: any window showing text loads the font machinery, which a bare one never does.
    if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
        QMainWindow window;
        window.resize(1694, 1121);
        auto* label = new QLabel(QStringLiteral("作業日報入力"));
        label->setFont(daylo::appFont(21));
        window.setCentralWidget(label);
        window.show();
        return app.exec();
    }
    daylo::QtDialogs dialogs;
    daylo::setDialogs(&dialogs);
    daylo::Tablet tablet(daylo::defaultDataFolder());
    daylo::useBusyCursor(tablet.line());
    daylo::WorkerTurn turn(tablet);
    daylo::MainWindow window(tablet, turn);
    window.resize(1694, 1121);

    window.show();
    const int code = app.exec();
    daylo::setDialogs(nullptr);
    return window.startUpCompleted() ? code : 1;
}
