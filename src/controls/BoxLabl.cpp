/*
 * Draws a label as a filled rectangle with an optional outer bevel, single black border and inner
 * bevel, then places the caption inside them. It also converts numbers to and from the caption
 * text. Each setter stores its value and, apart from the colour, repaints only on a change.
 * frameInset, textBox and paintFace share one inset rule, so the text box sits inside what the
 * frame drew, and renderFace paints the same face into an image. Numbers go out through a format
 * pattern or fixed decimals and come back by parsing the caption as it stands.
 */
#include "BoxLabl.h"

#include "common.h"

#include "accessibility.h"
#include "formatstring.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace daylo {

namespace {
const QString kFormatError = QStringLiteral("Format Error");
}

// The starting size matches sizeHint, and the label does not take keyboard focus.
TCustomBoxLabel::TCustomBoxLabel(QWidget* parent) : QWidget(parent)
{
    RegisterControlsAccessibility();
    resize(70, 20);
    setFocusPolicy(Qt::NoFocus);
}

void TCustomBoxLabel::setAlignment(Qt::AlignmentFlag a)
{
    if (a != FAlignment) {
        FAlignment = a;
        update();
    }
}

void TCustomBoxLabel::setHorizontalAlign(THorizontalAlignment a)
{
    if (a != FHoriAlign) {
        FHoriAlign = a;
        update();
    }
}

void TCustomBoxLabel::setCaption(const QString& caption)
{
    if (caption != caption_) {
        caption_ = caption;
        // Numbers written through setAsFloat or setAsInteger reach here through the base
        // SetLabelText, so the accessible name follows them too.
        setAccessibleName(caption);
        update();
    }
}

void TCustomBoxLabel::setTextBorder(int v)
{
    if (v != FTextBorder) {
        FTextBorder = v;
        update();
    }
}

void TCustomBoxLabel::setBevelInner(TBevelStyle v)
{
    if (v != FBevelInner) {
        FBevelInner = v;
        update();
    }
}

void TCustomBoxLabel::setBevelOuter(TBevelStyle v)
{
    if (v != FBevelOuter) {
        FBevelOuter = v;
        update();
    }
}

void TCustomBoxLabel::setBevelWidth(int v)
{
    if (v != FBevelWidth) {
        FBevelWidth = v;
        update();
    }
}

// Unlike the other setters, this one repaints even when the colour is unchanged.
void TCustomBoxLabel::setColor(TColor c)
{
    color_ = c;
    update();
}

void TCustomBoxLabel::setWordWrap(bool v)
{
    if (v != FWordWrap) {
        FWordWrap = v;
        update();
    }
}

void TCustomBoxLabel::setBorderStyle(TBorderStyle v)
{
    if (v != FBorderStyle) {
        FBorderStyle = v;
        update();
    }
}

void TCustomBoxLabel::changeEvent(QEvent* event)
{
    // A font change moves the text box, which depends on the font's metrics; an enabled change
    // switches between plain and embossed text.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void TCustomBoxLabel::setAsFloat(double v)
{
    FValue = v;
    // A non-empty pattern takes precedence over the decimals, and a pattern that cannot format the
    // value shows kFormatError instead.
    if (!FFormatString.isEmpty()) {
        SetLabelText(FormatPattern(FFormatString, v).value_or(kFormatError));
        return;
    }
    SetLabelText(FixedText(v, FDecimals).trimmed());
}

void TCustomBoxLabel::setAsInteger(int n)
{
    FValue = n;
    if (!FFormatString.isEmpty()) {
        SetLabelText(FormatPattern(FFormatString, std::int64_t(n)).value_or(kFormatError));
        return;
    }
    // Integer text is cut to at most 20 characters.
    SetLabelText(FixedText(n, FDecimals).trimmed().left(20));
}

double TCustomBoxLabel::AsFloat() const
{
    // toLatin1 turns characters outside Latin-1 into '?', which stops strtod, so such text reads
    // as 0. Examples: " 2.5" gives 2.5, "1e3" gives 1000, and "2.5 " gives 0 because the trailing
    // space is left unparsed.
    const QByteArray text = GetLabelText().toLatin1();
    const char* begin = text.constData();
    while (*begin == ' ')
        ++begin;
    char* end = nullptr;
    const CNumericLocale c;
    const double v = std::strtod(begin, &end);
    // Only a whole decimal number counts; anything else reads as 0.
    if (end == begin || *end != '\0' || std::isnan(v) || std::isinf(v))
        return 0;
    for (const char* c = begin; c < end; ++c) {
        if (*c == 'x' || *c == 'X' || *c == 'n' || *c == 'N' || *c == 'i' || *c == 'I')
            return 0;  // no hexadecimal floats, no NaN or infinity words
    }
    return v;
}

// Parses leniently: leading spaces, one sign, an optional hexadecimal prefix "$", "x" or "0x",
// then digits up to the first that does not fit the base. "$1F" gives 31, "-0x1f" gives -31,
// "12ab" gives 12, and empty or non-numeric text gives 0.
int TCustomBoxLabel::AsInteger() const
{
    const QString text = GetLabelText();
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    long long v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            break;
        v = qMin(v * base + d, 0x100000000LL);  // past 32 bits it only needs to stay past them
    }
    return static_cast<int>(negative ? -v : v);
}

// Adds up in the same order as paintFace: outer bevel, border, inner bevel. With the defaults
// (both bevels set, width 1, no border) the inset is 2; adding the single border makes it 3.
int TCustomBoxLabel::frameInset() const
{
    int q = 0;
    if (FBevelOuter != bvNone)
        q = FBevelWidth;
    if (FBorderStyle == bsSingle)
        ++q;
    if (FBevelInner != bvNone)
        q += FBevelWidth;
    return q;
}

// Places the measured text by the vertical and horizontal choices, then clamps it into the frame's
// interior. Example with w 70, h 20, q 2 and text 30 by 13: centred vertically, h/2 - th/2 is 3.5,
// which rounds to 4, so the text takes rows 4 to 17. Right-aligned, left is 70 - 30 - 4 - 1 = 35
// and right is 65.
QRect TCustomBoxLabel::textBox() const
{
    const int w = width(), h = height();
    const int q = frameInset();
    const QFontMetrics fm(font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | (FWordWrap ? Qt::TextWordWrap : 0);
    const QRect measured = fm.boundingRect(QRect(0, 0, w, h), flags, GetLabelText());
    // One line is the font's height. Several lines take what they measure: laid out, a line
    // advances by its rounded-up height, more than the font's line spacing in some fonts,
    // so counting lines times a line height cut the last line.
    const int tw = measured.width();
    const int oneLine = fm.boundingRect(QRect(0, 0, w, h), flags, QStringLiteral("I")).height();
    const int th = measured.height() > oneLine ? measured.height() : fm.height();
    int left = 0, top = 0, right = tw, bottom = th;
    switch (FHoriAlign) {
    case haTop:
        top += q;
        bottom += q;
        break;
    case haCenter: {
        const int offset = int(std::nearbyint(h / 2.0 - th / 2.0));  // halves to even
        top = offset;
        bottom = th + offset;
        break;
    }
    case haBottom:
        top = h - th - q;
        bottom = h - q;
        break;
    }
    if (FAlignment == Qt::AlignLeft) {
        left += 2 * q;
        right += 2 * q;
    } else if (FAlignment == Qt::AlignRight) {
        left = w - tw - 2 * q - 1;
        right = w - 2 * q - 1;
    } else {
        // Any other alignment spans the whole interior and leaves the centring to drawText.
        left = q;
        right = w - q;
    }
    // The clamp keeps the box inside the frame even when the text is larger than the label, or
    // when the centred placement ignored the inset.
    left = qMax(left, q);
    top = qMax(top, q);
    right = qMin(right, w - q);
    bottom = qMin(bottom, h - q);
    return QRect(left, top, right - left, bottom - top);
}

QImage TCustomBoxLabel::renderFace()
{
    // Starts transparent, though paintFace fills the whole face with the background first.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintFace(p, width(), height());
    return image;
}

void TCustomBoxLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintFace(p, width(), height());
}

void TCustomBoxLabel::paintFace(QPainter& p, int w, int h) const
{
    const QColor back = ToQColor(color_, palette());
    p.fillRect(QRect(0, 0, w, h), back);
    // Ring i: top row and left column in the first colour, right column and bottom row in
    // the second; the second wins the top-right corner, the first the bottom-left one.
    const auto rings = [&](int inset, TBevelStyle style) {
        const QColor white(255, 255, 255);
        const QColor shadow = ToQColor(clBtnShadow, palette());
        const QColor first = style == bvRaised ? white : shadow;
        const QColor second = style == bvRaised ? shadow : white;
        for (int i = 0; i < FBevelWidth; ++i) {
            const int l = inset + i, t = inset + i, r = w - 1 - inset - i, b = h - 1 - inset - i;
            if (r < l || b < t)
                break;
            p.fillRect(QRect(l, t, r - l + 1, 1), first);
            p.fillRect(QRect(l, t, 1, b - t + 1), first);
            p.fillRect(QRect(r, t, 1, b - t + 1), second);
            p.fillRect(QRect(l + 1, b, r - l, 1), second);
        }
    };
    int q = 0;
    if (FBevelOuter != bvNone) {
        rings(0, FBevelOuter);
        q = FBevelWidth;
    }
    if (FBorderStyle == bsSingle) {
        p.setPen(QPen(Qt::black, 0));
        // The border's brush is the background, so the area inside the border is refilled before
        // the inner bevel is drawn.
        p.setBrush(back);
        // Skipped when the outer bevel leaves no room.
        if (w - 2 * q > 0 && h - 2 * q > 0)
            p.drawRect(QRect(q, q, w - 2 * q - 1, h - 2 * q - 1));
        p.setBrush(Qt::NoBrush);
        ++q;
    }
    if (FBevelInner != bvNone)
        rings(q, FBevelInner);

    const QString s = GetLabelText();
    const QRect box = textBox();
    int flags = Qt::AlignTop | FAlignment;
    if (FWordWrap)
        flags |= Qt::TextWordWrap;
    p.setFont(font());
    // Enabled text gets the background behind it again. Disabled text is drawn twice, white one
    // pixel down and right, then grey on top, for an embossed look.
    if (isEnabled()) {
        p.fillRect(box, back);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(box, flags, s);
    } else {
        p.setPen(QColor(255, 255, 255));
        p.drawText(box.translated(1, 1), flags, s);
        p.setPen(QColor(128, 128, 128));
        p.drawText(box, flags, s);
    }
}

}  // namespace daylo
