#include "entry/keypad.h"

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

QStringList minuteChoices(bool duration)
{
    QStringList out;
    for (int m = 0; m < 60; m += 5)
        out << QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
    if (!duration)
        return out;
    for (int m = 0; m < 60; ++m) {
        if (m >= 10 && m % 5 == 0)
            continue;  // spelled plainly in the first group already
        out << QString::number(m);
    }
    return out;
}

}  // namespace daylo
