#pragma once
// Colour values as the controls store them (0x00BBGGRR; a top byte of 0xFF names a system
// colour by index) and the rounding multiply-divide their geometry is computed with.

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace daylo {

using BgrColor = std::uint32_t;

inline constexpr BgrColor kSystemButtonFace = 0xFF00000F;
inline constexpr BgrColor kSystemButtonShadow = 0xFF000010;
inline constexpr BgrColor kSystemButtonHighlight = 0xFF000014;
inline constexpr BgrColor kWhite = 0x00FFFFFF;
inline constexpr BgrColor kBlack = 0x00000000;
inline constexpr BgrColor kGray = 0x00808080;
inline constexpr BgrColor kNavy = 0x00800000;  // RGB (0, 0, 128)
inline constexpr BgrColor kAqua = 0x00FFFF00;  // RGB (0, 255, 255)
inline constexpr BgrColor kTeal = 0x00808000;  // RGB (0, 128, 128)

// The colour a stored value stands for: plain values byte by byte, system colours from
// `palette` (the application's when none is given).
QColor toQColor(BgrColor value, const QPalette& palette);
QColor toQColor(BgrColor value);

// A plain value from its red, green and blue bytes.
constexpr BgrColor bgrValue(int r, int g, int b)
{
    return BgrColor(r & 0xFF) | (BgrColor(g & 0xFF) << 8) | (BgrColor(b & 0xFF) << 16);
}
constexpr int redOf(BgrColor c) { return int(c & 0xFF); }
constexpr int greenOf(BgrColor c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(BgrColor c) { return int((c >> 16) & 0xFF); }

// a * b / c in 64 bits, rounded to the nearest integer with halves away from zero;
// a divisor of 0 gives -1.
int mulDiv(int a, int b, int c);

}  // namespace daylo
