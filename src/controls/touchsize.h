#pragma once
// Sizes a finger needs, in millimetres of the screen the program is on, and the same sizes
// in the logical pixels widgets are laid out in.
//
// The screen's physical density comes from the platform; a density it does not report, or
// reports beyond belief, counts as the coarsest one laid out for (6 pixels per millimetre,
// a 10.1-inch 1920 x 1200 tablet at 150 % scaling), and so does any coarser screen: a
// desktop monitor then shows everything larger than asked, never smaller.

namespace daylo::touch {

// The smallest target a gloved finger hits (every button, field, list row and selector).
inline constexpr double kTarget = 9.5;
// The keys pressed most and hardest: register, the keypads and confirm.
inline constexpr double kKey = 12.0;
// Between two targets side by side.
inline constexpr double kGap = 2.0;
// The smallest text read while entering (a character's height, as fonts are sized here).
inline constexpr double kText = 3.0;
// The density the window's designed pixel sizes were drawn for.
inline constexpr double kDesignPixelsPerMm = 6.0;

// Logical pixels per millimetre of the primary screen, or the override.
double pixelsPerMm();
// `millimetres` in logical pixels, rounded up so a size never falls short.
int px(double millimetres);
// A designed size (a font's pixel height, a gap) at this screen's density.
int scaled(int designPixels);
// A font's pixel height for a designed one: scaled, and never below kText.
int textPixels(int designPixels);

// Lays out as if the screen had `dotsPerInch` logical dots per inch (tests and tools);
// 0 returns to the screen's own.
void setDotsPerInchOverride(double dotsPerInch);

}  // namespace daylo::touch
