#include "controls/colors.h"

#include <QGuiApplication>

#include <cstdlib>

namespace daylo {
namespace {

// Windows system colour indexes mapped to the nearest palette role.
QPalette::ColorRole roleOf(int index)
{
    switch (index) {
    case 5:  // window
        return QPalette::Base;
    case 7:   // menu text
    case 8:   // window text
    case 9:   // caption text
        return QPalette::WindowText;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:  // button face
        return QPalette::Button;
    case 16:  // button shadow
        return QPalette::Dark;
    case 17:  // grey text
        return QPalette::PlaceholderText;
    case 18:
        return QPalette::ButtonText;
    case 20:  // button highlight
        return QPalette::Light;
    case 21:  // dark 3-D shadow
        return QPalette::Shadow;
    case 22:  // 3-D light
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

}  // namespace

QColor toQColor(BgrColor value, const QPalette& palette)
{
    if ((value >> 24) == 0xFF)
        return QColor::fromRgb(palette.color(QPalette::Active, roleOf(int(value & 0xFF))).rgb());
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

QColor toQColor(BgrColor value)
{
    return toQColor(value, QGuiApplication::palette());
}

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    long long quotient = product / c;
    const long long remainder = product % c;
    // Round halves away from zero: compare twice the remainder with the divisor.
    if (std::llabs(remainder) * 2 >= std::llabs(static_cast<long long>(c)))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(quotient);
}

}  // namespace daylo
