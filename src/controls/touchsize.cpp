#include "controls/touchsize.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace daylo::touch {

namespace {
double overrideDpi = 0;

double screenPixelsPerMm()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kDesignPixelsPerMm;
    // Physical dots are device pixels; widgets are laid out in logical ones.
    const double ratio = std::max(1.0, screen->devicePixelRatio());
    const double dpi = screen->physicalDotsPerInch() / ratio;
    if (!std::isfinite(dpi) || dpi < 40 || dpi > 1200)
        return kDesignPixelsPerMm;  // an unknown size or one no screen has
    return dpi / 25.4;
}
}  // namespace

double pixelsPerMm()
{
    const double measured = overrideDpi > 0 ? overrideDpi / 25.4 : screenPixelsPerMm();
    return std::max(measured, kDesignPixelsPerMm);
}

int px(double millimetres)
{
    // A hair below a whole pixel is that pixel (3 mm at exactly 6 px/mm is 18, not 19).
    return int(std::ceil(millimetres * pixelsPerMm() - 1e-6));
}

int scaled(int designPixels)
{
    return int(std::lround(designPixels * pixelsPerMm() / kDesignPixelsPerMm));
}

int textPixels(int designPixels)
{
    return std::max(scaled(designPixels), px(kText));
}

void setDotsPerInchOverride(double dotsPerInch)
{
    overrideDpi = dotsPerInch;
}

}  // namespace daylo::touch
