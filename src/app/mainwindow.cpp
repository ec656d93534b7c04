/*
 * Builds the main window's widget tree and connects it to the tablet, the session and the worker's
 * turn. The constructor creates the widgets in buildWindow first, and the wire steps after it
 * connect signals between those widgets, the session, the tablet and the turn. Pages change
 * through the stacked widget and WindowPages. Handlers that can fail run through guarded. A touch
 * anywhere in the application is reported to both the turn and the tablet.
 */
#include "app/mainwindow.h"

#include "app/idlewarning.h"
#include "app/languagepanel.h"
#include "app/loginbanner.h"
#include "app/logoutbar.h"
#include "app/settingspage.h"
#include "app/statusline.h"
#include "app/stepbar.h"
#include "app/topbar.h"
#include "app/touchwatch.h"
#include "app/windowpages.h"
#include "core/clock.h"
#include "core/language.h"
#include "core/messages.h"
#include "entry/reportdate.h"
#include "entrypages/reportpage.h"
#include "pages/pickerpages.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace daylo {

namespace {
constexpr QSize kDesignSize(1694, 1121);  // the designed window
}

MainWindow::MainWindow(Tablet& tablet, WorkerTurn& turn, QWidget* parent)
    : QMainWindow(parent),
      tablet_(tablet),
      session_(tablet.session()),
      turn_(turn)
{
    setObjectName(QStringLiteral("mainWindow"));
    kiosk_.useTurn(turn_);
    whenLanguageChanges(this, [this] { setWindowTitle(tr("作業日報入力")); });
    // buildWindow must run before the wire steps: they connect to topBar_, stepBar_, reportPage_,
    // pages_ and languagePanel_, which hold nothing until it has run.
    buildWindow();
    wireWindow();
    wirePages();
    wireTablet();
    wireTurn();
    resize(kDesignSize);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(appFont(21));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    topBar_ = new TopBar(central);
    column->addWidget(topBar_);
    // The notice sits between the top bar and the pages. A label paints its palette's Window
    // colour only with autoFillBackground on, so that is turned on to show kNoticeBarColour. The
    // notice stays hidden until showOpenNotice shows it.
    openNotice_ = makeLabel(central, QStringLiteral("openKioskNotice"), QString(), 18, true, Qt::white);
    openNotice_->setAutoFillBackground(true);
    openNotice_->setWordWrap(true);
    openNotice_->setContentsMargins(touch::px(2), touch::px(1), touch::px(2), touch::px(1));
    QPalette warn = openNotice_->palette();
    warn.setColor(QPalette::Window, kNoticeBarColour);
    openNotice_->setPalette(warn);
    openNotice_->hide();
    column->addWidget(openNotice_);
    stack_ = new QStackedWidget(central);
    stack_->setObjectName(QStringLiteral("pages"));
    // The report page is made before WindowPages, which receives it, and it is the first page
    // added to the stack.
    reportPage_ = new ReportPage(session_, stack_);
    pages_ = new WindowPages(stack_, tablet_, reportPage_);
    pages_->add(reportPage_, QStringLiteral("日報"));
    settingsPage_ = new SettingsPage(tablet_, turn_, stack_);
    pages_->add(settingsPage_, QStringLiteral("環境設定"));
    // Stretch 1 gives the pages all the height that the bars and the notice leave.
    column->addWidget(stack_, 1);
    stepBar_ = new StepBar(central);
    column->addWidget(stepBar_);
    setCentralWidget(central);
    languagePanel_ = new LanguagePanel(central);
    // The banner is kept in no member: only its wrongWorker signal is used, and it ends the turn
    // with TurnEnd::WrongWorker.
    connect(new LoginBanner(session_, stack_), &LoginBanner::wrongWorker, this,
            [this] { turn_.end(TurnEnd::WrongWorker); });
    statusLine_ = new StatusLine(this);
    setStatusBar(statusLine_);
    // The idle warning and the logout bar both follow the turn's idle watch. The warning's logout
    // request ends the turn as an ordinary logout.
    auto* warning = new IdleWarning(turn_.idleWatch(), session_, central);
    connect(warning, &IdleWarning::logoutRequested, this, [this] { turn_.end(TurnEnd::Logout); });
    auto* soon = new LogoutBar(turn_.idleWatch(), session_, stack_);
    // reportPage_ is the connection's context, so the handler goes with the report page. It brings
    // that page forward first, so the correction happens on the visible page.
    connect(soon, &LogoutBar::correctionRequested, reportPage_, [this] {
        stack_->setCurrentWidget(reportPage_);
        guarded([this] { reportPage_->correctStoredLine(); });
    });
}

void MainWindow::wireWindow()
{
    connect(topBar_, &TopBar::loginClicked, this, &MainWindow::showUserPage);
    // Handlers that can fail run inside guarded, while showUserPage and close are connected
    // directly.
    connect(topBar_, &TopBar::settingsClicked, this, [this] { guarded([this] { showSettings(); }); });
    connect(topBar_, &TopBar::closeClicked, this, &QWidget::close);
    connect(topBar_, &TopBar::logoutClicked, this, [this] { turn_.end(TurnEnd::Logout); });
    connect(topBar_, &TopBar::languageClicked, this,
            [this] { languagePanel_->toggleUnder(topBar_->findChild<QWidget*>(QStringLiteral("languageButton"))); });
    connect(languagePanel_, &LanguagePanel::chosen, this,
            [this](const QString& code) { guarded([this, code] { turn_.chooseLanguage(code); }); });
    connect(stepBar_, &StepBar::closeClicked, this, &QWidget::close);
    connect(stepBar_, &StepBar::stepClicked, this, [this](Step s) { guarded([this, s] { stepClicked(s); }); });
    connect(reportPage_, &ReportPage::loginRequired, this, &MainWindow::showUserPage);
    connect(reportPage_, &ReportPage::hoursRequested, this, [this] { guarded([this] { showHours(); }); });
    connect(reportPage_, &ReportPage::timeKeysRequested, this, [this] { showStep(Step::Duration); });
    // Every touch anywhere in the program, dialogs included, keeps the worker logged in.
    auto* touches = new TouchWatch(this);
    // Installed on the application object, the filter sees the events of every object before that
    // object does.
    qApp->installEventFilter(touches);
    connect(touches, &TouchWatch::touched, this, [this] {
        turn_.noteActivity();
        tablet_.noteTouch();
    });
    // The zero-delay timer queues afterFirstFrame on the event loop, so it runs after the paint
    // handling has returned, not inside it.
    connect(new FirstPaint(topBar_), &FirstPaint::painted, this, [this] {
        // What the first frame did not need is made now, before the first touch.
        QTimer::singleShot(0, this, [this] { afterFirstFrame(); });
    });
    connect(&session_, &EntrySession::workerChanged, this, [this] { topBar_->showWorker(session_.worker()); });
    // Until a valid report date is set, the status line keeps whatever it already shows.
    const auto showDayKind = [this] {
        if (session_.reportDate().isValid())
            statusLine_->showDayKind(dayKindStatus(session_.dayKind()));
    };
    // With statusLine_ as context, a language change shows the day kind again in the new language
    // for as long as the status line exists.
    whenLanguageChanges(statusLine_, showDayKind);
    // showDayKind is captured by copy. The calendar is updated only if it has already been made,
    // so a date change here never creates it.
    connect(&session_, &EntrySession::reportDateChanged, this, [this, showDayKind] {
        showDayKind();
        if (pages_->calendarMade())
            pages_->calendar()->showMonth(session_.reportDate(), session_.holidays());
    });
}

void MainWindow::wireTablet()
{
    connect(&tablet_, &Tablet::shareStateChanged, reportPage_, &ReportPage::showShareState);
    // All notices arrive as one message, one notice per line.
    connect(&tablet_, &Tablet::sendNotices, this,
            [this](const QStringList& notices) { infoMessage(this, confirmHeading(), notices.join(u'\n')); });
    connect(&tablet_, &Tablet::sendRefused, this, [this](const QString& reason) {
        // The fixed text and the tablet's reason are joined by a newline, so the reason shows on
        // its own line.
        taskMessage(this, applicationTitle(), errorHeading(),
                    tr("この端末の日報を共有のデータベースへ送信できません。管理者に連絡してください。") + u'\n' +
                        reason,
                    mbOK, miError);
    });
    connect(&tablet_, &Tablet::usersChanged, pages_, &WindowPages::showUsers);
    connect(&tablet_, &Tablet::jobsChanged, pages_, &WindowPages::showJobs);
    connect(&tablet_, &Tablet::startAdvanced, this, &MainWindow::showStartResult);
}

void MainWindow::guarded(const std::function<void()>& action)
{
    // Every wired handler that can throw passes through here, so how errors are shown is decided
    // in runShowingErrors alone.
    runShowingErrors(this, action);
}

void MainWindow::switchLanguage(const QString& code)
{
    // The fonts change before the code, so whatever reacts to the new language already finds the
    // matching typeface.
    useFontsFor(code);
    Language::instance().setCode(code);
}

}  // namespace daylo
