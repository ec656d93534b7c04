#include "entry/keypad.h"

#include <QCoreApplication>

namespace daylo {

QString keypadMinuteText(int tens, int ones)
{
    if (tens != 0)
        return QString::number(tens * 10 + ones);
    return u'0' + QString::number(ones);
}

QStringList hourChoices(bool duration)
{
    QStringList out;
    for (int h = duration ? 1 : 0; h <= 23; ++h)
        out << QString::number(h);
    return out;
}

QString minuteChoiceText(int minutes)
{
    return QStringLiteral("%1").arg(minutes, 2, 10, QChar(u'0'));
}

QStringList minuteChoices(bool duration)
{
    // Start and end in fives; a duration to the minute, as the keypad keys it. Each minute
    // once, in two digits, so the list reads in order.
    QStringList out;
    for (int m = 0; m < 60; m += duration ? 1 : 5)
        out << minuteChoiceText(m);
    return out;
}

QString keyedDurationText(int startHour, int startMinute, int endHour, int endMinute)
{
    if (startHour < 0 || startMinute < 0 || endHour < 0 || endMinute < 0)
        return {};
    int minutes = (endHour * 60 + endMinute) - (startHour * 60 + startMinute);
    if (minutes < 0)
        minutes += 24 * 60;  // runs past midnight
    return QCoreApplication::translate("Keypad", "＝ %1時間%2分").arg(minutes / 60).arg(minutes % 60);
}

}  // namespace daylo
