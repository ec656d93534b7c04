#pragma once
// The picker pages: user selection, calendar, jobs, work kinds and work contents. Each is
// a header strip (or none), its grid filling the page, and its buttons. Their handlers
// live with the main window, which owns the state they change.

#include "textgrid.h"
#include "look.h"

#include <QWidget>

namespace daylo {

class UserPage : public QWidget {
    Q_OBJECT
public:
    explicit UserPage(QWidget* parent = nullptr);
    GradientPanel* header;
    TextGrid* userGrid;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class CalendarPage : public QWidget {
    Q_OBJECT
public:
    explicit CalendarPage(QWidget* parent = nullptr);
    GradientPanel* header;
    QLabel* monthLabel;
    GradientButton* previousMonthButton;
    GradientButton* nextMonthButton;
    TextGrid* calendarGrid;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The job, work kind and work content pages: a grid above a cancel button.
class ListPage : public QWidget {
    Q_OBJECT
public:
    ListPage(const QString& pageName, const QString& headerCaption, const QString& gridName,
              const QString& cancelName, QWidget* parent = nullptr);
    GradientPanel* header = nullptr;  // the job page only
    TextGrid* grid;
    GradientButton* cancel;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace daylo
