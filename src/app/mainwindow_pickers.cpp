// The pickers: the calendar, the job list, and the work kind and work content lists.

#include "mainwindow.h"

#include "common.h"
#include "gridunit.h"
#include "pickerpages.h"
#include "reportdate.h"
#include "reportpage.h"
#include "settingspage.h"

#include <QStackedWidget>
#include <QStatusBar>

#include <memory>

namespace daylo {

bool Tftdwdialy::buttonStyle() const
{
    return TabSheet8->inputmode->ItemIndex() == 1;
}

TCalendarPage* Tftdwdialy::makeCalendarPage()
{
    auto* page = new TCalendarPage(PageControl1);
    addPage(page, QStringLiteral("日付"));
    TStringGrid* calendar = page->calendergrid;
    connect(calendar, &TStringGrid::CellClick, this,
            [this](int c, int r) { guarded([this, c, r] { calendergridClick(c, r); }); });
    connect(calendar, &TStringGrid::DblClick, this, [this] { guarded([this] { calendergridDblClick(); }); });
    onClick(page->Bfmonth, [this] { BfmonthClick(); });
    onClick(page->Nxmonth, [this] { NxmonthClick(); });
    calendar->installEventFilter(this);  // the layout rule runs when the grid gets its size
    return page;
}

void Tftdwdialy::setUpCalendarPage()
{
    TCalendarPage* page = TabSheet1;
    page->calendergrid->setHeaderTexts(CalendarHeaders);
    if (!reportDate_.isValid())
        return;  // no date yet: the start-up has not run
    page->Monthpl->setText(reportDate_.toString(QStringLiteral("yyyy年MM月dd日")));
    page->Monthpl->adjustSize();
    FillCalendar();
    page->calendergrid->viewport()->update();
}

namespace {

// The grid of a list page: its columns, rows and the design widths of its first columns.
void ShapeListGrid(TStringGrid* grid, int cols, int rows, const QList<int>& widths)
{
    grid->setColCount(cols);
    grid->setRowCount(rows);
    grid->setDefaultRowHeight(60);
    for (int c = 0; c < widths.size(); ++c)
        grid->setColWidths(c, widths[c]);
}

void ShowRegisteredList(TStringGrid* grid, const QStringList& lines)
{
    if (lines.isEmpty())
        return;  // no lines: the grid keeps its rows
    QList<QStringList> rows;
    for (const QString& line : lines)
        rows.append({QString(), line});
    grid->setDataRows(rows);
}

}  // namespace

TListPage* Tftdwdialy::makeJobPage()
{
    auto* page = new TListPage(QStringLiteral("TabSheet4"), QStringLiteral("仕事番号選択"),
                               QStringLiteral("projectGrid"), QStringLiteral("GradBtn4"), PageControl1);
    addPage(page, QStringLiteral("仕事番号"));
    ShapeListGrid(page->grid, 4, 13, {0, 95, 237, 258});
    onClick(page->cancel, [this] { ShowStep(6); });  // GradBtn4Click
    connect(page->grid, &TStringGrid::DblClick, this, [this] { guarded([this] { projectGridDblClick(); }); });
    connect(page->grid, &TStringGrid::HeaderClick, this,
            [this](int c) { guarded([this, c] { projectGridFixedCellClick(c); }); });
    return page;
}

void Tftdwdialy::setUpJobPage()
{
    if (!settingsShown_)
        return;
    TabSheet4->setWindowTitle(settings.Project_Number);
    TabSheet4->grid->setHeaderTexts(ProjectHeaders);
    LoadColumnWidths(*TabSheet4->grid, DataFolder, QStringLiteral("projectGrid"));
}

TListPage* Tftdwdialy::makeKindPage()
{
    auto* page = new TListPage(QStringLiteral("TabSheet5"), QString(), QStringLiteral("StringGrid3"),
                               QStringLiteral("GradBtn2"), PageControl1);
    addPage(page, QStringLiteral("仕事種別"));
    ShapeListGrid(page->grid, 2, 12, {0});
    onClick(page->cancel, [this] { ShowStep(6); });  // GradBtn2Click
    connect(page->grid, &TStringGrid::DblClick, this, [this] { guarded([this] { StringGrid3DblClick(); }); });
    page->grid->installEventFilter(this);
    return page;
}

void Tftdwdialy::setUpKindPage()
{
    if (!settingsShown_)
        return;
    ShowRegisteredList(TabSheet5->grid, registeredKinds_);
    TabSheet5->setWindowTitle(settings.TITLE12);
    TabSheet5->grid->setHeaderTexts(KindHeaders);
    LoadColumnWidths(*TabSheet5->grid, DataFolder, QStringLiteral("StringGrid3"));
}

TListPage* Tftdwdialy::makeContentPage()
{
    auto* page = new TListPage(QStringLiteral("TabSheet6"), QString(), QStringLiteral("StringGrid4"),
                               QStringLiteral("GradBtn5"), PageControl1);
    addPage(page, QStringLiteral("作業内容"));
    ShapeListGrid(page->grid, 2, 12, {0});
    page->grid->setHeaderTexts({QString(), QStringLiteral("作業内容")});
    onClick(page->cancel, [this] { ShowStep(6); });  // GradBtn5Click
    connect(page->grid, &TStringGrid::DblClick, this, [this] { guarded([this] { StringGrid4DblClick(); }); });
    page->grid->installEventFilter(this);
    return page;
}

void Tftdwdialy::setUpContentPage()
{
    if (!settingsShown_)
        return;
    ShowRegisteredList(TabSheet6->grid, registeredContents_);
    TabSheet6->setWindowTitle(settings.TITLE13);
    LoadColumnWidths(*TabSheet6->grid, DataFolder, QStringLiteral("StringGrid4"));
}

void Tftdwdialy::FillCalendar()
{
    TStringGrid* grid = TabSheet1->calendergrid;
    QList<QStringList> rows;
    grid->clearCellTextColours();
    for (int r = 1; r <= 6; ++r) {
        QStringList row{calendarMonth.WeekLabels[r]};
        for (int c = 1; c <= 7; ++c) {
            row.append(calendarMonth.CalendarDays[c][r]);
            const int kind = calendarMonth.CalendarKinds[c][r];
            QColor colour(Qt::black);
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
    grid->setCurrentIndex(grid->model()->index(at.y() - 1, at.x()));
}

void Tftdwdialy::calendergridClick(int col, int row)
{
    const QDate date = CalendarCellDate(calendarMonth, col, row);
    if (!date.isValid()) {
        FillCalendar();  // a cell without a day: the date and its selection stay
        return;
    }
    SetReportDate(date);
}

void Tftdwdialy::calendergridDblClick()
{
    const QPoint at = calendarMonth.selected;
    const int kind = calendarMonth.CalendarKinds[at.x()][at.y()];
    if (kind >= ckDay) {
        TReportPage* page = TabSheet3;
        page->DAYBOX->setText(calendarMonth.CalendarDays[at.x()][at.y()].rightJustified(2, u'0'));
        page->Weekpl->setText(WeekdayName(at.x()));
        const DayKind dayKind = kind == ckHoliday ? DayKind::SundayOrHoliday : DayKind::Weekday;
        for (TDateBox* box : {page->YERBOX, page->MTHBOX, page->DAYBOX})
            box->setDigitColour(DayKindColour(dayKind));
        statusPanels[2]->setText(DayKindStatus(dayKind));
    }
    LoadDayList();
    ShowStep(buttonStyle() ? 6 : 3);
}

void Tftdwdialy::BfmonthClick()
{
    SetReportDate(reportDate().addMonths(-1));  // the last day when the month is shorter
}

void Tftdwdialy::NxmonthClick()
{
    SetReportDate(reportDate().addMonths(1));
}

void Tftdwdialy::EnsureProjectList()
{
    if (projectListLoaded_ || !startUpCompleted_)
        return;
    // Marked only after both queries: a lock held by the office now means another try at
    // the next visit of the job page, not an empty list for the whole run.
    LoadCustomers();
    LoadProjectList();
    projectListLoaded_ = true;
}

void Tftdwdialy::LoadCustomers()
{
    customers = QueryCustomers(data_);
}

void Tftdwdialy::LoadProjectList()
{
    auto jobs = std::make_shared<const JobList>(QueryJobs(data_, customers, settings.Tablet_Opt2));
    if (jobs->size() == 0)
        return;
    TabSheet4->grid->setRowSource(jobs->size(), [jobs](int i, QStringList& cells, QStringList& payload) {
        const JobLine job = jobs->line(i);
        cells = {job.recordRow, job.number, job.customer, job.title};
        payload = {job.orderId};
    });
}

void Tftdwdialy::projectGridDblClick()
{
    TStringGrid* grid = TabSheet4->grid;
    const int r = grid->Row();
    TabSheet3->wdata1->setText(grid->Cells(1, r));
    TabSheet3->projectCompany->setText(grid->Cells(2, r));
    TabSheet3->projectName->setText(grid->Cells(3, r));
    ProjectOrderId = grid->RowData(r).value(0);
    ShowStep(buttonStyle() ? 6 : 4);
}

void Tftdwdialy::projectGridFixedCellClick(int col)
{
    SortGridRows(*TabSheet4->grid, col);
}

namespace {

void FillList(TStringGrid* grid, const QStringList& values)
{
    if (values.isEmpty()) {
        grid->clearDataRows();  // keeps its rows, empty
        return;
    }
    grid->setRowSource(int(values.size()), [values](int i, QStringList& cells, QStringList&) {
        cells = {QString(), values[i]};
    });
}

}  // namespace

void Tftdwdialy::LoadWorkKinds()
{
    const int source = TabSheet8->listoption->ItemIndex();
    if (source == lsRegistered || source < 0)
        return;
    FillList(TabSheet5->grid, QueryWorkKinds(data_, source, userId(), ProjectOrderId));
}

void Tftdwdialy::LoadWorkContents()
{
    const int source = TabSheet8->listoption->ItemIndex();
    if (source == lsRegistered || source < 0)
        return;
    FillList(TabSheet6->grid, QueryWorkContents(data_, source, userId(), ProjectOrderId,
                                                TabSheet3->wdata2->text()));
}

void Tftdwdialy::StringGrid3DblClick()
{
    TStringGrid* grid = TabSheet5->grid;
    TabSheet3->wdata2->setText(grid->Cells(1, grid->Row()));
    // The wizard's next step loads the contents for the new kind; the button style must
    // load them here, or the list would still show the previous kind's.
    if (buttonStyle())
        LoadWorkContents();
    ShowStep(buttonStyle() ? 6 : 5);
}

void Tftdwdialy::StringGrid4DblClick()
{
    TStringGrid* grid = TabSheet6->grid;
    TabSheet3->wdata3->setText(grid->Cells(1, grid->Row()));
    ShowStep(settings.Admin_Opt5 ? 2 : 6);
}

}  // namespace daylo
