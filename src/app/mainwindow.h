#pragma once
// The main window: a shell that builds the pages, wires what the worker asks for on one to
// the entry session and the next page, and runs the start-up and closing sequences.

#include "entry/entrysession.h"
#include "entry/localstore.h"
#include "entry/reportsource.h"
#include "entry/tabletsource.h"
#include "core/idlewatch.h"
#include "entry/steps.h"
#include "store/settings.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace daylo {

class CalendarPage;
class ChoicePage;
class HoursPage;
class Database;
class JobPage;
class KeypadPage;
class LanguagePanel;
class ListPage;
class OutboxCourier;
class ProductInfoDialog;
class RatePage;
class ReportPage;
class SettingsPage;
class StartEndPage;
class StepBar;
class TopBar;
class UserPage;
struct SendOutcome;
struct UserChoice;

// A page made the first time anything asks for it, or right after the first frame: the
// first frame waits only for what it shows.
template <class Page>
class LazyPage {
public:
    explicit LazyPage(std::function<Page*()> make) : make_(std::move(make)) {}
    LazyPage(const LazyPage&) = delete;  // a copy would make a second page
    LazyPage& operator=(const LazyPage&) = delete;
    Page* get() const
    {
        if (!page_)
            page_ = make_();
        return page_;
    }
    Page* operator->() const { return get(); }
    operator Page*() const { return get(); }
    bool isMade() const { return page_ != nullptr; }

private:
    std::function<Page*()> make_;
    mutable Page* page_ = nullptr;
};

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(Database& data, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence; the first show runs it.
    void startUp();
    bool startUpCompleted() const { return startUpCompleted_; }
    // The start-up met an error: it was reported, and the program ends writing nothing.
    bool startUpFailed() const { return startUpFailed_; }

    EntrySession& session() { return session_; }
    ReportSource& source() { return source_; }
    // The shared file or the tablet's store, whichever serves now.
    TabletSource& tablet() { return source_; }
    // Sends what the tablet holds once the shared file is back; null before the start-up.
    OutboxCourier* courier() { return courier_.get(); }
    std::optional<Step> currentStep() const { return currentStep_; }
    // Logs in the user of that id as a tap on the user list would (tools and benchmarks).
    bool logInUser(const QString& id);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildStatusBar();
    void wireWindow();
    void addPage(QWidget* page, const QString& title);
    void addListPage(ListPage* page, const QString& title);
    void guarded(const std::function<void()>& action);

    // Start-up and closing (mainwindow_lifecycle.cpp).
    bool openDatabaseOfConnectionFile();
    void applyOfficeSettings(const SystemSettings& office);
    void setUpMadePages();
    void setUpJobPage(JobPage* page);
    void setUpKindPage(ChoicePage* page);
    void setUpContentPage(ChoicePage* page);
    void setUpUserPage(UserPage* page);
    // Reads what the first frame shows from `db` (the shared file, or the tablet's cache).
    void readStartUp(Database& db);

    // The tablet's store and the shared file coming and going (mainwindow_share.cpp).
    // Opens the store in the data folder for `databasePath`; a store that is no database is
    // put aside for a new one. Never throws: without a store the shared file serves alone.
    void openTabletStore(const QString& databasePath);
    // Whether the start-up can go on from the cache of `databasePath`, the file being out of
    // reach: the store is opened and serves.
    bool startOnCache(const QString& databasePath);
    void startCourier();
    void courierTried(const SendOutcome& outcome);
    // The shared file serves again: the lists and the day are read from it.
    void returnToShare();
    // The report page's bar and the courier's round follow what the tablet holds.
    void showShareState();

    // Writes the width files and the connection file, each whole or not at all; returns
    // what could not be saved (empty when everything was).
    QString saveLocalFiles();

    // Navigation and the pickers (mainwindow_pages.cpp).
    void showStep(Step step);
    void stepClicked(Step step);
    void advanceFrom(Step step);
    void showUserPage();
    void showSettings();
    void logIn(const UserChoice& user);
    void offerIndexes();
    void loadUserList();
    void ensureJobList();
    void loadWorkKinds();
    void loadWorkContents();
    void showProductInfo();
    // After the idle time: questions closed unanswered, the entry emptied, nobody logged in.
    void logOutIdleWorker();
    // The window speaks `code` from now on: its typeface first, then every text.
    void switchLanguage(const QString& code);
    // A worker's choice on the language panel: kept for their next login.
    void chooseLanguage(const QString& code);
    // The logged-in worker's language, or the tablet's with nobody logged in.
    QString languageInForce() const;
    CalendarPage* makeCalendarPage();
    KeypadPage* makeKeypadPage();
    StartEndPage* makeStartEndPage();
    JobPage* makeJobPage();
    ChoicePage* makeKindPage();
    ChoicePage* makeContentPage();
    RatePage* makeRatePage();
    UserPage* makeUserPage();
    void makeAllPages();

    // The worker's week and month (mainwindow_hours.cpp).
    HoursPage* makeHoursPage();
    void showHours();

    Database& data_;
    LocalStore tabletStore_;  // opened by the start-up
    TabletSource source_;
    std::unique_ptr<OutboxCourier> courier_;
    QString lastSendError_;  // told once: the courier tries again every round
    EntrySession session_;
    LocalSettings local_;  // the tablet's choices as read at start-up
    IdleWatch idleWatch_{this};  // a child, so tests find it
    QStringList registeredKinds_, registeredContents_;
    std::shared_ptr<const QueryResult> users_;
    CustomerList customers_;
    std::optional<Step> currentStep_;
    bool startUpRan_ = false;
    bool startUpCompleted_ = false;
    bool startUpFailed_ = false;
    bool closeRefused_ = false;  // the connection file could not be written at a close
    bool firstFrameSeen_ = false;
    bool jobListLoaded_ = false;
    bool indexesSuggested_ = false;  // offered once per run at most

    TopBar* topBar_;
    StepBar* stepBar_;
    QStackedWidget* pages_;
    ReportPage* reportPage_;
    SettingsPage* settingsPage_;
    LazyPage<CalendarPage> calendarPage_;
    LazyPage<KeypadPage> keypadPage_;
    LazyPage<StartEndPage> startEndPage_;
    LazyPage<JobPage> jobPage_;
    LazyPage<ChoicePage> kindPage_;
    LazyPage<ChoicePage> contentPage_;
    LazyPage<RatePage> ratePage_;
    LazyPage<UserPage> userPage_;
    LazyPage<HoursPage> hoursPage_;
    ProductInfoDialog* productInfo_ = nullptr;
    LanguagePanel* languagePanel_ = nullptr;
    QHash<QString, QString> workerLanguages_;  // by user id, as the tablet keeps them
    QList<QLabel*> statusPanels_;  // the status bar's six panels
    static constexpr int kDayKindPanel = 2;   // 平日 or 日曜日
    static constexpr int kDatabasePanel = 3;  // the database path
};

// Shows the window (its start-up runs) and runs the event loop, unless the start-up ended
// the program: 1 after a failed start-up, 0 after the worker cancelled the database choice.
int showAndRun(MainWindow& window);

}  // namespace daylo
