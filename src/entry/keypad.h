#pragma once
// The time keypad's texts and the choices of the time selectors.

#include <QStringList>

namespace daylo {

// The minutes read-out: "30", "47", or "0" and the ones digit below ten ("07", "00").
QString keypadMinuteText(int tens, int ones);

// Choices of the selectors: hours "0".."23" (start/end), "1".."23" (duration); minutes
// "00", "05", .. "55" (start/end); the duration minutes "00".."55" in fives and then every
// other minute spelled plainly, so each minute 0..59 has a choice spelled as its number.
QStringList hourChoices(bool duration);
QStringList minuteChoices(bool duration);

}  // namespace daylo
