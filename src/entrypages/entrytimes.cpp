/*
 * Builds and places the entry form's time inputs. One panel holds the start and end hour and
 * minute selectors with the keys button, a second holds the duration's hours and minutes, and the
 * keyed-duration label sits on the form outside both panels. showMode shows one panel or the other
 * and keeps the label hidden in duration mode. Any selector's index change is passed on as
 * changed, the duration selectors' also as durationChanged, and the button's click as
 * keysRequested. The setters, clear and fillInput work through the selectors' texts, while place
 * sets the geometry and returns the y where the form's next row starts.
 */
#include "entrypages/entrytimes.h"

#include "entry/keypad.h"

#include <QCoreApplication>

namespace daylo {

namespace {
using touch::px;

int target()
{
    return px(touch::kTarget);
}
int gap()
{
    return px(touch::kGap);
}
}  // namespace

EntryTimes::EntryTimes(QWidget* form) : QObject(form)
{
    startEndPanel_ = new QWidget(form);
    startEndPanel_->setObjectName(QStringLiteral("startEndPanel"));
    startHour_ = new TimeSelector(QStringLiteral("startHour"), hourChoices(false), startEndPanel_);
    startMinute_ = new TimeSelector(QStringLiteral("startMinute"), minuteChoices(false), startEndPanel_);
    endHour_ = new TimeSelector(QStringLiteral("endHour"), hourChoices(false), startEndPanel_);
    endMinute_ = new TimeSelector(QStringLiteral("endMinute"), minuteChoices(false), startEndPanel_);
    durationPanel_ = new QWidget(form);
    durationPanel_->setObjectName(QStringLiteral("durationPanel"));
    durationHours_ = new TimeSelector(QStringLiteral("durationHours"), hourChoices(true), durationPanel_);
    durationMinutes_ = new TimeSelector(QStringLiteral("durationMinutes"), minuteChoices(true), durationPanel_);
    // The texts are translated in the daylo::EntryForm context, not this class's, and are handed
    // over as callables rather than as fixed strings.
    keysButton_ = makeButton(startEndPanel_, QStringLiteral("timeKeysButton"), [] { return QCoreApplication::translate("daylo::EntryForm", "キー"); }, px(22),
                             target(), kBarEnd, kBarEnd, kStepShadow);
    keyedDuration_ = makeLabel(form, QStringLiteral("keyedDuration"), QString(), 19, true, kLabelText);
    keyedDuration_->hide();  // until a start and an end are chosen
    // Only the start and end selectors get the empty outline; the duration selectors do not.
    for (TimeSelector* s : {startHour_, startMinute_, endHour_, endMinute_})
        s->setOutlinedWhenEmpty(true);
    // The list order is the left-to-right order that place hands to placeRow: hour, colon, minute,
    // tilde, hour, colon, minute.
    startEndRow_ = {startHour_,
                    makeUnitLabel(startEndPanel_, QStringLiteral("timeColon1"), [] { return QStringLiteral(":"); }),
                    startMinute_,
                    makeUnitLabel(startEndPanel_, QStringLiteral("timeTilde"), [] { return QCoreApplication::translate("daylo::EntryForm", "～"); }),
                    endHour_,
                    makeUnitLabel(startEndPanel_, QStringLiteral("timeColon2"), [] { return QStringLiteral(":"); }),
                    endMinute_};
    durationRow_ = {makeUnitLabel(durationPanel_, QStringLiteral("hourTitle"), [] { return QCoreApplication::translate("daylo::EntryForm", "所要時間"); }),
                    durationHours_,
                    makeUnitLabel(durationPanel_, QStringLiteral("hourUnit"), [] { return QCoreApplication::translate("daylo::EntryForm", "時間"); }),
                    durationMinutes_,
                    makeUnitLabel(durationPanel_, QStringLiteral("minuteUnit"), [] { return QCoreApplication::translate("daylo::EntryForm", "分"); })};
    // durationChanged is connected before changed, so for a duration selector durationChanged is
    // emitted first.
    for (TimeSelector* s : {durationHours_, durationMinutes_})
        connect(s, &QComboBox::currentIndexChanged, this, &EntryTimes::durationChanged);
    for (TimeSelector* s : {durationHours_, durationMinutes_, startHour_, startMinute_, endHour_, endMinute_})
        connect(s, &QComboBox::currentIndexChanged, this, &EntryTimes::changed);
    connect(keysButton_, &GradientButton::clicked, this, &EntryTimes::keysRequested);
}

void EntryTimes::showMode(bool durationEntry)
{
    durationMode_ = durationEntry;
    durationPanel_->setVisible(durationEntry);
    startEndPanel_->setVisible(!durationEntry);
    // The label shows only in start and end mode, and only once showKeyedDuration has given it
    // text.
    keyedDuration_->setVisible(!durationEntry && !keyedDuration_->text().isEmpty());
}

void EntryTimes::setStartEnd(int startHour, int startMinute, int endHour, int endMinute)
{
    const auto choose = [](TimeSelector* s, int value, const QString& text) {
        // A negative value clears the selector. Otherwise the item is chosen by its text: hours as
        // plain numbers, so 8 selects "8", and minutes through minuteChoiceText.
        if (value < 0)
            s->clearSelection();
        else
            s->selectText(text);
    };
    choose(startHour_, startHour, QString::number(startHour));
    choose(startMinute_, startMinute, minuteChoiceText(startMinute));
    choose(endHour_, endHour, QString::number(endHour));
    choose(endMinute_, endMinute, minuteChoiceText(endMinute));
}

std::pair<KeyedTime, KeyedTime> EntryTimes::startEnd() const
{
    return {{startHour_->value(), startMinute_->value()}, {endHour_->value(), endMinute_->value()}};
}

void EntryTimes::selectStart(const QString& hour, const QString& minute)
{
    startHour_->selectText(hour);
    startMinute_->selectText(minute);
}

void EntryTimes::setDuration(int hours, int minutes)
{
    // If either part is negative, both selectors are cleared, so a duration is never left half
    // set.
    if (hours < 0 || minutes < 0) {
        durationHours_->clearSelection();
        durationMinutes_->clearSelection();
        return;
    }
    durationHours_->selectText(QString::number(hours));
    durationMinutes_->selectText(minuteChoiceText(minutes));
}

void EntryTimes::clear()
{
    for (TimeSelector* s : {durationHours_, durationMinutes_, startHour_, startMinute_, endHour_, endMinute_})
        s->clearSelection();
}

void EntryTimes::fillInput(EntryInput& in) const
{
    // These are the selectors' choice texts, whereas startEnd and duration read value().
    in.startHour = startHour_->choice();
    in.startMinute = startMinute_->choice();
    in.endHour = endHour_->choice();
    in.endMinute = endMinute_->choice();
    in.durationHours = durationHours_->choice();
    in.durationMinutes = durationMinutes_->choice();
}

void EntryTimes::showPseudoStart(const QString& hour)
{
    // Start and end get the same hour and both minutes "00", so "9" shows as 9:00～9:00.
    for (TimeSelector* s : {startHour_, endHour_})
        s->selectText(hour);
    for (TimeSelector* minute : {startMinute_, endMinute_})
        minute->selectText(QStringLiteral("00"));
}

bool EntryTimes::showKeyedDuration()
{
    const auto [start, end] = startEnd();
    const QString text = keyedDurationText(start.hour, start.minute, end.hour, end.minute);
    // When the text is unchanged it returns false and leaves the label's visibility as it was.
    if (text == keyedDuration_->text())
        return false;
    keyedDuration_->setText(text);
    // The label stays hidden in duration mode even when it has text, and an empty text always
    // hides it.
    keyedDuration_->setVisible(!text.isEmpty() && !durationMode_);
    return true;
}

int EntryTimes::place(int left, int right, int y, const QRect& date)
{
    // The button's width is its caption's width plus px(3), but never less than the touch target.
    keysButton_->setFixedWidth(
        qMax(target(), QFontMetrics(keysButton_->font()).horizontalAdvance(keysButton_->caption()) + px(3)));
    // The keys' button and the keyed duration follow the selectors; the duration goes after
    // the date where the row has no room for it, and on a line of its own last.
    int x = placeRow(startEndRow_, 0, 0, target()), timeLine = 0;
    // Positions inside the panel count from 0. If the button does not fit after the selectors
    // within right - left, it wraps to the panel's second line at x 0.
    if (x + gap() + keysButton_->width() > right - left) {
        x = 0;
        ++timeLine;
    }
    keysButton_->move(x == 0 ? 0 : x + gap(), timeLine * (target() + gap()));
    x = keysButton_->geometry().right() + 1;
    keyedDuration_->adjustSize();
    // The label sits on the form, not in the panel, so its x adds left. afterDate is the first x
    // past the date row.
    const int afterTime = left + x + gap(), afterDate = date.right() + 1 + gap();
    const int lineY = (target() - keyedDuration_->height()) / 2;
    // The label goes after the button on the button's line if it fits there, otherwise after the
    // date, centred on the date row, and otherwise on a line of its own below at left.
    if (afterTime + keyedDuration_->width() <= right) {
        keyedDuration_->move(afterTime, y + timeLine * (target() + gap()) + lineY);
    } else if (afterDate + keyedDuration_->width() <= right) {
        keyedDuration_->move(afterDate, date.y() + (date.height() - keyedDuration_->height()) / 2);
    } else {
        ++timeLine;
        keyedDuration_->move(left, y + timeLine * (target() + gap()) + lineY);
    }
    // The panel is as wide as the selectors' row or the button's line, whichever is wider.
    const int panelWidth = qMax(x, placeRow(startEndRow_, 0, 0, target()));
    // Only a duration on a line of its own takes a line; the button's takes one in the panel.
    const int buttonLines = keysButton_->y() > 0 ? 1 : 0;
    const int startEndHeight = (buttonLines + 1) * target() + buttonLines * gap();
    // A line of its own is given back when the label is hidden, so no empty line is reserved.
    if (timeLine > buttonLines && keyedDuration_->isHidden())
        timeLine = buttonLines;
    startEndPanel_->resize(panelWidth, startEndHeight);
    durationPanel_->resize(placeRow(durationRow_, 0, 0, target()), target());
    // Both panels share one place, and showMode decides which of them is seen.
    startEndPanel_->move(left, y);
    durationPanel_->move(left, y);
    // Duration mode takes one target line. Otherwise it takes timeLine + 1 lines with gaps
    // between, e.g. timeLine 1 gives 2 * target + gap, and the trailing gap is added in both
    // cases.
    return y + (startEndPanel_->isHidden() ? target() : (timeLine + 1) * target() + timeLine * gap()) + gap();
}

}  // namespace daylo
