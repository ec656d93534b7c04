#pragma once
// The picker pages: user selection, calendar, jobs, work kinds and work contents. Each is
// a header strip (or none), its grid filling the page, and its buttons. Their handlers
// live with the main window, which owns the state they change.

#include "gridunit.h"
#include "look.h"

#include <QWidget>

namespace daylo {

class TUserPage : public QWidget {
    Q_OBJECT
public:
    explicit TUserPage(QWidget* parent = nullptr);
    TGradPan* header;
    TStringGrid* userGrid;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class TCalendarPage : public QWidget {
    Q_OBJECT
public:
    explicit TCalendarPage(QWidget* parent = nullptr);
    TGradPan* header;
    QLabel* Monthpl;
    TGradBtn* Bfmonth;
    TGradBtn* Nxmonth;
    TStringGrid* calendergrid;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// The job, work kind and work content pages: a grid above a cancel button.
class TListPage : public QWidget {
    Q_OBJECT
public:
    TListPage(const QString& pageName, const QString& headerCaption, const QString& gridName,
              const QString& cancelName, QWidget* parent = nullptr);
    TGradPan* header = nullptr;  // the job page only
    TStringGrid* grid;
    TGradBtn* cancel;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace daylo
