#pragma once
// The main window: it owns the state of the process (settings, holidays, login, report
// date, entry figures) and runs the handlers of every page.

#include "database.h"
#include "calendar.h"
#include "daysummary.h"
#include "entryhistory.h"
#include "figures.h"
#include "pickerqueries.h"
#include "registration.h"
#include "settings.h"

#include <QDate>
#include <QDateTime>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace daylo {

struct ConnectionSettings;
class CalendarPage;
class ProductInfoDialog;
class GradientButton;
class GradientPanel;
class KeypadPage;
class ListPage;
class RatePage;
class ReportPage;
class SettingsPage;
class TextGrid;
class UserPage;

inline constexpr int kStepCount = 6;

// A page made the first time anything asks for it, or right after the first frame: the
// first frame waits only for what it shows. `make` builds the page; `setUp` then gives it
// the window's state (it may use the page itself).
template <class Page>
class LazyPage {
public:
    LazyPage(std::function<Page*()> make, std::function<void()> setUp)
        : make_(std::move(make)), setUp_(std::move(setUp))
    {
    }
    LazyPage(const LazyPage&) = delete;  // a copy would make a second page
    LazyPage& operator=(const LazyPage&) = delete;

    Page* get() const
    {
        if (!page_) {
            page_ = make_();
            setUp_();
        }
        return page_;
    }
    Page* operator->() const { return get(); }
    operator Page*() const { return get(); }
    bool isMade() const { return page_ != nullptr; }

private:
    std::function<Page*()> make_;
    std::function<void()> setUp_;
    mutable Page* page_ = nullptr;
};

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(Database& data, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up, layout and closing.
    void startUp();
    void arrangeLayout();
    void writeConnectionFile();
    bool startUpCompleted() const { return startUpCompleted_; }
    // The start-up met an error: it was reported, and the program ends writing nothing.
    bool startUpFailed() const { return startUpFailed_; }

    // Report entry.
    void registerEntry();
    void resetEntryFields();
    void loadDayList();
    void deleteSelectedEntry();
    void setReportDate(const QDate& date);
    QString reportDateText() const;
    void pickKeypadHour(GradientButton* key);
    void pickKeypadMinuteTens(GradientButton* key);
    void pickKeypadMinuteOnes(GradientButton* key);
    void confirmKeypadDuration();
    // The line under the entry fields: the pay of a duration entry, or the day's rates.
    void updatePayPreview();

    // Repeating earlier work and undoing a deletion.
    void repeatLastWork();
    void showRecentWork();
    void applyWorkChoice(const WorkChoice& choice);
    void undoDelete();
    void endUndoOffer();
    bool undoOffered() const { return undoOffer_.has_value(); }
    static constexpr int kUndoSeconds = 10;

    // Navigation and login.
    void showStep(int step);
    void stepClicked(GradientButton* button);
    void showLogin();
    void showSettings();
    void requestClose();
    void loadUserList();
    void logInSelectedUser();
    void chooseDatabaseFile();
    // The settings page's index section: the count of report rows and the program's indexes.
    void showIndexState();
    void createIndexes();
    void dropIndexes();

    // Pickers: calendar, jobs, work kinds and work contents.
    void fillCalendar();
    void pickCalendarCell(int col, int row);
    void pickCalendarDay();
    void showPreviousMonth();
    void showNextMonth();
    void loadCustomers();
    void loadJobList();
    // The customers and the job list, loaded once: right after the first frame is on the
    // screen, or earlier when the job page is wanted first.
    void ensureJobList();
    void pickJob();
    void sortJobsBy(int col);
    void loadWorkKinds();
    void loadWorkContents();
    void pickWorkKind();
    void pickWorkContent();
    bool buttonStyle() const;  // the input style chosen on the settings page, read now

    // The product information dialog, shown modally by a tap on the product picture.
    void showProductInfo();
    // The dialog, made the first time it is wanted: nothing of it shows at start-up.
    ProductInfoDialog* productInfo();
    ProductInfoDialog* productInfoDialog_ = nullptr;

    // State shared by the pages.
    QString dataFolder;
    QString databasePath;
    QStringList holidays;
    SystemSettings settings;
    WorkFields work;
    int dayEntryCount = 0;
    int adminMode = 0;
    std::optional<Decimal> userRate;  // nullopt: beyond what the program can hold
    int keyHour = 0, keyMinuteTens = 0, keyMinuteOnes = 0;
    QStringList dayListHeaders, jobHeaders, kindHeaders, userHeaders, calendarHeaders;
    QString jobCustomerId;
    CustomerList customers;      // ids and names
    CalendarMonth calendarMonth;  // the month the calendar shows

    QDate reportDate() const { return reportDate_; }
    QString userId() const;
    int currentStep() const { return currentStep_; }
    Database& data() { return data_; }

    // Runs a handler; an error it raises is shown and the program goes on.
    void guarded(const std::function<void()>& handler);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareDataFolder();
    // Writes the width files and the connection file, each whole or not at all; returns
    // what could not be saved (empty when everything was).
    QString saveLocalFiles();
    void buildWindow();
    void connectHandlers();
    void showPage(QWidget* page);
    // True with somebody logged in; otherwise asks for a login and shows the user page.
    bool requireLogin();
    void showError(const QString& message);
    // The rate in force for the logged-in user's rate (nobody: 0), shown on the pages.
    void setRateInForce(std::optional<Decimal> userRate);
    // The make functions build a page with the stack as its parent (its widgets take the
    // window's font and palette once, not again when moved in) and wire its handlers. The
    // set-up functions give a page the window's present state: run when the page is made,
    // and again when that state changes while the page exists.
    void addPage(QWidget* page, const QString& title);
    void onClick(GradientButton* button, std::function<void()> handler);
    CalendarPage* makeCalendarPage();
    void setUpCalendarPage();
    KeypadPage* makeKeypadPage();
    void resetKeypad();
    ListPage* makeJobPage();
    void setUpJobPage();
    ListPage* makeKindPage();
    void setUpKindPage();
    ListPage* makeContentPage();
    void setUpContentPage();
    RatePage* makeRatePage();
    void setUpRatePage();
    UserPage* makeUserPage();
    void setUpUserPage();
    void makeAllPages();
    void applyConnectionSettings(const ConnectionSettings& s);
    void applyLocalChoices(const ConnectionSettings& s);

    Database& data_;
    QDate reportDate_;
    bool startUpRan_ = false;
    bool jobListLoaded_ = false;
    bool firstFrameSeen_ = false;
    bool startUpCompleted_ = false;
    bool startUpFailed_ = false;
    bool closeRefused_ = false;    // the connection file could not be written at a close
    int currentStep_ = 0;
    std::shared_ptr<const QueryResult> users_;  // the rows of the user grid
    bool settingsShown_ = false;  // the start-up has given the pages their titles
    // A deleted row the worker may still bring back, until the time shown.
    struct UndoOffer {
        StoredRow row;
        QDateTime until;
        int serial = 0;
    };
    std::optional<UndoOffer> undoOffer_;
    int undoSerial_ = 0;
    QList<WorkChoice> recentChoices_;  // what the recent work panel shows
    QList<ShownRow> dayRows_;           // the report row of each day list line, in order
    bool indexesSuggested_ = false;     // offered once per run at most
    void showDaySummary(const QList<ListedTimes>& times);
    // The registered work kinds and contents, kept until their pages are made.
    QStringList registeredKinds_, registeredContents_;

public:
    // The window's controls.
    GradientPanel* topBar;
    GradientPanel* bottomBar;
    QLabel* pictureLabel;
    QLabel* departmentLabel;
    QLabel* userIdLabel;
    QLabel* userNameLabel;
    GradientButton* loginButton;
    GradientButton* settingsButton;
    GradientButton* closeButton;
    GradientButton* footerCloseButton;
    QList<GradientButton*> stepButtons;  // by step number - 1
    QStackedWidget* pages;
    // The report page (the first shown) and the settings page (it holds the options)
    // exist from the start; the others when first needed.
    LazyPage<CalendarPage> calendarPage;
    LazyPage<KeypadPage> keypadPage;
    ReportPage* reportPage;
    LazyPage<ListPage> jobPage;
    LazyPage<ListPage> kindPage;
    LazyPage<ListPage> contentPage;
    LazyPage<RatePage> ratePage;
    SettingsPage* settingsPage;
    LazyPage<UserPage> userPage;
    QList<QLabel*> statusPanels;  // the status bar's six panels
};

// Shows the window (its start-up runs) and runs the event loop, unless the start-up ended
// the program: 1 after a failed start-up, 0 after the worker cancelled the database choice.
int showAndRun(MainWindow& window);

}  // namespace daylo
