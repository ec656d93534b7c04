#include "pickerpages.h"

namespace daylo {

TUserPage::TUserPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet9"));
    header = MakeHeaderStrip(this, QStringLiteral("userHeader"), QStringLiteral("利用者選択"));
    userGrid = new TStringGrid(this);
    userGrid->setObjectName(QStringLiteral("userGrid"));
    userGrid->setColCount(4);
    userGrid->setRowCount(12);
    userGrid->setHeaderHeight(40);
    userGrid->setDefaultRowHeight(80);
    userGrid->setTextPointSize(16);
    const int widths[] = {0, 114, 143, 313};
    for (int c = 0; c < 4; ++c)
        userGrid->setColWidths(c, widths[c]);
}

void TUserPage::resizeEvent(QResizeEvent*)
{
    header->setGeometry(0, 0, width(), 41);
    userGrid->setGeometry(0, 41, width(), height() - 41);
}

TCalendarPage::TCalendarPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
    header = MakeHeaderStrip(this, QStringLiteral("calendarHeader"), QStringLiteral("日付選択"));
    Monthpl = MakeLabel(header, QStringLiteral("Monthpl"), QString(), 19, true, Qt::white);
    Bfmonth = MakeButton(this, QStringLiteral("Bfmonth"), QStringLiteral("◀ 前月"), 150, 44,
                         kBarEnd, kBarEnd, kStepShadow);
    Nxmonth = MakeButton(this, QStringLiteral("Nxmonth"), QStringLiteral("次月 ▶"), 150, 44,
                         kBarEnd, kBarEnd, kStepShadow);
    calendergrid = new TStringGrid(this);
    calendergrid->setObjectName(QStringLiteral("calendergrid"));
    calendergrid->setColCount(8);
    calendergrid->setRowCount(7);
    calendergrid->setFixedColumnVisible(true);
    calendergrid->setAlignmentKeyword(QStringLiteral("DT_CENTER"));
    calendergrid->setTextPointSize(20);
    calendergrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    calendergrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    calendergrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TCalendarPage::resizeEvent(QResizeEvent*)
{
    header->setGeometry(0, 0, width(), 41);
    Monthpl->move(200, (41 - Monthpl->height()) / 2);
    const int bar = 56;
    calendergrid->setGeometry(0, 41, width(), height() - 41 - bar);
    Bfmonth->move(12, height() - bar + 6);
    Nxmonth->move(width() - 12 - Nxmonth->width(), height() - bar + 6);
}

TListPage::TListPage(const QString& pageName, const QString& headerCaption, const QString& gridName,
                     const QString& cancelName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(pageName);
    if (!headerCaption.isEmpty())
        header = MakeHeaderStrip(this, pageName + QStringLiteral("Header"), headerCaption);
    grid = new TStringGrid(this);
    grid->setObjectName(gridName);
    grid->setHeaderHeight(40);
    grid->setDefaultRowHeight(56);
    cancel = MakeButton(this, cancelName, QStringLiteral("キャンセル"), 267, 44, kStepShadow, kBarEnd,
                        kStepShadow);
    cancel->setGradientStyle(gsVertCenter);
}

void TListPage::resizeEvent(QResizeEvent*)
{
    const int top = header ? 41 : 0;
    if (header)
        header->setGeometry(0, 0, width(), 41);
    const int bar = 56;
    grid->setGeometry(0, top, width(), height() - top - bar);
    cancel->move((width() - cancel->width()) / 2, height() - bar + 6);
}

}  // namespace daylo
