/*
 * Builds the pieces of the entry form. TimeSelector is a combo box with no free typing that starts
 * with nothing chosen, has items as tall as a touch target, sizes its popup to the screen and can
 * outline itself while empty. DateBox shows digits in a fixed-size coloured box. placeRow sizes a
 * row of widgets and lays them out left to right; ReportDateRow uses it and lays its amber panel
 * beneath the row. JobField keeps the job number in an editor and the customer and name in two
 * labels beside it, with the order id held apart so job() can return it.
 */
#include "entrypages/entryfields.h"

#include "controls/touchscrollbar.h"
#include "entry/reportdate.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

namespace daylo {

namespace {
using touch::px;

int target()
{
    return px(touch::kTarget);
}

// Drop-down items as tall as any other target.
class TallItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the height is raised to the target; the width stays as the style gives it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(qMax(size.height(), target()));
        return size;
    }
};
}  // namespace

TimeSelector::TimeSelector(const QString& name, const QStringList& choices, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setFont(appFont(24));  // before the items: they are measured once, in this font
    setItemDelegate(new TallItemDelegate(this));
    addItems(choices);
    setEditable(false);  // a choice, no free typing
    view()->setMinimumWidth(px(16));
    view()->setVerticalScrollBar(new TouchScrollBar(Qt::Vertical, view()));
    setFixedHeight(target());
    // Adding items to an empty combo box selects the first one. Setting -1 afterwards makes
    // choice() empty and value() -1 until the worker picks.
    setCurrentIndex(-1);
}

int TimeSelector::preferredWidth() const
{
    // Two digits and the arrow, with room for a thumb beside them.
    return QFontMetrics(font()).horizontalAdvance(QStringLiteral("00")) + px(11);
}

void TimeSelector::showPopup()
{
    // The list stays on the screen: as many items as fit, the rest scrolled to.
    const QRect screen = this->screen()->availableGeometry();
    // For example, with 1000 px available and a target of 60, (1000 − 120) / 60 is 14, which is
    // capped at 12. With 300 px the result is 3. The count stays between 3 and 12.
    setMaxVisibleItems(qBound(3, (screen.height() - 2 * target()) / target(), 12));
    QComboBox::showPopup();
}

void TimeSelector::setOutlinedWhenEmpty(bool outlined)
{
    outlineWhenEmpty_ = outlined;
    update();
}

void TimeSelector::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    // The outline is drawn after the base paint, so it sits on top, and only while the flag is set
    // and nothing is chosen.
    if (!outlined())
        return;
    QPainter p(this);
    const int pen = qMax(2, px(0.6));
    p.setPen(QPen(kMissingTimeColour, pen));
    p.setBrush(Qt::NoBrush);
    // The rectangle is inset by half the pen, so the whole stroke falls inside the widget.
    p.drawRect(QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0));
}

void TimeSelector::selectText(const QString& text)
{
    // When no item matches, findText gives -1, which clears the choice.
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

DateBox::DateBox(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFont(appFont(32, true));
    // The width fits two digits plus a margin; ReportDateRow::show widens the year box to four
    // digits for a Gregorian year.
    setFixedSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral("88")) + px(4), px(8.5));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kDateBoxColour);
    pal.setColor(QPalette::WindowText, QColor(0, 255, 255));
    setPalette(pal);
}

void DateBox::setDigitColour(const QColor& c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

int placeRow(const QList<QWidget*>& row, int x, int y, int height)
{
    for (QWidget* w : row) {
        // Selectors take their preferred width and plain labels shrink to their text, while date
        // boxes keep their fixed size. Each widget is centred on the row's height. The gap is
        // added after every widget, the last included, so the x returned lies one gap beyond the
        // last widget.
        if (auto* selector = qobject_cast<TimeSelector*>(w))
            selector->setFixedWidth(selector->preferredWidth());
        else if (auto* label = qobject_cast<QLabel*>(w); label && !qobject_cast<DateBox*>(w))
            label->adjustSize();
        w->move(x, y + (height - w->height()) / 2);
        x += w->width() + px(1.2);
    }
    return x;
}

QLabel* makeUnitLabel(QWidget* parent, const QString& name, const TranslatedText& text)
{
    return makeLabel(parent, name, text, 27, true, kLabelText);
}

ReportDateRow::ReportDateRow(QWidget* form)
{
    panel_ = new QWidget(form);
    panel_->setObjectName(QStringLiteral("datePanel"));
    panel_->setAutoFillBackground(true);
    QPalette amber = panel_->palette();
    amber.setColor(QPalette::Window, kOtherDayColour);
    panel_->setPalette(amber);
    panel_->hide();
    era_ = makeLabel(form, QStringLiteral("eraLabel"), QString(), 30, true, kLabelText);
    year_ = new DateBox(QStringLiteral("yearBox"), form);
    month_ = new DateBox(QStringLiteral("monthBox"), form);
    day_ = new DateBox(QStringLiteral("dayBox"), form);
    weekday_ = makeLabel(form, QStringLiteral("weekdayLabel"), QString(), 30, true, kLabelText);
    // The order of this list is the order placeRow lays the widgets out, left to right.
    row_ = {era_,
            year_,
            makeUnitLabel(form, QStringLiteral("unit_年"), [] { return QCoreApplication::translate("daylo::EntryForm", "年"); }),
            month_,
            makeUnitLabel(form, QStringLiteral("unit_月"), [] { return QCoreApplication::translate("daylo::EntryForm", "月"); }),
            day_,
            makeUnitLabel(form, QStringLiteral("unit_日"), [] { return QCoreApplication::translate("daylo::EntryForm", "日"); }),
            makeUnitLabel(form, QStringLiteral("unit_open"), [] { return QStringLiteral("("); }),
            weekday_,
            makeUnitLabel(form, QStringLiteral("unit_close"), [] { return QStringLiteral(")"); })};
}

void ReportDateRow::show(const QDate& date, bool era, const QColor& digits, bool otherDay)
{
    const EraDate japanese = japaneseEra(date);
    // Without the era, its label is hidden and emptied, and the year box is widened to four
    // digits.
    era_->setVisible(era);
    era_->setText(era ? japanese.era : QString());
    year_->setFixedWidth(QFontMetrics(year_->font()).horizontalAdvance(era ? QStringLiteral("88") : QStringLiteral("8888")) +
                         px(4));
    year_->setText(era ? japanese.year : date.toString(QStringLiteral("yyyy")));
    month_->setText(date.toString(QStringLiteral("MM")));
    day_->setText(date.toString(QStringLiteral("dd")));
    weekday_->setText(weekdayCharacter(date));
    for (DateBox* box : {year_, month_, day_})
        box->setDigitColour(digits);
    panel_->setVisible(otherDay);
}

int ReportDateRow::place(int x, int y)
{
    const int end = placeRow(row_, x, y, year_->height());
    // The panel starts one px unit left of the row and half a unit above it, and reaches the
    // returned end. lower() puts it beneath the row's widgets, which share its parent form.
    panel_->setGeometry(x - px(1), y - px(0.5), end - x + px(1), year_->height() + px(1));
    panel_->lower();
    return end;
}

JobField::JobField(QWidget* form)
{
    edit_ = new QLineEdit(form);
    edit_->setObjectName(QStringLiteral("jobEdit"));
    edit_->setFont(appFont(24));
    info_ = new QWidget(form);
    info_->setObjectName(QStringLiteral("jobInfo"));
    info_->setAutoFillBackground(true);
    QPalette info = info_->palette();
    info.setColor(QPalette::Window, kJobInfoColour);
    info_->setPalette(info);
    customer_ = makeLabel(info_, QStringLiteral("jobCustomer"), QString(), 18, false, Qt::black);
    name_ = makeLabel(info_, QStringLiteral("jobName"), QString(), 18, false, Qt::black);
}

void JobField::set(const JobLine& job)
{
    edit_->setText(job.number);
    customer_->setText(job.customer);
    name_->setText(job.title);
    // The order id is kept but not shown; job() hands it back.
    orderId_ = job.orderId;
}

JobLine JobField::job() const
{
    JobLine line;
    // The number is read back from the editor, so it can differ from what was set; the customer,
    // title and order id are those of the last set().
    line.number = edit_->text();
    line.customer = customer_->text();
    line.title = name_->text();
    line.orderId = orderId_;
    return line;
}

int JobField::preferredHeight() const
{
    // Two lines of the label font plus spacing, and never less than a touch target.
    return qMax(target(), 2 * QFontMetrics(customer_->font()).height() + px(1.5));
}

void JobField::place(const QRect& area, int numberWidth)
{
    // The number's editor is one target high and centred in the area. The info box takes the rest
    // after a px(1.5) gap, and its two labels split its height, less the insets.
    edit_->setGeometry(area.x(), area.y() + (area.height() - target()) / 2, numberWidth, target());
    info_->setGeometry(area.x() + numberWidth + px(1.5), area.y(), area.width() - numberWidth - px(1.5), area.height());
    const int inset = px(1);
    const int line = (area.height() - 2 * inset) / 2;
    customer_->setGeometry(inset, inset, info_->width() - 2 * inset, line);
    name_->setGeometry(inset, inset + line, info_->width() - 2 * inset, line);
}

}  // namespace daylo
