#pragma once
// The picker pages: user selection, calendar, jobs, work kinds and work contents. Each is
// a header strip (or none), its grid filling the page, and its buttons; each handles its
// own touches and says what the worker chose.

#include "entry/pickerqueries.h"
#include "entry/users.h"
#include "pages/calendar.h"
#include "pages/look.h"
#include "pages/idkeypad.h"
#include "pages/textgrid.h"
#include "store/settings.h"

#include <QDate>
#include <QWidget>

#include <memory>

namespace daylo {

class UserPage : public QWidget {
    Q_OBJECT
public:
    explicit UserPage(QWidget* parent = nullptr);
    // The users; departments named by the office's settings.
    void setUsers(std::shared_ptr<const QList<User>> users, const SystemSettings& settings);
    // Nobody highlighted (the tablet returned to nobody).
    void clearChoice();
    TextGrid* grid() const { return userGrid_; }

signals:
    void userChosen(const daylo::User& user);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A badge read at the reader: that user, as a tap on their line would choose them.
    void chooseScannedUser(const QString& id);

    GradientPanel* header_;
    TextGrid* userGrid_;
    IdKeypad* idKeypad_;  // a whole ID keyed chooses a worker as a tap on their line does
    std::shared_ptr<const QList<User>> users_;
    SystemSettings settings_;
};

class CalendarPage : public QWidget {
    Q_OBJECT
public:
    explicit CalendarPage(QWidget* parent = nullptr);
    // The month of `date`, that day chosen, holidays marked.
    void showMonth(const QDate& date, const QStringList& holidays);
    TextGrid* grid() const { return calendarGrid_; }

signals:
    // A tap on a day (or a month button) changes the report date; a double tap chooses it.
    void dateClicked(const QDate& date);
    void dayChosen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillGrid();
    void clickCell(int col, int row);

    GradientPanel* header_;
    QLabel* monthLabel_;
    GradientButton* previousMonthButton_;
    GradientButton* nextMonthButton_;
    TextGrid* calendarGrid_;
    QDate date_;
    QStringList holidays_;
    CalendarMonth month_;
};

// The job, work kind and work content pages: a grid above a cancel button.
class ListPage : public QWidget {
    Q_OBJECT
public:
    // No header when `headerCaption` is empty.
    ListPage(const QString& pageName, const TranslatedText& headerCaption, const QString& gridName,
             const QString& cancelName, QWidget* parent = nullptr);
    TextGrid* grid() const { return grid_; }

signals:
    void cancelled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    GradientPanel* header_ = nullptr;  // the job page only
    TextGrid* grid_;
    GradientButton* cancel_;
};

// The jobs: number, customer and title; a tap on a header sorts by that column.
class JobPage : public ListPage {
    Q_OBJECT
public:
    explicit JobPage(QWidget* parent = nullptr);
    void setJobs(std::shared_ptr<const JobList> jobs);

signals:
    void jobPicked(const JobLine& job);

private:
    // The numbers are read whole: their column is never narrower than the widest of them,
    // the customer and the job's name give up the room.
    void keepNumbersWhole();
    std::shared_ptr<const JobList> jobs_;
};

// The work kinds or the work contents: one text per line.
class ChoicePage : public ListPage {
    Q_OBJECT
public:
    ChoicePage(const QString& pageName, const QString& gridName, const QString& cancelName,
               QWidget* parent = nullptr);
    // The lines of a list read from the file; none keeps the grid's rows, empty.
    void setChoices(const QStringList& values);
    // The office's registered list: none keeps the grid's rows as they are.
    void setRegisteredChoices(const QStringList& lines);
    // The tablet's list source (a ListSource), asked when an empty list is explained.
    void setListSourceOf(std::function<int()> listSource);
    // Whether the list holds no line to choose (it then says so, and what fills it).
    bool isEmpty() const { return empty_; }

signals:
    void picked(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEmptyNote();

    QLabel* emptyNote_;
    std::function<int()> listSource_;
    bool empty_ = true;
};

// What an empty work kind or content list says: that it is empty, and the setting that fills it.
QString emptyListNote(int listSource);

}  // namespace daylo
