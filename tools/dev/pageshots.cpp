// pageshots OUTPUT_FOLDER [WIDTH HEIGHT [DPI]]: starts the window on this user's database,
// logs in the first worker and saves a picture of every page (and of the settings page's
// second tab and its phrase editor; of the report page correcting a line, on another day and
// with its phrases, the language panel, the ID keypad and the login banner; phrases are saved into the database when it has none), so a
// person can look at them.
// The window is laid out for a screen of DPI logical dots per inch (by default one of
// 10.1 inches across, the smallest site tablet). DAYLO_LANGUAGE=en|vi|zh_CN shows the window
// in that language.

#include "app/application.h"
#include "pages/textgrid.h"
#include "app/mainwindow.h"
#include "core/paths.h"
#include "app/qtdialogs.h"
#include "pages/pickerpages.h"
#include "about/productinfodialog.h"
#include "controls/touchsize.h"
#include "core/language.h"
#include "pages/look.h"

#include <QDir>
#include <QStackedWidget>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv)
{
    daylo::Application app(argc, argv);
    if (argc < 2) {
        std::fputs("Usage: pageshots OUTPUT_FOLDER [WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const int width = argc > 3 ? std::atoi(argv[2]) : 1694;
    const int height = argc > 3 ? std::atoi(argv[3]) : 1121;
    const double dpi = argc > 4 ? std::atof(argv[4]) : std::hypot(width, height) / 10.1;
    daylo::touch::setDotsPerInchOverride(dpi);
    daylo::QtDialogs dialogs;
    daylo::setDialogs(&dialogs);
    daylo::Tablet tablet(daylo::defaultDataFolder());
    daylo::WorkerTurn turn(tablet);
    daylo::MainWindow window(tablet, turn);
    window.resize(width, height);
    window.show();
    if (!window.startUpCompleted()) {
        std::fputs("pageshots: the window did not start (no database?)\n", stderr);
        return 1;
    }
    // The pages the first frame did not need are made right after it.
    daylo::TextGrid* users = nullptr;
    while (!(users = window.findChild<daylo::TextGrid*>(QStringLiteral("userGrid"))))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    users->setCurrentRow(2);  // the first worker, chosen on the user list as a tap would
    window.logInUser(QStringLiteral("001"));
    // After the login, which takes the worker's own.
    const QString language = qEnvironmentVariable("DAYLO_LANGUAGE");
    if (!language.isEmpty()) {
        daylo::useFontsFor(language);
        daylo::Language::instance().setCode(language);
    }
    // The pages as they are once the login banner's seconds are over; the banner has its own.
    if (auto* banner = window.findChild<QWidget*>(QStringLiteral("loginBanner")))
        banner->hide();
    QApplication::processEvents();
    // The worker's week, as the report page's button opens it; its month after the loop.
    if (auto* hours = window.findChild<daylo::GradientButton*>(QStringLiteral("hoursButton")))
        hours->click();
    auto* pages = window.findChild<QStackedWidget*>(QStringLiteral("pages"));
    for (int i = 0; i < pages->count(); ++i) {
        QWidget* page = pages->widget(i);
        pages->setCurrentWidget(page);
        QApplication::processEvents();
        const QString file = folder + u'/' + page->objectName() + QStringLiteral(".png");
        window.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    if (auto* month = window.findChild<daylo::GradientButton*>(QStringLiteral("monthTab"))) {
        pages->setCurrentWidget(month->parentWidget());
        month->click();
        QApplication::processEvents();
        const QString file = folder + QStringLiteral("/hoursPage-month.png");
        window.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    // The entry's own states: a line being corrected, another day, the phrases, the ID keypad
    // and the banner after a login.
    const auto shot = [&](const char* name) {
        QApplication::processEvents();
        const QString file = folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png");
        window.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    };
    const auto press = [&](const char* name) {
        if (auto* b = window.findChild<daylo::GradientButton*>(QString::fromLatin1(name)))
            b->click();
        QApplication::processEvents();
    };
    pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("settingsPage")));
    press("loginSettingsTab");
    shot("settingsPage-login");
    press("dataSettingsTab");
    pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("reportPage")));
    press("editLineButton1");
    shot("report-correcting");
    press("cancelEditButton");
    daylo::EntrySession& session = window.session();
    session.setReportDate(session.reportDate().addDays(-1));
    session.reloadDay();
    shot("report-otherday");
    session.setReportDate(session.reportDate().addDays(1));
    session.reloadDay();
    if (window.tablet().phrases().isEmpty())
        window.tablet().savePhrases({QStringLiteral("雨天のため中止"), QStringLiteral("材料待ち"),
                                     QStringLiteral("午後から現場移動")});
    press("phraseButton");
    shot("report-phrases");
    press("phraseCloseButton");
    press("languageButton");
    shot("languagePanel");
    press("languagePanelBackButton");
    pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("settingsPage")));
    press("editPhrasesButton");
    shot("settingsPage-phrases");
    press("phraseEditorCloseButton");
    pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("reportPage")));
    press("loginButton");
    press("idKey0");
    press("idKey0");
    shot("userPage-idkeypad");
    window.logInUser(QStringLiteral("001"));
    if (!language.isEmpty())
        daylo::Language::instance().setCode(language);  // the login took the worker's own
    shot("report-loginbanner");

    daylo::ProductInfoDialog productInfo(&window);
    productInfo.show();
    QApplication::processEvents();
    const QString about = folder + QStringLiteral("/productInfoDialog.png");
    productInfo.grab().save(about);
    std::printf("%s\n", qPrintable(about));
    daylo::setDialogs(nullptr);
    return 0;
}
