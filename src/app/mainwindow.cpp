#include "app/mainwindow.h"

#include "app/draftkeeper.h"
#include "app/idlewarning.h"
#include "app/languagepanel.h"
#include "app/loginbanner.h"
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

MainWindow::MainWindow(Tablet& tablet, QWidget* parent)
    : QMainWindow(parent),
      tablet_(tablet),
      session_(tablet.session())
{
    setObjectName(QStringLiteral("mainWindow"));
    whenLanguageChanges(this, [this] { setWindowTitle(tr("作業日報入力")); });
    buildWindow();
    wireWindow();
    wirePages();
    wireTablet();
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
    stack_ = new QStackedWidget(central);
    stack_->setObjectName(QStringLiteral("pages"));
    reportPage_ = new ReportPage(session_, stack_);
    pages_ = new WindowPages(stack_, tablet_, reportPage_);
    pages_->add(reportPage_, QStringLiteral("日報"));
    settingsPage_ = new SettingsPage(tablet_, stack_);
    pages_->add(settingsPage_, QStringLiteral("環境設定"));
    column->addWidget(stack_, 1);
    stepBar_ = new StepBar(central);
    column->addWidget(stepBar_);
    setCentralWidget(central);
    languagePanel_ = new LanguagePanel(central);
    connect(new LoginBanner(session_, stack_), &LoginBanner::wrongWorker, this, &MainWindow::logOutWorker);
    statusLine_ = new StatusLine(this);
    setStatusBar(statusLine_);
    new IdleWarning(idleWatch_, session_, central);
    drafts_ = new DraftKeeper(tablet_, *reportPage_, this);
}

void MainWindow::wireWindow()
{
    connect(topBar_, &TopBar::loginClicked, this, &MainWindow::showUserPage);
    connect(topBar_, &TopBar::settingsClicked, this, [this] { guarded([this] { showSettings(); }); });
    connect(topBar_, &TopBar::closeClicked, this, &QWidget::close);
    connect(topBar_, &TopBar::logoutClicked, this, &MainWindow::logOutWorker);
    connect(topBar_, &TopBar::languageClicked, this,
            [this] { languagePanel_->toggleUnder(topBar_->findChild<QWidget*>(QStringLiteral("languageButton"))); });
    // Soon after 「登録しました」 the worker's turn ends, unless they touch the tablet again.
    connect(reportPage_, &ReportPage::entryStored, this,
            [this] { idleWatch_.setLimitUntilActivity(tablet_.settings().logoutAfterRegisterSeconds); });
    connect(languagePanel_, &LanguagePanel::chosen, this,
            [this](const QString& code) { guarded([this, code] { chooseLanguage(code); }); });
    connect(stepBar_, &StepBar::closeClicked, this, &QWidget::close);
    connect(stepBar_, &StepBar::stepClicked, this, [this](Step s) { guarded([this, s] { stepClicked(s); }); });
    connect(reportPage_, &ReportPage::loginRequired, this, &MainWindow::showUserPage);
    connect(reportPage_, &ReportPage::hoursRequested, this, [this] { guarded([this] { showHours(); }); });
    connect(reportPage_, &ReportPage::timeKeysRequested, this, [this] { showStep(Step::Duration); });
    // The choices count from the moment they are made, and are kept at once.
    connect(settingsPage_, &SettingsPage::choicesChanged, this, [this] {
        guarded([this] {
            const LocalSettings edited = settingsPage_->settings();
            idleWatch_.setLimit(edited.idleLogoutSeconds);
            const auto relanguage = qScopeGuard([this] { switchLanguage(tablet_.languageOf(session_.worker().id)); });
            tablet_.changeSettings(edited);
            kiosk_.apply();
        });
    });
    // Every touch anywhere in the program, dialogs included, keeps the worker logged in.
    auto* touches = new TouchWatch(this);
    qApp->installEventFilter(touches);
    connect(touches, &TouchWatch::touched, this, [this] {
        idleWatch_.noteActivity();
        tablet_.noteTouch();
    });
    connect(&idleWatch_, &IdleWatch::idle, this, [this] {
        if (session_.loggedIn())
            logOutWorker();
    });
    connect(new FirstPaint(topBar_), &FirstPaint::painted, this, [this] {
        // What the first frame did not need is made now, before the first touch.
        QTimer::singleShot(0, this, [this] { afterFirstFrame(); });
    });
    connect(&session_, &EntrySession::workerChanged, this, [this] { topBar_->showWorker(session_.worker()); });
    const auto showDayKind = [this] {
        if (session_.reportDate().isValid())
            statusLine_->showDayKind(dayKindStatus(session_.dayKind()));
    };
    whenLanguageChanges(statusLine_, showDayKind);
    connect(&session_, &EntrySession::reportDateChanged, this, [this, showDayKind] {
        showDayKind();
        if (pages_->calendarMade())
            pages_->calendar()->showMonth(session_.reportDate(), session_.holidays());
    });
}

void MainWindow::wireTablet()
{
    connect(&tablet_, &Tablet::shareStateChanged, reportPage_, [this](const ShareState& s) {
        reportPage_->showShareState(s.fromTablet, s.notAnswering, s.unsent);
        reportPage_->showOutboxNotes(s.elsewhere, s.elsewherePath, s.storeUnusable, s.storeAside);
    });
    connect(&tablet_, &Tablet::sendNotices, this,
            [this](const QStringList& notices) { infoMessage(this, confirmHeading(), notices.join(u'\n')); });
    connect(&tablet_, &Tablet::sendRefused, this, [this](const QString& reason) {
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
    runShowingErrors(this, action);
}

void MainWindow::logOutWorker()
{
    // An index being built holds the file: the logout waits for its end (asked again each
    // second; the build keeps the window painting, and the worker may still come back).
    if (tablet_.buildingIndexes()) {
        QTimer::singleShot(1000, this, [this] {
            if (session_.loggedIn() && idleWatch_.isIdle())
                logOutWorker();
        });
        return;
    }
    // An open question is left unanswered: it answers its "no", so nothing is stored or
    // deleted for a worker who walked away.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
    languagePanel_->hide();
    // After the questions' event loops have returned.
    QTimer::singleShot(0, this, [this] {
        guarded([this] {
            if (!session_.loggedIn())
                return;
            clearEntryForNextWorker();
            session_.logOut();
            switchLanguage(tablet_.languageOf(QString()));
            currentStep_.reset();
            stepBar_->mark(std::nullopt);
            showUserPage();
        });
    });
}

void MainWindow::clearEntryForNextWorker()
{
    reportPage_->clearForNextWorker();
    session_.endUndoOffer();
    session_.setReportDate(currentClock().today());
    pages_->users()->clearChoice();
}

void MainWindow::switchLanguage(const QString& code)
{
    useFontsFor(code);
    Language::instance().setCode(code);
}

void MainWindow::chooseLanguage(const QString& code)
{
    switchLanguage(code);
    // Kept on the tablet for this worker's next login, whole or not at all.
    if (session_.loggedIn())
        tablet_.setWorkerLanguage(session_.worker().id, code);
}

}  // namespace daylo
