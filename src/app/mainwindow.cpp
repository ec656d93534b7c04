#include "app/mainwindow.h"

#include "about/productinfodialog.h"
#include "app/languagepanel.h"
#include "app/settingspage.h"
#include "app/stepbar.h"
#include "app/topbar.h"
#include "entry/outboxcourier.h"
#include "core/messages.h"
#include "core/clock.h"
#include "core/language.h"
#include "store/connectionfile.h"
#include "core/paths.h"
#include "entry/reportdate.h"
#include "entrypages/keypadpage.h"
#include "entrypages/ratepage.h"
#include "entrypages/startendpage.h"
#include "entrypages/reportpage.h"
#include "pages/pickerpages.h"

#include <QApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace daylo {

namespace {
// The designed window and the status bar's panels.
constexpr QSize kDesignSize(1694, 1121);
constexpr int kStatusPanelWidths[] = {50, 50, 50, 450, 50, 50};
}  // namespace

MainWindow::MainWindow(Database& data, QWidget* parent)
    : QMainWindow(parent),
      data_(data),
      source_(data, tabletStore_),
      session_(source_),
      calendarPage_([this] { return makeCalendarPage(); }),
      keypadPage_([this] { return makeKeypadPage(); }),
      startEndPage_([this] { return makeStartEndPage(); }),
      jobPage_([this] { return makeJobPage(); }),
      kindPage_([this] { return makeKindPage(); }),
      contentPage_([this] { return makeContentPage(); }),
      ratePage_([this] { return makeRatePage(); }),
      userPage_([this] { return makeUserPage(); }),
      hoursPage_([this] { return makeHoursPage(); })
{
    setObjectName(QStringLiteral("mainWindow"));
    whenLanguageChanges(this, [this] { setWindowTitle(tr("作業日報入力")); });
    createDataFolders(defaultDataFolder());
    buildWindow();
    wireWindow();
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
    topBar_->installEventFilter(this);  // its first paint is the first frame
    column->addWidget(topBar_);
    pages_ = new QStackedWidget(central);
    pages_->setObjectName(QStringLiteral("pages"));
    reportPage_ = new ReportPage(session_, pages_);
    addPage(reportPage_, QStringLiteral("日報"));
    settingsPage_ = new SettingsPage(data_, pages_);
    addPage(settingsPage_, QStringLiteral("環境設定"));
    column->addWidget(pages_, 1);
    stepBar_ = new StepBar(central);
    column->addWidget(stepBar_);
    setCentralWidget(central);
    languagePanel_ = new LanguagePanel(central);
    buildStatusBar();
}

void MainWindow::buildStatusBar()
{
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusBar"));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(status);
        l->setTextFormat(Qt::PlainText);  // the database path is shown as it is
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFont(appFont(16));
        l->setMinimumWidth(kStatusPanelWidths[i] + (i == kDayKindPanel ? 30 : 0));
        status->addWidget(l, i == kDatabasePanel ? 1 : 0);
        statusPanels_.append(l);
    }
    setStatusBar(status);
}

void MainWindow::wireWindow()
{
    connect(topBar_, &TopBar::loginClicked, this, &MainWindow::showUserPage);
    connect(topBar_, &TopBar::settingsClicked, this, [this] { guarded([this] { showSettings(); }); });
    connect(topBar_, &TopBar::closeClicked, this, &QWidget::close);
    connect(topBar_, &TopBar::pictureClicked, this, &MainWindow::showProductInfo);
    connect(topBar_, &TopBar::languageClicked, this, [this] {
        if (languagePanel_->isVisible()) {
            languagePanel_->hide();
            return;
        }
        const QWidget* button = topBar_->findChild<QWidget*>(QStringLiteral("languageButton"));
        languagePanel_->showOver(QRect(button->mapTo(centralWidget(), QPoint(0, 0)), button->size()));
    });
    connect(languagePanel_, &LanguagePanel::chosen, this, [this](const QString& code) { guarded([this, code] { chooseLanguage(code); }); });
    connect(stepBar_, &StepBar::closeClicked, this, &QWidget::close);
    connect(stepBar_, &StepBar::stepClicked, this, [this](Step s) { guarded([this, s] { stepClicked(s); }); });
    connect(reportPage_, &ReportPage::loginRequired, this, &MainWindow::showUserPage);
    connect(reportPage_, &ReportPage::hoursRequested, this, [this] { guarded([this] { showHours(); }); });
    // The choices count from the moment they are made: the next load reads them.
    connect(settingsPage_, &SettingsPage::choicesChanged, this, [this] {
        const LocalSettings edited = settingsPage_->settings();
        local_.inputStyle = edited.inputStyle;
        local_.listSource = edited.listSource;
        local_.idleLogoutSeconds = edited.idleLogoutSeconds;
        idleWatch_.setLimit(local_.idleLogoutSeconds);
        local_.language = edited.language;
        switchLanguage(languageInForce());
    });
    // Every touch anywhere in the program, dialogs included, keeps the worker logged in.
    qApp->installEventFilter(this);
    connect(&idleWatch_, &IdleWatch::idle, this, [this] {
        if (session_.loggedIn())
            logOutIdleWorker();
    });
    connect(&session_, &EntrySession::workerChanged, this, [this] { topBar_->showWorker(session_.worker()); });
    connect(&source_, &TabletSource::stateChanged, this, &MainWindow::showShareState);
    whenLanguageChanges(statusPanels_[kDayKindPanel], [this] {
        if (session_.reportDate().isValid())
            statusPanels_[kDayKindPanel]->setText(dayKindStatus(session_.dayKind()));
    });
    connect(&session_, &EntrySession::reportDateChanged, this, [this] {
        statusPanels_[kDayKindPanel]->setText(dayKindStatus(session_.dayKind()));
        if (calendarPage_.isMade())
            calendarPage_->showMonth(session_.reportDate(), session_.holidays());
    });
}

void MainWindow::addPage(QWidget* page, const QString& title)
{
    page->setWindowTitle(title);
    // Every page lays itself out for the room it gets: none may hold the window larger
    // than the screen.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    pages_->addWidget(page);
}

void MainWindow::guarded(const std::function<void()>& action)
{
    runShowingErrors(this, action);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        idleWatch_.noteActivity();
        // Working from the tablet: every touch is a moment to look for the file again (the
        // courier's asks made while one waits are one).
        if (courier_ && source_.isLocal())
            courier_->trigger();
        break;
    default:
        break;
    }
    if (watched == topBar_ && event->type() == QEvent::Paint && !firstFrameSeen_) {
        firstFrameSeen_ = true;
        // What the first frame did not need is made now, before the first touch.
        QTimer::singleShot(0, this, [this] {
            guarded([this] { makeAllPages(); });
            if (startUpCompleted_) {
                // The tablet's store, for a dropped share or a later start without one.
                if (!tabletStore_.isOpen())
                    openTabletStore(local_.databasePath);
                startCourier();
                source_.refreshCache();
                guarded([this] { session_.reloadDay(); });
                guarded([this] { ensureJobList(); });
            }
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::logOutIdleWorker()
{
    // An open question is left unanswered: it answers its "no", so nothing is stored or
    // deleted for a worker who walked away.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
    // After the questions' event loops have returned.
    QTimer::singleShot(0, this, [this] {
        guarded([this] {
            if (!session_.loggedIn())
                return;
            reportPage_->clearForNextWorker();
            session_.logOut();
            switchLanguage(local_.language);
            session_.setReportDate(currentClock().today());
            currentStep_.reset();
            stepBar_->mark(std::nullopt);
            showUserPage();
        });
    });
}

void MainWindow::switchLanguage(const QString& code)
{
    useFontsFor(code);
    Language::instance().setCode(code);
}

QString MainWindow::languageInForce() const
{
    if (session_.loggedIn())
        return workerLanguages_.value(session_.worker().id, local_.language);
    return local_.language;
}

void MainWindow::chooseLanguage(const QString& code)
{
    switchLanguage(code);
    if (!session_.loggedIn())
        return;
    // Kept on the tablet for this worker's next login, whole or not at all.
    QHash<QString, QString> languages = workerLanguages_;
    languages.insert(session_.worker().id, code);
    writeWorkerLanguages(workerLanguagesPath(defaultDataFolder()), languages);
    workerLanguages_ = languages;
}

void MainWindow::showProductInfo()
{
    if (!productInfo_)
        productInfo_ = new ProductInfoDialog(this);  // made on first use: nothing of it at start-up
    const QRect screen = productInfo_->screen()->availableGeometry();
    productInfo_->move(screen.center() - productInfo_->rect().center());
    productInfo_->exec();
}

int showAndRun(MainWindow& window)
{
    window.showMaximized();  // the start-up runs now
    if (window.startUpFailed())
        return 1;
    if (!window.isVisible())
        return 0;  // the worker cancelled the choice of a database
    return QApplication::exec();
}

}  // namespace daylo
