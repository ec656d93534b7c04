// kioskshots OUTPUT_FOLDER: on a real display (Xvfb), the kiosk window of this user's database
// with a worker logged in and the idle warning up, and the close question with its keypad, in
// every language: kiosk-LANG.png, close-LANG.png and close-letters-LANG.png (the keypad's
// letters), pictures of the whole screen.

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/qtdialogs.h"
#include "core/idlewatch.h"
#include "core/language.h"
#include "core/paths.h"
#include "pages/look.h"

#include <QDir>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void grabScreen(const QString& file)
{
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    daylo::Application app(argc, argv);
    if (argc < 2) {
        std::fputs("Usage: kioskshots OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    daylo::QtDialogs dialogs;
    daylo::setDialogs(&dialogs);
    daylo::Tablet tablet(daylo::defaultDataFolder());
    daylo::WorkerTurn turn(tablet);
    daylo::MainWindow window(tablet, turn);
    window.kiosk().force();
    window.kiosk().show();
    if (!window.startUpCompleted()) {
        std::fputs("kioskshots: the window did not start (no database?)\n", stderr);
        return 1;
    }
    while (!window.findChild<QWidget*>(QStringLiteral("userPage")))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    window.logInUser(QStringLiteral("001"));
    auto* watch = &turn.idleWatch();
    for (const daylo::LanguageChoice& language : daylo::Language::choices()) {
        daylo::useFontsFor(language.code);
        daylo::Language::instance().setCode(language.code);
        emit watch->warning(12);
        settle();
        grabScreen(folder + QStringLiteral("/kiosk-") + language.code + QStringLiteral(".png"));
        emit watch->warningEnded();
        // The short logout after a registration, on its own bar.
        emit watch->logoutSoon(8);
        settle();
        grabScreen(folder + QStringLiteral("/logoutsoon-") + language.code + QStringLiteral(".png"));
        emit watch->warningEnded();
        // The close question as the worker meets it: taken while it waits for an answer.
        QTimer::singleShot(800, [&] {
            grabScreen(folder + QStringLiteral("/close-") + language.code + QStringLiteral(".png"));
            QWidget* modal = QApplication::activeModalWidget();
            // Its letters, behind the layout key.
            auto* letters =
                modal ? modal->findChild<daylo::GradientButton*>(QStringLiteral("passwordLayout")) : nullptr;
            if (letters) {
                letters->click();
                settle();
                grabScreen(folder + QStringLiteral("/close-letters-") + language.code + QStringLiteral(".png"));
            }
            if (modal)
                modal->close();
        });
        window.close();
        settle();
    }
    // The worker's turn ends as a worker ends it: nothing is left to restore at the next start.
    QMetaObject::invokeMethod(window.findChild<QObject*>(QStringLiteral("logoutButton")), "click");
    settle();
    daylo::setDialogs(nullptr);
    return 0;
}
