#pragma once
// Colour values as the controls store them (0x00BBGGRR; a top byte of 0xFF names a system
// colour by index) and the rounding multiply-divide their geometry is computed with.

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace daylo {

using TColor = std::uint32_t;

inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clBtnHighlight = 0xFF000014;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clGray = 0x00808080;

// The colour a stored value stands for: plain values byte by byte, system colours from
// `palette` (the application's when none is given).
QColor ToQColor(TColor value, const QPalette& palette);
QColor ToQColor(TColor value);

// A plain value from its red, green and blue bytes.
constexpr TColor RGBValue(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int RedOf(TColor c) { return int(c & 0xFF); }
constexpr int GreenOf(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return int((c >> 16) & 0xFF); }

// a * b / c in 64 bits, rounded to the nearest integer with halves away from zero;
// a divisor of 0 gives -1.
int MulDiv(int a, int b, int c);

}  // namespace daylo
