/*
 * A two-sided time keypad that keys a start and an end. showTimes loads both times and picks the
 * side to key. Each hour or minute key writes into times_[side_], redraws through showState and
 * emits timesKeyed with both times, so the caller sees every key as it is pressed. A minute keyed
 * on the start moves keying to the end. A minute keyed on the end while both times are whole also
 * emits timesConfirmed, as the confirm button does. resizeEvent stacks the side buttons, the hour
 * and minute blocks and the confirm button into a pad centred under the header.
 */
#include "entrypages/startendpage.h"

#include "entry/keypad.h"

namespace daylo {

namespace {

// An unkeyed part (-1) shows as "--", so {9, -1} reads "9:--".
QString timeText(KeyedTime t)
{
    const QString hour = t.hour < 0 ? QStringLiteral("--") : QString::number(t.hour);
    const QString minute = t.minute < 0 ? QStringLiteral("--") : minuteChoiceText(t.minute);
    return hour + u':' + minute;
}
}  // namespace

StartEndPage::StartEndPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("startEndPage"));
    header_ = makeHeaderStrip(this, QStringLiteral("startEndHeader"), [] { return tr("作業時間選択"); });
    pad_ = new QWidget(this);
    pad_->setObjectName(QStringLiteral("startEndPad"));
    // Side 0 is the start and side 1 the end; the index is captured for chooseSide.
    for (int side = 0; side < 2; ++side) {
        GradientButton* b = makeButton(pad_, side == 0 ? QStringLiteral("startSideButton") : QStringLiteral("endSideButton"),
                                       QString(), touch::px(45), keyHeight(), kBarEnd, kBarEnd, kStepShadow);
        b->setFont(appFont(27, true));
        connect(b, &GradientButton::clicked, this, [this, side] { chooseSide(side); });
        sideButtons_[side] = b;
    }
    const auto title = [this](const QString& name, const TranslatedText& text) {
        return makeLabel(pad_, name, text, 24, true, kLabelText);
    };
    hourBlock_.title = title(QStringLiteral("startEndHoursLabel"), [] { return tr("時"); });
    minuteBlock_.title = title(QStringLiteral("startEndMinutesLabel"), [] { return tr("分"); });
    // Each key passes its own label through toInt, so the value keyed is the number the label
    // reads.
    for (const QString& h : hourChoices(false)) {
        GradientButton* key = makeKey(pad_, QStringLiteral("startEndHourKey") + h, h);
        connect(key, &GradientButton::clicked, this, [this, h] { pickHour(h.toInt()); });
        hourBlock_.keys.append(key);
    }
    for (const QString& m : minuteChoices(false)) {
        GradientButton* key = makeKey(pad_, QStringLiteral("startEndMinuteKey") + m, m);
        connect(key, &GradientButton::clicked, this, [this, m] { pickMinute(m.toInt()); });
        minuteBlock_.keys.append(key);
    }
    // In the header, at its right: the time from the start to the end once both are keyed.
    duration_ = makeLabel(header_, QStringLiteral("startEndDuration"), QString(), 24, true, Qt::white);
    duration_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    confirmButton_ = makeButton(pad_, QStringLiteral("startEndConfirmButton"), [] { return tr("確　認"); }, touch::px(60),
                                keyHeight(), kTeal, kTeal, kTeal);
    confirmButton_->setFont(appFont(27, true));
    connect(confirmButton_, &GradientButton::clicked, this, &StartEndPage::timesConfirmed);
    // Captions are built with tr inside showState, so a language change redraws them.
    whenLanguageChanges(this, [this] { showState(); });
    relayoutOnLanguageChange(this);
}

void StartEndPage::showTimes(KeyedTime start, KeyedTime end)
{
    times_[0] = start;
    times_[1] = end;
    // The end is keyed first only when the start has both parts: a start of {8, -1} keeps side 0.
    side_ = start.hour >= 0 && start.minute >= 0 ? 1 : 0;
    showState();
}

void StartEndPage::chooseSide(int side)
{
    side_ = side;
    showState();
}

void StartEndPage::pickHour(int hour)
{
    // An hour alone never moves keying to the other side.
    times_[side_].hour = hour;
    showState();
    emit timesKeyed(times_[0], times_[1]);
}

void StartEndPage::pickMinute(int minute)
{
    // The side is noted before the move below, so the confirm test checks where this minute went.
    // With a whole start, a start minute moves side_ to 1 but does not confirm.
    const int keyed = side_;
    times_[side_].minute = minute;
    // A start keyed whole moves on to the end: a whole entry is four keys.
    if (side_ == 0 && times_[0].hour >= 0)
        side_ = 1;
    showState();
    emit timesKeyed(times_[0], times_[1]);
    // The end's minute completes the times: back to the report without 確認.
    const auto whole = [](KeyedTime t) { return t.hour >= 0 && t.minute >= 0; };
    // For example, start 8:00, then end hour 17, then end minute 30 keyed on side 1 confirms. An
    // end minute keyed while the start's hour is -1 does not.
    if (keyed == 1 && whole(times_[0]) && whole(times_[1]))
        emit timesConfirmed();
}

void StartEndPage::showState()
{
    for (int side = 0; side < 2; ++side) {
        GradientButton* b = sideButtons_[side];
        b->setCaption((side == 0 ? tr("開始") : tr("終了")) + QStringLiteral("  ") + timeText(times_[side]));
        showChosen(*b, side == side_);
    }
    duration_->setText(keyedDurationText(times_[0].hour, times_[0].minute, times_[1].hour, times_[1].minute));
    const KeyedTime keyed = times_[side_];
    markKey(hourBlock_.keys, keyed.hour);
    // The marked minute key is the one at index minute/5: 35 marks index 7. An unkeyed minute
    // passes -1.
    markKey(minuteBlock_.keys, keyed.minute < 0 ? -1 : keyed.minute / 5);
}

void StartEndPage::resizeEvent(QResizeEvent*)
{
    const int headerHeight = headerStripHeight();
    header_->setGeometry(0, 0, width(), headerHeight);
    // The duration label covers the header's right half and ends px(2.5) short of its right edge.
    duration_->setGeometry(width() / 2, 0, width() / 2 - touch::px(2.5), headerHeight);
    const int gap = touch::px(touch::kGap), margin = touch::px(2.5);
    // Twelve keys to a row where they fit, else eight hours and six minutes.
    hourBlock_.columns = minuteBlock_.columns = 12;
    if (hourBlock_.size().width() > width() - 2 * margin) {
        hourBlock_.columns = 8;
        minuteBlock_.columns = 6;
    }
    const int padWidth = qMax(hourBlock_.size().width(), minuteBlock_.size().width());
    // The pad is as wide as the wider block, and the two side buttons split it with px(6) between
    // them.
    const int sideWidth = (padWidth - touch::px(6)) / 2;
    sideButtons_[0]->setGeometry(0, 0, sideWidth, keyHeight());
    sideButtons_[1]->setGeometry(padWidth - sideWidth, 0, sideWidth, keyHeight());
    // From the top: side buttons, two gaps, hours, two gaps, minutes, three gaps, then the confirm
    // button.
    int y = keyHeight() + 2 * gap;
    hourBlock_.place({0, y});
    y += hourBlock_.size().height() + 2 * gap;
    minuteBlock_.place({0, y});
    y += minuteBlock_.size().height() + 3 * gap;
    confirmButton_->setGeometry(0, y, padWidth, keyHeight());
    pad_->resize(padWidth, y + keyHeight());
    // The pad is centred in the space below the header, but never nearer than the margin to the
    // left edge or to the header.
    pad_->move(qMax(margin, (width() - pad_->width()) / 2),
               headerHeight + qMax(margin, (height() - headerHeight - pad_->height()) / 2));
}

}  // namespace daylo
