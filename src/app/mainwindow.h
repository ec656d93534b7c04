#pragma once
// The main window: it owns the state of the process (settings, holidays, login, report
// date, entry figures) and runs the handlers of every page.

#include "UsqliteDataModule.h"
#include "calendar.h"
#include "figures.h"
#include "pickerqueries.h"
#include "settings.h"

#include <QDate>
#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;

namespace daylo {

struct ConnectionSettings;
class TCalendarPage;
class TFversionInfo;
class TGradBtn;
class TGradPan;
class TKeypadPage;
class TListPage;
class TRatePage;
class TReportPage;
class TSettingsPage;
class TStringGrid;
class TUserPage;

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

class Tftdwdialy : public QMainWindow {
    Q_OBJECT

public:
    explicit Tftdwdialy(TDataModule1& data, QWidget* parent = nullptr);
    ~Tftdwdialy() override;

    // Start-up, layout and closing.
    void StartUp();
    void ArrangeLayout();
    void WriteConnectionFile();
    bool startUpCompleted() const { return startUpCompleted_; }
    // The start-up met an error: it was reported, and the program ends writing nothing.
    bool startUpFailed() const { return startUpFailed_; }

    // Report entry.
    void GradBtn1Click();
    void ResetEntryFields();
    void LoadDayList();
    void dialygridDblClick();
    void SetReportDate(const QDate& date);
    QString ReportDateText() const;
    void hours01Click(TGradBtn* key);
    void minutesBtn10Click(TGradBtn* key);
    void minutesBtn01Click(TGradBtn* key);
    void GradBtn9Click();

    // Navigation and login.
    void ShowStep(int step);
    void step1Click(TGradBtn* button);
    void GradBtn3Click();
    void GradBtn7Click();
    void GradBtn6Click();
    void LoadUserList();
    void userGridDblClick();
    void Button3Click();

    // Pickers: calendar, jobs, work kinds and work contents.
    void FillCalendar();
    void calendergridClick(int col, int row);
    void calendergridDblClick();
    void BfmonthClick();
    void NxmonthClick();
    void LoadCustomers();
    void LoadProjectList();
    // The customers and the job list, loaded once: right after the first frame is on the
    // screen, or earlier when the job page is wanted first.
    void EnsureProjectList();
    void projectGridDblClick();
    void projectGridFixedCellClick(int col);
    void LoadWorkKinds();
    void LoadWorkContents();
    void StringGrid3DblClick();
    void StringGrid4DblClick();
    bool buttonStyle() const;  // the input style chosen on the settings page, read now

    // The product information dialog, shown modally by a tap on the product picture.
    void ShowProductInfo();
    // The dialog, made the first time it is wanted: nothing of it shows at start-up.
    TFversionInfo* productInfo();
    TFversionInfo* FversionInfo = nullptr;

    // State shared by the pages, named as the program's documents name it.
    QString DataFolder;
    QString DatabasePath;
    QStringList HolidayList;
    SystemSettings settings;
    WorkFields work;
    int DayEntryCount = 0;
    int AdminMode = 0;
    Decimal UserRate;
    int KeyHour = 0, KeyMinuteTens = 0, KeyMinuteOnes = 0;
    QStringList DayListHeaders, ProjectHeaders, KindHeaders, UserHeaders, CalendarHeaders;
    QString ProjectOrderId;
    CustomerList customers;      // Order_Id and Order_name
    CalendarMonth calendarMonth;  // the month the calendar shows

    QDate reportDate() const { return reportDate_; }
    QString userId() const;
    int currentStep() const { return currentStep_; }
    TDataModule1& data() { return data_; }

    // Runs a handler; an error it raises is shown and the program goes on.
    void guarded(const std::function<void()>& handler);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void buildWindow();
    void connectHandlers();
    void showPage(QWidget* page);
    void showError(const QString& message);
    void setRateInForce(Decimal rate);
    // The make functions build a page with the stack as its parent (its widgets take the
    // window's font and palette once, not again when moved in) and wire its handlers. The
    // set-up functions give a page the window's present state: run when the page is made,
    // and again when that state changes while the page exists.
    void addPage(QWidget* page, const QString& title);
    void onClick(TGradBtn* button, std::function<void()> handler);
    TCalendarPage* makeCalendarPage();
    void setUpCalendarPage();
    TKeypadPage* makeKeypadPage();
    void resetKeypad();
    TListPage* makeJobPage();
    void setUpJobPage();
    TListPage* makeKindPage();
    void setUpKindPage();
    TListPage* makeContentPage();
    void setUpContentPage();
    TRatePage* makeRatePage();
    void setUpRatePage();
    TUserPage* makeUserPage();
    void setUpUserPage();
    void makeAllPages();
    void LoadConnectionSettings(const ConnectionSettings& s);
    void applyLocalChoices(const ConnectionSettings& s);

    TDataModule1& data_;
    QDate reportDate_;
    bool startUpRan_ = false;
    bool projectListLoaded_ = false;
    bool firstFrameSeen_ = false;
    bool startUpCompleted_ = false;
    bool startUpFailed_ = false;
    bool closeRefused_ = false;    // the connection file could not be written at a close
    int currentStep_ = 0;
    std::shared_ptr<const QueryResult> users_;  // the rows of the user grid
    bool settingsShown_ = false;  // the start-up has given the pages their titles
    // The registered work kinds and contents, kept until their pages are made.
    QStringList registeredKinds_, registeredContents_;

public:
    // Controls, named as on the form.
    TGradPan* GradPan2;
    TGradPan* GradPan9;
    QLabel* Image1;
    QLabel* club;
    QLabel* userID;
    QLabel* namae;
    TGradBtn* GradBtn3;
    TGradBtn* GradBtn7;
    TGradBtn* GradBtn6;
    TGradBtn* GradBtn8;
    QList<TGradBtn*> stepButtons;  // step1 .. step6, by step number - 1
    QStackedWidget* PageControl1;
    // The report page (the first shown) and the settings page (it holds the options)
    // exist from the start; the others when first needed.
    LazyPage<TCalendarPage> TabSheet1;
    LazyPage<TKeypadPage> TabSheet2;
    TReportPage* TabSheet3;
    LazyPage<TListPage> TabSheet4;
    LazyPage<TListPage> TabSheet5;
    LazyPage<TListPage> TabSheet6;
    LazyPage<TRatePage> TabSheet7;
    TSettingsPage* TabSheet8;
    LazyPage<TUserPage> TabSheet9;
    QList<QLabel*> statusPanels;  // StatusBar1's six panels
};

// Shows the window (its start-up runs) and runs the event loop, unless the start-up ended
// the program: 1 after a failed start-up, 0 after the worker cancelled the database choice.
int ShowAndRun(Tftdwdialy& window);

}  // namespace daylo
