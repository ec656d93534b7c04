/*
 * The setters store a property and repaint only on a change. setAsFloat and setAsInteger turn
 * numbers into caption text through formatPattern or fixedText, and asFloat and asInteger parse
 * the text back; both directions go through the virtual labelText/setLabelText. paintEvent and
 * renderFace share paintFace, which draws the background, outer bevel rings, optional single
 * border, inner bevel rings and then the caption in the box textBox computes. frameInset adds up
 * the frame in the same order paintFace draws it.
 */
#include "controls/framedlabel.h"

#include "core/textfields.h"

#include "controls/accessibility.h"
#include "controls/facepainting.h"
#include "controls/formatstring.h"
#include "controls/numbertext.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace daylo {

namespace {
const QString kFormatError = QStringLiteral("Format Error");
}

FramedLabel::FramedLabel(QWidget* parent) : QWidget(parent)
{
    registerControlsAccessibility();
    resize(70, 20);
    setFocusPolicy(Qt::NoFocus);
}

void FramedLabel::setAlignment(Qt::AlignmentFlag a)
{
    if (a != alignment_) {
        alignment_ = a;
        update();
    }
}

void FramedLabel::setVerticalPlacement(VerticalPlacement a)
{
    if (a != verticalPlacement_) {
        verticalPlacement_ = a;
        update();
    }
}

void FramedLabel::setCaption(const QString& caption)
{
    if (caption != caption_) {
        caption_ = caption;
        // The accessible name always follows the caption text.
        setAccessibleName(caption);
        update();
    }
}

void FramedLabel::setTextBorder(int v)
{
    if (v != textBorder_) {
        textBorder_ = v;
        update();
    }
}

void FramedLabel::setBevelInner(LabelBevel v)
{
    if (v != bevelInner_) {
        bevelInner_ = v;
        update();
    }
}

void FramedLabel::setBevelOuter(LabelBevel v)
{
    if (v != bevelOuter_) {
        bevelOuter_ = v;
        update();
    }
}

void FramedLabel::setBevelWidth(int v)
{
    if (v != bevelWidth_) {
        bevelWidth_ = v;
        update();
    }
}

void FramedLabel::setColor(BgrColor c)
{
    // Repaints even when the colour is unchanged.
    color_ = c;
    update();
}

void FramedLabel::setWordWrap(bool v)
{
    if (v != wordWrap_) {
        wordWrap_ = v;
        update();
    }
}

void FramedLabel::setBorderStyle(LabelBorder v)
{
    if (v != borderStyle_) {
        borderStyle_ = v;
        update();
    }
}

void FramedLabel::changeEvent(QEvent* event)
{
    // A font change alters the text box, and the enabled state switches paintFace between plain
    // and embossed text.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void FramedLabel::setAsFloat(double v)
{
    value_ = v;
    if (!formatString_.isEmpty()) {
        // A pattern that cannot format the value shows the fixed "Format Error" text as the
        // caption.
        setLabelText(formatPattern(formatString_, v).value_or(kFormatError));
        return;
    }
    setLabelText(fixedText(v, decimals_).trimmed());
}

void FramedLabel::setAsInteger(int n)
{
    value_ = n;
    if (!formatString_.isEmpty()) {
        setLabelText(formatPattern(formatString_, std::int64_t(n)).value_or(kFormatError));
        return;
    }
    // Integer text is additionally cut to at most 20 characters.
    setLabelText(fixedText(n, decimals_).trimmed().left(20));
}

double FramedLabel::asFloat() const
{
    const QByteArray text = labelText().toLatin1();
    const char* begin = text.constData();
    // Leading spaces are skipped. The parse must consume every remaining character, so trailing
    // spaces or units make the result 0.
    while (*begin == ' ')
        ++begin;
    char* end = nullptr;
    const CNumericLocale c;
    const double v = std::strtod(begin, &end);
    // Only a whole decimal number counts; anything else reads as 0.
    if (end == begin || *end != '\0' || std::isnan(v) || std::isinf(v))
        return 0;
    // strtod also accepts hexadecimal floats and words such as "inf" or "nan". Rejecting any x, n
    // or i in the consumed text makes those read as 0, while "1e5" still parses.
    for (const char* c = begin; c < end; ++c) {
        if (*c == 'x' || *c == 'X' || *c == 'n' || *c == 'N' || *c == 'i' || *c == 'I')
            return 0;  // no hexadecimal floats, no NaN or infinity words
    }
    return v;
}

int FramedLabel::asInteger() const
{
    const QString text = labelText();
    // Parsing starts at the position signedStart returns; its sign flag is applied to the final
    // value.
    const auto [digits, negative] = signedStart(text);
    qsizetype i = digits;
    int base = 10;
    // Three hexadecimal prefixes are accepted: "$", "x"/"X" and "0x"/"0X". "$1F" and "0x1F" both
    // read as 31.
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
        const int d = hexDigitValue(text[i]);
        // The first character that is not a digit of the current base ends the number, and the
        // rest is ignored.
        if (d < 0 || d >= base)
            break;
        // The clamp at 2^32 keeps the accumulator from overflowing however many digits follow.
        v = qMin(v * base + d, 0x100000000LL);  // past 32 bits it only needs to stay past them
    }
    return static_cast<int>(negative ? -v : v);
}

int FramedLabel::frameInset() const
{
    // Follows paintFace's order: outer bevel, border, inner bevel. The defaults (raised outer, no
    // border, lowered inner, width 1) give 2.
    int q = 0;
    if (bevelOuter_ != LabelBevel::None)
        q = bevelWidth_;
    if (borderStyle_ == LabelBorder::Single)
        ++q;
    if (bevelInner_ != LabelBevel::None)
        q += bevelWidth_;
    return q;
}

QRect FramedLabel::textBox() const
{
    const int w = width(), h = height();
    const int q = frameInset();
    const QFontMetrics fm(font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wordWrap_ ? Qt::TextWordWrap : 0);
    // Measuring inside a widget-sized rectangle makes word wrap break lines at the widget's width.
    const QRect measured = fm.boundingRect(QRect(0, 0, w, h), flags, labelText());
    // One line is the font's height. Several lines take what they measure: laid out, a line
    // advances by its rounded-up height, more than the font's line spacing in some fonts,
    // so counting lines times a line height cut the last line.
    const int tw = measured.width();
    // One measured line of a single glyph; a larger measured height means the text wrapped or has
    // several lines.
    const int oneLine = fm.boundingRect(QRect(0, 0, w, h), flags, QStringLiteral("I")).height();
    const int th = measured.height() > oneLine ? measured.height() : fm.height();
    int left = 0, top = 0, right = tw, bottom = th;
    switch (verticalPlacement_) {
    case VerticalPlacement::Top:
        top += q;
        bottom += q;
        break;
    case VerticalPlacement::Center: {
        // Centring ignores the inset; the clamps below keep the box inside the frame. With h = 20
        // and th = 15, 10 - 7.5 = 2.5 rounds to 2.
        const int offset = int(std::nearbyint(h / 2.0 - th / 2.0));  // halves to even
        top = offset;
        bottom = th + offset;
        break;
    }
    case VerticalPlacement::Bottom:
        top = h - th - q;
        bottom = h - q;
        break;
    }
    // Left text starts twice the inset in. Right text ends twice the inset plus one pixel from the
    // right edge; with q = 2, w = 70 and tw = 30 it spans 35..65. Centred text gets the full inner
    // width and drawText centres it.
    if (alignment_ == Qt::AlignLeft) {
        left += 2 * q;
        right += 2 * q;
    } else if (alignment_ == Qt::AlignRight) {
        left = w - tw - 2 * q - 1;
        right = w - 2 * q - 1;
    } else {
        left = q;
        right = w - q;
    }
    // The clamps keep the box inside the frame, even when the text measures larger than the space.
    left = qMax(left, q);
    top = qMax(top, q);
    right = qMin(right, w - q);
    bottom = qMin(bottom, h - q);
    return QRect(left, top, right - left, bottom - top);
}

QImage FramedLabel::renderFace()
{
    // Same painting as on screen, but onto a transparent off-screen image at the widget's size.
    return paintedFace(size(), [this](QPainter& p) { paintFace(p, width(), height()); });
}

void FramedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintFace(p, width(), height());
}

void FramedLabel::paintFace(QPainter& p, int w, int h) const
{
    const QColor back = toQColor(color_, palette());
    // The background covers the whole face first; the bevels and the border then draw over its
    // edges.
    p.fillRect(QRect(0, 0, w, h), back);
    const auto rings = [&](int inset, LabelBevel style) {
        const QColor white(255, 255, 255);
        const QColor shadow = toQColor(kSystemButtonShadow, palette());
        // Raised puts white on the top and left and shadow on the bottom and right; Lowered swaps
        // them. The second colour takes the top-right corner.
        const QColor first = style == LabelBevel::Raised ? white : shadow;
        const QColor second = style == LabelBevel::Raised ? shadow : white;
        fillBevelRings(p, w, h, inset, bevelWidth_, first, second,
                       BevelCorners::SecondTakesTopRight);
    };
    int q = 0;
    if (bevelOuter_ != LabelBevel::None) {
        rings(0, bevelOuter_);
        q = bevelWidth_;
    }
    if (borderStyle_ == LabelBorder::Single) {
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(back);
        // A cosmetic pen draws a rectangle of width w - 2q - 1, which covers the pixels from q to
        // w - q - 1. The brush repaints the inside with the background.
        if (w - 2 * q > 0 && h - 2 * q > 0)
            p.drawRect(QRect(q, q, w - 2 * q - 1, h - 2 * q - 1));
        p.setBrush(Qt::NoBrush);
        ++q;
    }
    // Inner rings start just inside the outer bevel and the border.
    if (bevelInner_ != LabelBevel::None)
        rings(q, bevelInner_);

    const QString s = labelText();
    const QRect box = textBox();
    int flags = Qt::AlignTop | alignment_;
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    p.setFont(font());
    if (isEnabled()) {
        // Enabled text gets a refilled background. Disabled text draws white offset by one pixel,
        // then grey on top, without the refill.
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
