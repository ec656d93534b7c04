#pragma once
// The time keypad's texts and the choices of the time selectors.

#include <QStringList>

namespace daylo {

// The minutes read-out: "30", "47", or "0" and the ones digit below ten ("07", "00").
QString keypadMinuteText(int tens, int ones);

// Choices of the selectors: hours "0".."23" (start/end), "1".."23" (duration); minutes
// "00", "05", .. "55" (start/end), every minute "00".."59" (duration).
QStringList hourChoices(bool duration);
QStringList minuteChoices(bool duration);
// The choice of a minute as the selectors spell it ("07").
QString minuteChoiceText(int minutes);
// "＝ 4時間15分": the time from a keyed start to a keyed end (past midnight when the end
// comes first); empty while either is not keyed whole (a value below 0).
QString keyedDurationText(int startHour, int startMinute, int endHour, int endMinute);

}  // namespace daylo
