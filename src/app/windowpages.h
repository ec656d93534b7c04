#pragma once
// The window's pages beyond the report and settings pages: each made the first time anything
// asks for it (or right after the first frame), with the titles, headers and column widths
// of the start-up. It says what the worker asked for on them; the window decides where to go.

#include "app/lazypage.h"
#include "entry/users.h"
#include "entry/pickerqueries.h"

#include <QDate>
#include <QObject>
#include <QStringList>

class QStackedWidget;
class QWidget;

namespace daylo {

class CalendarPage;
class ChoicePage;
class HoursPage;
class JobPage;
class KeypadPage;
class ListPage;
class RatePage;
class ReportPage;
class StartEndPage;
class Tablet;
class TextGrid;
class UserPage;

class WindowPages : public QObject {
    Q_OBJECT

public:
    WindowPages(QStackedWidget* stack, Tablet& tablet, ReportPage* report);

    CalendarPage* calendar() const { return calendar_; }
    KeypadPage* keypad() const { return keypad_; }
    StartEndPage* startEnd() const { return startEnd_; }
    JobPage* jobs() const { return jobs_; }
    ChoicePage* kinds() const { return kinds_; }
    ChoicePage* contents() const { return contents_; }
    RatePage* rate() const { return rate_; }
    UserPage* users() const { return users_; }
    HoursPage* hours() const { return hours_; }
    bool calendarMade() const { return calendar_.isMade(); }
    void makeAll();

    // A page of the window, laid out for whatever room it gets.
    void add(QWidget* page, const QString& title);
    // After a start-up: the titles, headers and widths of the pages made so far.
    void setUp();
    void showUsers();
    void showJobs();
    // Writes the lists' width files; returns the paths that could not be written and why.
    QStringList saveWidths(QString* reason);

signals:
    void dateClicked(const QDate& date);
    void dayChosen();
    void durationConfirmed();
    void timesConfirmed();
    void jobPicked(const daylo::JobLine& job);
    void kindPicked(const QString& kind);
    void contentPicked(const QString& content);
    void listCancelled();
    void userChosen(const daylo::User& user);
    void hoursDayChosen(const QDate& date);
    void hoursClosed();

private:
    void addList(ListPage* page, const QString& title);
    void setUpJobs(JobPage* page);
    void setUpKinds(ChoicePage* page);
    void setUpContents(ChoicePage* page);
    void setUpUsers(UserPage* page);
    bool started() const;
    CalendarPage* makeCalendar();
    KeypadPage* makeKeypad();
    StartEndPage* makeStartEnd();
    JobPage* makeJobs();
    ChoicePage* makeKinds();
    ChoicePage* makeContents();
    RatePage* makeRate();
    UserPage* makeUsers();
    HoursPage* makeHours();

    QStackedWidget* stack_;
    Tablet& tablet_;
    ReportPage* report_;
    LazyPage<CalendarPage> calendar_;
    LazyPage<KeypadPage> keypad_;
    LazyPage<StartEndPage> startEnd_;
    LazyPage<JobPage> jobs_;
    LazyPage<ChoicePage> kinds_;
    LazyPage<ChoicePage> contents_;
    LazyPage<RatePage> rate_;
    LazyPage<UserPage> users_;
    LazyPage<HoursPage> hours_;
};

}  // namespace daylo
