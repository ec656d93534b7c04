#include "pickerpages.h"

namespace daylo {

UserPage::UserPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("userPage"));
    header = makeHeaderStrip(this, QStringLiteral("userHeader"), QStringLiteral("利用者選択"));
    userGrid = new TextGrid(this);
    userGrid->setObjectName(QStringLiteral("userGrid"));
    userGrid->setColumnCount(4);
    userGrid->setRowCount(12);
    userGrid->setHeaderHeight(40);
    userGrid->setDefaultRowHeight(80);
    userGrid->setTextPointSize(16);
    const int widths[] = {0, 114, 143, 313};
    for (int c = 0; c < 4; ++c)
        userGrid->setColWidth(c, widths[c]);
}

void UserPage::resizeEvent(QResizeEvent*)
{
    header->setGeometry(0, 0, width(), 41);
    userGrid->setGeometry(0, 41, width(), height() - 41);
}

CalendarPage::CalendarPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("calendarPage"));
    header = makeHeaderStrip(this, QStringLiteral("calendarHeader"), QStringLiteral("日付選択"));
    monthLabel = makeLabel(header, QStringLiteral("monthLabel"), QString(), 19, true, Qt::white);
    previousMonthButton = makeButton(this, QStringLiteral("previousMonthButton"), QStringLiteral("◀ 前月"), 150, 44,
                         kBarEnd, kBarEnd, kStepShadow);
    nextMonthButton = makeButton(this, QStringLiteral("nextMonthButton"), QStringLiteral("次月 ▶"), 150, 44,
                         kBarEnd, kBarEnd, kStepShadow);
    calendarGrid = new TextGrid(this);
    calendarGrid->setObjectName(QStringLiteral("calendarGrid"));
    calendarGrid->setColumnCount(8);
    calendarGrid->setRowCount(7);
    calendarGrid->setFixedColumnVisible(true);
    calendarGrid->setAlignmentKeyword(QStringLiteral("DT_CENTER"));
    calendarGrid->setTextPointSize(20);
    calendarGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    calendarGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    calendarGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CalendarPage::resizeEvent(QResizeEvent*)
{
    header->setGeometry(0, 0, width(), 41);
    monthLabel->move(200, (41 - monthLabel->height()) / 2);
    const int bar = 56;
    calendarGrid->setGeometry(0, 41, width(), height() - 41 - bar);
    previousMonthButton->move(12, height() - bar + 6);
    nextMonthButton->move(width() - 12 - nextMonthButton->width(), height() - bar + 6);
}

ListPage::ListPage(const QString& pageName, const QString& headerCaption, const QString& gridName,
                     const QString& cancelName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(pageName);
    if (!headerCaption.isEmpty())
        header = makeHeaderStrip(this, pageName + QStringLiteral("Header"), headerCaption);
    grid = new TextGrid(this);
    grid->setObjectName(gridName);
    grid->setHeaderHeight(40);
    grid->setDefaultRowHeight(56);
    cancel = makeButton(this, cancelName, QStringLiteral("キャンセル"), 267, 44, kStepShadow, kBarEnd,
                        kStepShadow);
    cancel->setGradientStyle(GradientStyle::VerticalCenter);
}

void ListPage::resizeEvent(QResizeEvent*)
{
    const int top = header ? 41 : 0;
    if (header)
        header->setGeometry(0, 0, width(), 41);
    const int bar = 56;
    grid->setGeometry(0, top, width(), height() - top - bar);
    cancel->move((width() - cancel->width()) / 2, height() - bar + 6);
}

}  // namespace daylo
