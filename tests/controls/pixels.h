#pragma once
// Pixel helpers for the control tests.

#include <QColor>
#include <QImage>
#include <QRect>

#include <ostream>
#include <type_traits>

namespace daylo {

// The controls' scoped enumerations print as their numbers in a failed expectation.
template <class E>
    requires std::is_enum_v<E>
void PrintTo(const E& value, std::ostream* os)
{
    *os << static_cast<std::underlying_type_t<E>>(value);
}

}  // namespace daylo

namespace daylo::test {

inline QColor pixelAt(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

inline QColor rgbColor(int r, int g, int b)
{
    return QColor(r, g, b);
}

// The bounding box of the pixels of exactly this colour (an empty rect when none).
inline QRect boxOf(const QImage& image, const QColor& colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

}  // namespace daylo::test

inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << "rgb(" << c.red() << "," << c.green() << "," << c.blue() << ")";
}
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
