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

}  // namespace daylo
