// The lists' scroll bar: a thumb a worker can find on its track, as painted.

#include "controls/touchscrollbar.h"

#include <QImage>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <cmath>

using namespace daylo;

namespace {

// WCAG's contrast of two colours, from its definition.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            // Each channel is linearised from sRGB before weighting: small values are divided by
            // 12.92, larger ones follow the 2.4 power curve.
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // The larger luminance goes on top, so the ratio is at least 1 whatever the argument order.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ProbedScrollBar : public TouchScrollBar {
public:
    using TouchScrollBar::TouchScrollBar;
    // initStyleOption is protected, so the subclass exposes the rectangle the style lays out for a
    // sub-control, matching what render paints.
    QRect part(QStyle::SubControl which) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, which, this);
    }
};

TEST(TouchScrollBar, TheThumbStandsOutFromItsTrackInBothOrientations)
{
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        SCOPED_TRACE(int(orientation));
        ProbedScrollBar bar(orientation);
        bar.resize(orientation == Qt::Vertical ? QSize(60, 400) : QSize(400, 60));
        bar.setRange(0, 100);
        // A page of 20 on a range of 100 makes the thumb shorter than the track, so at value 0 the
        // add-page area after it is not empty.
        bar.setPageStep(20);
        bar.setValue(0);
        QImage image(bar.size(), QImage::Format_RGB32);
        bar.render(&image);
        const QRect thumb = bar.part(QStyle::SC_ScrollBarSlider);
        const QRect track = bar.part(QStyle::SC_ScrollBarAddPage);
        ASSERT_FALSE(thumb.isEmpty());
        ASSERT_FALSE(track.isEmpty());
        const QColor thumbColour = image.pixelColor(thumb.center());
        const QColor trackColour = image.pixelColor(track.center());
        // 3.0 is the WCAG minimum contrast for graphical objects against their surroundings.
        EXPECT_GE(contrast(thumbColour, trackColour), 3.0)
            << thumbColour.name().toStdString() << " on " << trackColour.name().toStdString();
    }
}

}  // namespace
