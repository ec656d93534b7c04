// The pickers: the calendar, the job list, and the work kind and work content lists.

#include "mainwindow.h"

#include "textfields.h"
#include "textgrid.h"
#include "pickerpages.h"
#include "reportdate.h"
#include "reportpage.h"
#include "settingspage.h"

#include <QStackedWidget>
#include <QStatusBar>

#include <memory>

namespace daylo {

// Index 1 is the button style: each pick returns to step 6, the report page. Any other index is
// the wizard, which moves on to the next step.
bool MainWindow::buttonStyle() const
{
    return settingsPage->inputStyle->itemIndex() == 1;
}

CalendarPage* MainWindow::makeCalendarPage()
{
    auto* page = new CalendarPage(pages);
    addPage(page, QStringLiteral("日付"));
    TextGrid* calendar = page->calendarGrid;
    // A single click only changes the date. A double-click (pickCalendarDay) fills the report
    // page's date fields and moves on.
    connect(calendar, &TextGrid::cellClicked, this,
            [this](int c, int r) { guarded([this, c, r] { pickCalendarCell(c, r); }); });
    connect(calendar, &TextGrid::rowDoubleClicked, this, [this] { guarded([this] { pickCalendarDay(); }); });
    onClick(page->previousMonthButton, [this] { showPreviousMonth(); });
    onClick(page->nextMonthButton, [this] { showNextMonth(); });
    calendar->installEventFilter(this);  // the layout rule runs when the grid gets its size
    return page;
}

void MainWindow::setUpCalendarPage()
{
    CalendarPage* page = calendarPage;
    page->calendarGrid->setHeaderTexts(calendarHeaders);
    // Without a valid report date, only the headers are set.
    if (!reportDate_.isValid())
        return;  // no date yet: the start-up has not run
    page->monthLabel->setText(reportDate_.toString(QStringLiteral("yyyy年MM月dd日")));
    page->monthLabel->adjustSize();
    fillCalendar();
    page->calendarGrid->viewport()->update();
}

namespace {

// The grid of a list page: its columns, rows and the design widths of its first columns.
void shapeListGrid(TextGrid* grid, int cols, int rows, const QList<int>& widths)
{
    // The row count is fixed and each row is 60 high. Only the first widths.size() columns get a
    // width. For example, the kind page's {0} gives column 0 zero width and leaves column 1 at its
    // default.
    grid->setColumnCount(cols);
    grid->setRowCount(rows);
    grid->setDefaultRowHeight(60);
    for (int c = 0; c < widths.size(); ++c)
        grid->setColWidth(c, widths[c]);
}

void showRegisteredList(TextGrid* grid, const QStringList& lines)
{
    // An empty list leaves the rows that are already there, unlike fillList, which clears them.
    if (lines.isEmpty())
        return;  // no lines: the grid keeps its rows
    QList<QStringList> rows;
    // Each line goes into column 1 with an empty column 0, the column that pickWorkKind and
    // pickWorkContent read.
    for (const QString& line : lines)
        rows.append({QString(), line});
    grid->setDataRows(rows);
}

}  // namespace

ListPage* MainWindow::makeJobPage()
{
    auto* page = new ListPage(QStringLiteral("jobPage"), QStringLiteral("仕事番号選択"),
                               QStringLiteral("projectGrid"), QStringLiteral("jobCancelButton"), pages);
    addPage(page, QStringLiteral("仕事番号"));
    // The grid has four columns: record row (width 0), number, customer and title, matching the
    // cells that loadJobList fills.
    shapeListGrid(page->grid, 4, 13, {0, 95, 237, 258});
    // Cancel leaves the pick undone and goes back to the report page, step 6.
    onClick(page->cancel, [this] { showStep(6); });
    connect(page->grid, &TextGrid::rowDoubleClicked, this, [this] { guarded([this] { pickJob(); }); });
    connect(page->grid, &TextGrid::headerClicked, this,
            [this](int c) { guarded([this, c] { sortJobsBy(c); }); });
    return page;
}

void MainWindow::setUpJobPage()
{
    // Until settingsShown_ is set, the page keeps the empty title and headers it was made with.
    if (!settingsShown_)
        return;
    jobPage->setWindowTitle(settings.Project_Number);
    jobPage->grid->setHeaderTexts(jobHeaders);
    loadColumnWidths(*jobPage->grid, dataFolder, QStringLiteral("projectGrid"));
}

ListPage* MainWindow::makeKindPage()
{
    auto* page = new ListPage(QStringLiteral("kindPage"), QString(), QStringLiteral("StringGrid3"),
                               QStringLiteral("kindCancelButton"), pages);
    addPage(page, QStringLiteral("仕事種別"));
    shapeListGrid(page->grid, 2, 12, {0});
    onClick(page->cancel, [this] { showStep(6); });
    connect(page->grid, &TextGrid::rowDoubleClicked, this, [this] { guarded([this] { pickWorkKind(); }); });
    page->grid->installEventFilter(this);
    return page;
}

void MainWindow::setUpKindPage()
{
    if (!settingsShown_)
        return;
    // The registered lines are shown first. With any other list source, loadWorkKinds later
    // replaces them with query results.
    showRegisteredList(kindPage->grid, registeredKinds_);
    kindPage->setWindowTitle(settings.TITLE12);
    kindPage->grid->setHeaderTexts(kindHeaders);
    loadColumnWidths(*kindPage->grid, dataFolder, QStringLiteral("StringGrid3"));
}

ListPage* MainWindow::makeContentPage()
{
    auto* page = new ListPage(QStringLiteral("contentPage"), QString(), QStringLiteral("StringGrid4"),
                               QStringLiteral("contentCancelButton"), pages);
    addPage(page, QStringLiteral("作業内容"));
    shapeListGrid(page->grid, 2, 12, {0});
    page->grid->setHeaderTexts({QString(), QStringLiteral("作業内容")});
    onClick(page->cancel, [this] { showStep(6); });
    connect(page->grid, &TextGrid::rowDoubleClicked, this, [this] { guarded([this] { pickWorkContent(); }); });
    page->grid->installEventFilter(this);
    return page;
}

void MainWindow::setUpContentPage()
{
    if (!settingsShown_)
        return;
    showRegisteredList(contentPage->grid, registeredContents_);
    contentPage->setWindowTitle(settings.TITLE13);
    loadColumnWidths(*contentPage->grid, dataFolder, QStringLiteral("StringGrid4"));
}

void MainWindow::fillCalendar()
{
    TextGrid* grid = calendarPage->calendarGrid;
    QList<QStringList> rows;
    // The old colours are cleared so a cell that changes its kind does not keep last month's
    // colour.
    grid->clearCellTextColours();
    // calendarMonth is indexed [column][row] from 1: 6 week rows by 7 day columns, with column 0
    // holding the week label.
    for (int r = 1; r <= 6; ++r) {
        QStringList row{calendarMonth.weekLabels[r]};
        for (int c = 1; c <= 7; ++c) {
            row.append(calendarMonth.days[c][r]);
            const int kind = calendarMonth.kinds[c][r];
            QColor colour(Qt::black);
            // Days of the previous month and other days are grey, holidays are deep red, and the
            // rest are black.
            if (kind == ckPreviousMonth || kind == ckOther)
                colour = QColor(128, 128, 128);
            else if (kind == ckHoliday)
                colour = QColor(181, 0, 90);
            grid->setCellTextColour(c, r, colour);
        }
        rows.append(row);
    }
    grid->setDataRows(rows);
    const QPoint at = calendarMonth.selected;
    // The model has no header row, so grid row y is model row y - 1. For example, selected (3, 2)
    // becomes model row 1, column 3.
    grid->setCurrentIndex(grid->model()->index(at.y() - 1, at.x()));
}

void MainWindow::pickCalendarCell(int col, int row)
{
    const QDate date = calendarCellDate(calendarMonth, col, row);
    if (!date.isValid()) {
        // Refilling also restores the highlight of the old selection.
        fillCalendar();  // a cell without a day: the date and its selection stay
        return;
    }
    setReportDate(date);
}

void MainWindow::pickCalendarDay()
{
    const QPoint at = calendarMonth.selected;
    // The day comes from calendarMonth.selected, not from the cell that was clicked. Only kinds at
    // ckDay or above fill the report page's date fields.
    const int kind = calendarMonth.kinds[at.x()][at.y()];
    if (kind >= ckDay) {
        ReportPage* page = reportPage;
        // A one-digit day is padded with a zero: "7" becomes "07".
        page->dayBox->setText(calendarMonth.days[at.x()][at.y()].rightJustified(2, u'0'));
        page->weekdayLabel->setText(weekdayName(at.x()));
        const DayKind dayKind = kind == ckHoliday ? DayKind::SundayOrHoliday : DayKind::Weekday;
        for (DateBox* box : {page->yearBox, page->monthBox, page->dayBox})
            box->setDigitColour(dayKindColour(dayKind));
        statusPanels[2]->setText(dayKindStatus(dayKind));
    }
    loadDayList();
    // The day list is reloaded even when the selected cell holds no day.
    showStep(buttonStyle() ? 6 : 3);
}

void MainWindow::showPreviousMonth()
{
    setReportDate(reportDate().addMonths(-1));  // the last day when the month is shorter
}

void MainWindow::showNextMonth()
{
    setReportDate(reportDate().addMonths(1));
}

void MainWindow::ensureJobList()
{
    // Before start-up finishes, nothing is queried and the flag stays false.
    if (jobListLoaded_ || !startUpCompleted_)
        return;
    // Marked only after both queries: a lock held by the office now means another try at
    // the next visit of the job page, not an empty list for the whole run.
    loadCustomers();
    loadJobList();
    jobListLoaded_ = true;
}

void MainWindow::loadCustomers()
{
    customers = queryCustomers(data_);
}

void MainWindow::loadJobList()
{
    auto jobs = std::make_shared<const JobList>(queryJobs(data_, customers, settings.Tablet_Opt2));
    // An empty result leaves the grid's current rows.
    if (jobs->size() == 0)
        return;
    // The lambda holds its own shared pointer to the list. The row's payload carries the order id,
    // which pickJob reads back.
    jobPage->grid->setRowSource(jobs->size(), [jobs](int i, QStringList& cells, QStringList& payload) {
        const JobLine job = jobs->line(i);
        cells = {job.recordRow, job.number, job.customer, job.title};
        payload = {job.orderId};
    });
}

void MainWindow::pickJob()
{
    TextGrid* grid = jobPage->grid;
    const int r = grid->currentRow();
    // Columns 1 to 3 are the number, customer and title from loadJobList.
    reportPage->jobEdit->setText(grid->cell(1, r));
    reportPage->jobCustomer->setText(grid->cell(2, r));
    reportPage->jobName->setText(grid->cell(3, r));
    // The first payload value becomes jobCustomerId, which the kind and content queries use. An
    // empty payload gives an empty string.
    jobCustomerId = grid->rowPayload(r).value(0);
    showStep(buttonStyle() ? 6 : 4);
}

void MainWindow::sortJobsBy(int col)
{
    sortGridRows(*jobPage->grid, col);
}

namespace {

void fillList(TextGrid* grid, const QStringList& values)
{
    // An empty result clears the rows, so no earlier list stays visible for a different job.
    if (values.isEmpty()) {
        grid->clearDataRows();  // keeps its rows, empty
        return;
    }
    grid->setRowSource(int(values.size()), [values](int i, QStringList& cells, QStringList&) {
        // Column 0 is left empty and the value goes in column 1, where the pick functions read it.
        cells = {QString(), values[i]};
    });
}

}  // namespace

void MainWindow::loadWorkKinds()
{
    const int source = settingsPage->listSource->itemIndex();
    // A negative index (nothing selected) or the registered source queries nothing, so the grid
    // keeps what it has.
    if (source == lsRegistered || source < 0)
        return;
    fillList(kindPage->grid, queryWorkKinds(data_, source, userId(), jobCustomerId));
}

void MainWindow::loadWorkContents()
{
    const int source = settingsPage->listSource->itemIndex();
    if (source == lsRegistered || source < 0)
        return;
    // Contents are filtered by the kind now in the report page's kind field, so they must load
    // after a kind is picked.
    fillList(contentPage->grid, queryWorkContents(data_, source, userId(), jobCustomerId,
                                                reportPage->kindEdit->text()));
}

void MainWindow::pickWorkKind()
{
    TextGrid* grid = kindPage->grid;
    reportPage->kindEdit->setText(grid->cell(1, grid->currentRow()));
    // The wizard's next step loads the contents for the new kind; the button style must
    // load them here, or the list would still show the previous kind's.
    if (buttonStyle())
        loadWorkContents();
    // In the wizard, step 5 shows the contents for the new kind.
    showStep(buttonStyle() ? 6 : 5);
}

void MainWindow::pickWorkContent()
{
    TextGrid* grid = contentPage->grid;
    reportPage->contentEdit->setText(grid->cell(1, grid->currentRow()));
    // With Admin_Opt5 set, the wizard goes on to the keypad at step 2. Otherwise it returns to the
    // report page.
    showStep(settings.Admin_Opt5 ? 2 : 6);
}

}  // namespace daylo
