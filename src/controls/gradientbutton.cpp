/*
 * The setLook, changeLook, setColors and setPreset methods edit look_ and repaint. Mouse, key and
 * shortcut events toggle up_ and emit clicked through click(). paintFace draws the whole face into
 * an image: gradient, 3-D frame, shaded caption and focus rectangle. paintEvent then draws that
 * image in one step, reusing face_ while size and pixel ratio match. The caption's mnemonic is
 * grabbed as a shortcut, and caption2_ holds the caption without ampersands for measuring.
 */
#include "controls/gradientbutton.h"

#include "controls/accessibility.h"
#include "controls/facepainting.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <cmath>

namespace daylo {

GradientButton::GradientButton(QWidget* parent) : QWidget(parent)
{
    registerControlsAccessibility();
    resize(75, 25);
    setFocusPolicy(Qt::StrongFocus);  // takes part in tab navigation
    // paintFace fills every pixel of the image, so Qt need not clear the background before
    // painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    // The caption's default colour is black, whatever the style's palette gives.
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

GradientButton::~GradientButton() = default;

QSize GradientButton::sizeHint() const
{
    // Returns the current size when it is non-empty, otherwise 75 x 25.
    return size().isValid() && !size().isEmpty() ? size() : QSize(75, 25);
}

void GradientButton::setLook(const ButtonLook& look)
{
    ButtonLook next = look;
    // A frame wider than the button leaves room for keeps the one it had.
    if (next.buttonFrameWidth > width() / 2 - 5 || next.buttonFrameWidth > height() / 2 - 5)
        next.buttonFrameWidth = look_.buttonFrameWidth;
    if (next == look_)
        return;
    look_ = next;
    update();
}

void GradientButton::changeLook(const std::function<void(ButtonLook&)>& change)
{
    // Starting from the current look lets callers change only the fields they set, and the result
    // still goes through setLook's frame check and equality test.
    ButtonLook next = look_;
    change(next);
    setLook(next);
}

void GradientButton::setColors(BgrColor begin, BgrColor end, BgrColor shadow)
{
    changeLook([&](ButtonLook& l) {
        l.beginColor = begin;
        l.endColor = end;
        l.buttonShadowColor = shadow;
    });
}

void GradientButton::setPreset(ButtonPreset value)
{
    // Presets apply only while designing_ is set; otherwise the call does nothing.
    if (!designing_)
        return;
    struct Bundle {
        BgrColor begin, end;
        const char* font;
        int points;
        BgrColor fontColor;
        bool bold;
        GradientStyle gradient;
        ShadeType shade;
        TextStyle text;
        BgrColor txtHilite, txtShadow, btnHilite, btnShadow;
    };
    static const Bundle bundles[] = {
        {kNavy, kAqua, "MS Sans Serif", 8, kBlack, false, GradientStyle::VerticalCenter, ShadeType::Light, TextStyle::Raised,
         kSystemButtonHighlight, kSystemButtonShadow, kSystemButtonHighlight, kSystemButtonShadow},
        {0x00FFFF, 0x008080, "Arial", 10, 0x00BBBB, true, GradientStyle::Vertical, ShadeType::Heavy, TextStyle::Raised, 0xBFFFFF,
         0x007171, 0xB3FFFF, 0x616161},
        {kBlack, 0x00FF00, "Courier", 8, 0x008000, false, GradientStyle::Rectangle, ShadeType::Light, TextStyle::Raised,
         0xACFFAC, 0x004000, kSystemButtonHighlight, kSystemButtonShadow},
        {0xCECECE, 0x5F5F5F, "Times New Roman", 10, kBlack, true, GradientStyle::Vertical, ShadeType::Heavy, TextStyle::Inset,
         kSystemButtonHighlight, kSystemButtonShadow, kWhite, kBlack},
        {0x00FFFF, 0x0000FF, "MS Sans Serif", 8, 0x000040, true, GradientStyle::Horizontal, ShadeType::Heavy, TextStyle::Raised,
         0xCFE7E6, 0x0058B0, kSystemButtonHighlight, kSystemButtonShadow},
    };
    // The range check guards the table lookup below, which uses the enum's integer value as the
    // index.
    if (value < ButtonPreset::None || value > ButtonPreset::SunRise)
        return;
    const Bundle& b = bundles[int(value)];
    look_.beginColor = b.begin;
    look_.endColor = b.end;
    QFont f(QString::fromLatin1(b.font));
    f.setPointSize(b.points);
    f.setBold(b.bold);
    setFont(f);
    QPalette pal = palette();
    // The preset's font colour goes into the palette's WindowText, which paintCaption reads as the
    // caption colour.
    pal.setColor(QPalette::WindowText, toQColor(b.fontColor, pal));
    setPalette(pal);
    look_.gradientStyle = b.gradient;
    look_.shadeType = b.shade;
    look_.textStyle = b.text;
    look_.textHighlightColor = b.txtHilite;
    look_.textShadowColor = b.txtShadow;
    look_.buttonHighlightColor = b.btnHilite;
    look_.buttonShadowColor = b.btnShadow;
    // Presets write look_ directly, so they skip setLook's frame check and equality test and
    // always repaint.
    preset_ = value;
    update();
}

void GradientButton::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    // An id of 0 means no shortcut is held; the old one is released before any new mnemonic is
    // grabbed.
    if (shortcutId_)
        releaseShortcut(shortcutId_);
    shortcutId_ = 0;
    // Empty when the caption has no '&' marker, in which case no shortcut is grabbed.
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption_);
    if (!mnemonic.isEmpty())
        shortcutId_ = grabShortcut(mnemonic);
    setAccessibleName(stripAccelerators(caption_));
    update();
}

QString GradientButton::stripAccelerators(const QString& caption)
{
    if (caption.isEmpty())
        return {};
    QString out;
    const qsizetype n = caption.size();
    qsizetype i = 0;
    // The loop stops before the last character, so caption[i + 1] is always valid. "&&" becomes
    // "&" and a single '&' is dropped: "&Save" gives "Save" and "A&&B" gives "A&B".
    while (i < n - 1) {
        if (caption[i] == u'&') {
            if (caption[i + 1] == u'&') {
                out += u'&';
                i += 2;
                continue;
            }
            ++i;  // a marker contributes nothing
            continue;
        }
        out += caption[i];
        ++i;
    }
    // A last character not consumed by the loop is appended unchanged, so "Go&" keeps its trailing
    // '&'.
    if (i == n - 1)
        out += caption[n - 1];
    return out;
}

void GradientButton::click()
{
    emit clicked();
}

void GradientButton::exchangeColors()
{
    // Only swaps the colours; the event handlers that call this repaint afterwards.
    std::swap(look_.beginColor, look_.endColor);
}

void GradientButton::mousePressEvent(QMouseEvent* event)
{
    // Any button counts as a press. up_ = false draws the pressed frame and a shifted caption;
    // with swapColors set, the colours swap here and swap back on release.
    pressedInside_ = true;
    emit mouseDown(event->button());
    up_ = false;
    if (look_.swapColors)
        exchangeColors();
    update();
}

void GradientButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    // clicked fires only for a left-button release inside the widget that follows a press begun on
    // it. mouseUp is emitted afterwards.
    if (event->button() == Qt::LeftButton && pressedInside_ && inside)
        click();
    pressedInside_ = false;
    emit mouseUp(event->button());
    if (look_.swapColors)
        exchangeColors();
    up_ = true;
    update();
}

void GradientButton::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are both mapped to character 13, so onKeyPress sees them the same way.
    QChar key = event->text().isEmpty() ? QChar() : event->text().front();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = QChar(13);
    if (onKeyPress && !key.isNull())
        onKeyPress(this, key);
    // Character 13 clicks and consumes the key; every other key continues to QWidget.
    if (key == QChar(13)) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GradientButton::focusInEvent(QFocusEvent* event)
{
    // Repaint so the focus rectangle appears or disappears.
    QWidget::focusInEvent(event);
    update();
}

void GradientButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void GradientButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit mouseEnter();
}

void GradientButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit mouseLeave();
}

bool GradientButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(event);
        // Only this widget's own shortcut, and only while enabled, clicks; anything else gets the
        // default handling.
        if (se->shortcutId() == shortcutId_ && isEnabled()) {
            click();
            return true;
        }
    }
    return QWidget::event(event);
}

QImage GradientButton::renderFace()
{
    // Paints at the logical size without the device pixel ratio that paintEvent applies; paintFace
    // fills every pixel first.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    paintFace(image);
    return image;
}

void GradientButton::paintEvent(QPaintEvent*)
{
    const qreal dpr = devicePixelRatioF();
    // The device size is rounded up, and face_ is reallocated only when that size or the ratio
    // changes.
    const QSize device(qCeil(width() * dpr), qCeil(height() * dpr));
    if (face_.size() != device || face_.devicePixelRatio() != dpr) {
        face_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
        face_.setDevicePixelRatio(dpr);
    }
    paintFace(face_);
    QPainter screen(this);
    screen.drawImage(0, 0, face_);  // the whole face in one step
}

void GradientButton::paintFace(QImage& image)
{
    const int w = width();
    const int h = height();
    // A white base shows wherever the gradient paints nothing, as when VerticalCenter meets a
    // height of 1.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font());
    paintGradient(p, w, h);

    // The 3-D frame; the bottom colour wins at the two odd corners.
    const QColor top = toQColor(up_ ? look_.buttonHighlightColor : look_.buttonShadowColor, palette());
    const QColor bottom = toQColor(up_ ? look_.buttonShadowColor : look_.buttonHighlightColor, palette());
    // When up, the top and left edges get the highlight colour; when pressed, they get the shadow.
    // The second colour owns both corners where the edges meet.
    fillBevelRings(p, w, h, 0, look_.buttonFrameWidth, top, bottom, BevelCorners::SecondTakesBoth);

    // caption2_ is refreshed on every paint before paintCaption measures it.
    caption2_ = stripAccelerators(caption_);
    paintCaption(p, w, h);

    if (look_.showFocus && hasFocus()) {
        QPen pen(Qt::black, 0, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A dotted rectangle 2 px in from each edge; the -1 adjustment makes the cosmetic pen end
        // at w - 3 and h - 3.
        p.drawRect(QRect(2, 2, w - 4, h - 4).adjusted(0, 0, -1, -1));
    }
}

void GradientButton::paintGradient(QPainter& p, int w, int h)
{
    const int rb = redOf(look_.beginColor), gb = greenOf(look_.beginColor), bb = blueOf(look_.beginColor);
    const int dr = redOf(look_.endColor) - rb, dg = greenOf(look_.endColor) - gb, db = blueOf(look_.endColor) - bb;
    // step(i, n) offsets each channel of the begin colour by mulDiv(i, difference, n). The & 0xFF
    // keeps each result a valid 0..255 component.
    const auto step = [&](int i, int n) {
        return QColor((rb + mulDiv(i, dr, n)) & 0xFF, (gb + mulDiv(i, dg, n)) & 0xFF,
                      (bb + mulDiv(i, db, n)) & 0xFF);
    };
    switch (look_.gradientStyle) {
    case GradientStyle::Horizontal:
        for (int i = 0; i <= 255; ++i)
            fillHalfOpen(p, mulDiv(i, w, 256), 0, mulDiv(i + 1, w, 256), h, step(i, 255));
        break;
    case GradientStyle::Vertical:
        for (int i = 0; i <= 255; ++i)
            fillHalfOpen(p, 0, mulDiv(i, h, 256), w, mulDiv(i + 1, h, 256), step(i, 255));
        break;
    case GradientStyle::Elliptic: {
        p.setPen(Qt::NoPen);
        // Ellipses start a quarter of the size beyond each side and shrink 156 times. Each later,
        // smaller ellipse is drawn over the earlier ones, so the centre shows the colour nearest
        // the end.
        double left = -w / 4.0, top = -h / 4.0, right = w + w / 4.0 + 4, bottom = h + h / 4.0 + 4;
        const double dx = (w / 4.0 + w / 2.0) / 155, dy = (h / 4.0 + h / 2.0) / 155;
        for (int i = 0; i <= 155; ++i) {
            left += dx;
            right -= dx;
            top += dy;
            bottom -= dy;
            const int l = int(std::trunc(left)), t = int(std::trunc(top));
            const int r = int(std::trunc(right)), b = int(std::trunc(bottom));
            if (r > l && b > t) {
                p.setBrush(step(i, 155));
                p.drawEllipse(QRect(l, t, r - l, b - t));
            }
        }
        p.setBrush(Qt::NoBrush);
        break;
    }
    case GradientStyle::Rectangle: {
        // Rectangles start at the full face plus 2 and shrink by half the size over 256 steps.
        // Later, smaller ones overdraw the middle, which ends in the last colour.
        double left = 0, top = 0, right = w + 2, bottom = h + 2;
        const double sx = w / 2.0 / 255, sy = h / 2.0 / 255;
        for (int i = 0; i <= 255; ++i) {
            left += sx;
            right -= sx;
            top += sy;
            bottom -= sy;
            fillHalfOpen(p, int(std::trunc(left)), int(std::trunc(top)), int(std::trunc(right)),
                         int(std::trunc(bottom)), step(i, 255));
        }
        break;
    }
    case GradientStyle::VerticalCenter: {
        const int half = h / 2;
        if (half == 0)
            break;  // the divisor is 0: every step lands at -1, nothing is painted
        // Rows i and h - 1 - i share a colour, so both edges get the begin colour and the middle
        // gets step(half, half). With h = 5, the row pairs are 0/4, 1/3 and 2/2.
        for (int i = 0; i <= half; ++i) {
            const QColor c = step(i, half);
            fillHalfOpen(p, 0, i, w, i + 1, c);
            fillHalfOpen(p, 0, h - 1 - i, w, h - i, c);
        }
        break;
    }
    case GradientStyle::HorizontalCenter: {
        const int half = w / 2;
        if (half == 0)
            break;
        // Mirrors VerticalCenter with columns, so both side edges get the begin colour and the
        // centre column gets the last step.
        for (int i = 0; i <= half; ++i) {
            const QColor c = step(i, half);
            fillHalfOpen(p, i, 0, i + 1, h, c);
            fillHalfOpen(p, w - 1 - i, 0, w - i, h, c);
        }
        break;
    }
    }
}

void GradientButton::paintCaption(QPainter& p, int w, int h)
{
    const QFontMetrics fm(p.font());
    // Only the first line's width and one line's height are used, so centring is based on the
    // first line.
    const int tw = fm.horizontalAdvance(caption2_.section(u'\n', 0, 0));
    const int th = fm.height();
    // A pressed button shifts the caption one pixel down and to the right.
    const int press = up_ ? 0 : 1;
    const QRect measured = fm.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption2_);
    const QColor fontColor = palette().color(QPalette::WindowText);
    const auto drawAt = [&](int o, const QColor& c) {
        const int x = (w - tw) / 2 + press + o;
        const int y = (h - th) / 2 + press + o;
        p.setPen(c);
        // The text drawn is caption_ with TextShowMnemonic, so the marked letter is underlined,
        // while the measurements come from caption2_.
        p.drawText(QRect(x, y, measured.width(), measured.height()),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, caption_);
    };
    const QColor hilite = toQColor(look_.textHighlightColor, palette());
    const QColor shadow = toQColor(look_.textShadowColor, palette());
    // Raised draws the highlight up-left, and Heavy adds the shadow down-right. Inset Heavy draws
    // the shadow up-left and the highlight down-right, while Inset Light draws only the down-right
    // highlight. The main text is then always drawn on top at offset 0.
    switch (look_.textStyle) {
    case TextStyle::Raised:
        drawAt(-1, hilite);
        if (look_.shadeType == ShadeType::Heavy)
            drawAt(+1, shadow);
        break;
    case TextStyle::Inset:
        if (look_.shadeType == ShadeType::Heavy) {
            drawAt(-1, shadow);
            drawAt(+1, hilite);
        } else {
            drawAt(+1, hilite);
        }
        break;
    case TextStyle::Normal:
        break;
    }
    drawAt(0, fontColor);
}

}  // namespace daylo
