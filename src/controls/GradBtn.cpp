/*
 * A push button painted as a colour gradient with a 3-D frame and a shaded caption; mouse, Enter
 * and mnemonic activation all end in click(). Press and release flip mUp, which swaps the frame's
 * light and dark colours and shifts the caption one pixel, and with FSwapClr the gradient's two
 * colours swap while the button is held. Each paint builds the whole face off-screen: gradient
 * first, then the frame, the caption and the focus rectangle, and copies it to the screen in one
 * step. Presets set many style fields at once, but only while designing_ is set.
 */
#include "GradBtn.h"

#include "accessibility.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <cmath>

namespace daylo {

TGradBtn::TGradBtn(QWidget* parent) : QWidget(parent)
{
    RegisterControlsAccessibility();
    resize(75, 25);
    setFocusPolicy(Qt::StrongFocus);  // takes part in tab navigation
    // paintEvent covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

TGradBtn::~TGradBtn() = default;

QSize TGradBtn::sizeHint() const
{
    // The hint is the button's current size, falling back to 75 by 25 only when that size is empty
    // or invalid.
    return size().isValid() && !size().isEmpty() ? size() : QSize(75, 25);
}

void TGradBtn::setColor(TColor& field, TColor value)
{
    if (field == value)
        return;
    field = value;
    update();
}

void TGradBtn::setColors(TColor begin, TColor end, TColor shadow)
{
    setBeginColor(begin);
    setEndColor(end);
    setBtnShadowClr(shadow);
}

void TGradBtn::setBtnFrameSize(int value)
{
    // The frame must leave at least five pixels short of each half, judged against the current
    // size: on a 75 by 25 button the largest accepted value is 25/2 - 5 = 7, so set the size
    // before the frame.
    if (value == FBtnFrameSize || value > width() / 2 - 5 || value > height() / 2 - 5)
        return;
    FBtnFrameSize = value;
    update();
}

void TGradBtn::setGradientStyle(TGradientStyle value)
{
    if (value != FGradientStyle) {
        FGradientStyle = value;
        update();
    }
}

void TGradBtn::setTextStyle(TTextStyle value)
{
    if (value != FTextStyle) {
        FTextStyle = value;
        update();
    }
}

void TGradBtn::setTextShadeType(TShadeType value)
{
    if (value != FShadeType) {
        FShadeType = value;
        update();
    }
}

void TGradBtn::setPresets(TPreset value)
{
    if (!designing_)
        return;
    struct Bundle {
        TColor begin, end;
        const char* font;
        int points;
        TColor fontColor;
        bool bold;
        TGradientStyle gradient;
        TShadeType shade;
        TTextStyle text;
        TColor txtHilite, txtShadow, btnHilite, btnShadow;
    };
    static const Bundle bundles[] = {
        {0x800000, 0xFFFF00, "MS Sans Serif", 8, 0x000000, false, gsVertCenter, stLight, tsRaised,
         clBtnHighlight, clBtnShadow, clBtnHighlight, clBtnShadow},
        {0x00FFFF, 0x008080, "Arial", 10, 0x00BBBB, true, gsVertical, stHeavy, tsRaised, 0xBFFFFF,
         0x007171, 0xB3FFFF, 0x616161},
        {0x000000, 0x00FF00, "Courier", 8, 0x008000, false, gsRectangle, stLight, tsRaised,
         0xACFFAC, 0x004000, clBtnHighlight, clBtnShadow},
        {0xCECECE, 0x5F5F5F, "Times New Roman", 10, 0x000000, true, gsVertical, stHeavy, tsInset,
         clBtnHighlight, clBtnShadow, 0xFFFFFF, 0x000000},
        {0x00FFFF, 0x0000FF, "MS Sans Serif", 8, 0x000040, true, gsHorizontal, stHeavy, tsRaised,
         0xCFE7E6, 0x0058B0, clBtnHighlight, clBtnShadow},
    };
    // The table is indexed by the preset value, so the values from None to SunRise must match its
    // five rows in order.
    if (value < None || value > SunRise)
        return;
    const Bundle& b = bundles[value];
    // Fields are written directly rather than through the setters, so the single update at the end
    // repaints once.
    FBeginClr = b.begin;
    FEndClr = b.end;
    QFont f(QString::fromLatin1(b.font));
    f.setPointSize(b.points);
    f.setBold(b.bold);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(b.fontColor, pal));
    setPalette(pal);
    FGradientStyle = b.gradient;
    FShadeType = b.shade;
    FTextStyle = b.text;
    FTxtHiliteClr = b.txtHilite;
    FTxtShadowClr = b.txtShadow;
    FBtnHiliteClr = b.btnHilite;
    FBtnShadowClr = b.btnShadow;
    FPreset = value;
    update();
}

void TGradBtn::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    // The old mnemonic is released before the new one is grabbed, so a renamed button no longer
    // answers to its previous letter; a caption without a mnemonic leaves no shortcut at all.
    if (shortcutId_)
        releaseShortcut(shortcutId_);
    shortcutId_ = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption_);
    if (!mnemonic.isEmpty())
        shortcutId_ = grabShortcut(mnemonic);
    setAccessibleName(StripAccelerators(caption_));
    update();
}

// Turns "&&" into "&" and drops a single "&" before another character, but keeps a "&" in the last
// position: "&Save" gives "Save", "A&&B" gives "A&B", and "Save&" gives "Save&".
QString TGradBtn::StripAccelerators(const QString& caption)
{
    if (caption.isEmpty())
        return {};
    QString out;
    const qsizetype n = caption.size();
    qsizetype i = 0;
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
    if (i == n - 1)
        out += caption[n - 1];
    return out;
}

void TGradBtn::click()
{
    emit clicked();
}

void TGradBtn::exchangeColors()
{
    TmpClr = FBeginClr;
    FBeginClr = FEndClr;
    FEndClr = TmpClr;
}

void TGradBtn::mousePressEvent(QMouseEvent* event)
{
    pressedInside_ = true;
    emit mouseDown(event->button());
    mUp = false;
    if (FSwapClr)
        exchangeColors();
    update();
}

void TGradBtn::mouseReleaseEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    // Only a left-button release inside the button, after a press that began here, clicks; sliding
    // off before letting go cancels. The colours are swapped back after the press swapped them.
    if (event->button() == Qt::LeftButton && pressedInside_ && inside)
        click();
    pressedInside_ = false;
    emit mouseUp(event->button());
    if (FSwapClr)
        exchangeColors();
    mUp = true;
    update();
}

void TGradBtn::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are mapped to character 13, so the OnKeyPress callback sees them as one key
    // before the click, and they are not passed on to QWidget. Keys without text skip the
    // callback.
    QChar key = event->text().isEmpty() ? QChar() : event->text().front();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = QChar(13);
    if (OnKeyPress && !key.isNull())
        OnKeyPress(this, key);
    if (key == QChar(13)) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TGradBtn::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TGradBtn::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TGradBtn::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit mouseEnter();
}

void TGradBtn::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit mouseLeave();
}

bool TGradBtn::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(event);
        // A matching shortcut clicks only while the button is enabled; every other event takes the
        // default route.
        if (se->shortcutId() == shortcutId_ && isEnabled()) {
            click();
            return true;
        }
    }
    return QWidget::event(event);
}

QImage TGradBtn::renderFace()
{
    // Paints at logical size into a fresh image, with no device pixel ratio and without touching
    // the screen buffer.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    paintFace(image);
    return image;
}

void TGradBtn::paintEvent(QPaintEvent*)
{
    const qreal dpr = devicePixelRatioF();
    const QSize device(qCeil(width() * dpr), qCeil(height() * dpr));
    // The buffer is remade only when the device size or the ratio changes. Sized in device pixels
    // with the ratio set, it lets paintFace draw in logical coordinates and stay sharp on
    // high-density screens.
    if (bm.size() != device || bm.devicePixelRatio() != dpr) {
        bm = QImage(device, QImage::Format_ARGB32_Premultiplied);
        bm.setDevicePixelRatio(dpr);
    }
    paintFace(bm);
    QPainter screen(this);
    screen.drawImage(0, 0, bm);  // the whole face in one step
}

void TGradBtn::paintFace(QImage& image)
{
    const int w = width();
    const int h = height();
    // White sits under any pixel the gradient leaves unpainted, for example the whole face of a
    // centre style when the half size is 0.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font());
    paintGradient(p, w, h);

    // The 3-D frame: ring k's top row and left column in the top colour, then its right
    // column and bottom row in the bottom colour, which wins at the two odd corners.
    const QColor top = ToQColor(mUp ? FBtnHiliteClr : FBtnShadowClr, palette());
    // When the button is pressed (mUp false), highlight and shadow trade places, so the frame
    // looks sunk.
    const QColor bottom = ToQColor(mUp ? FBtnShadowClr : FBtnHiliteClr, palette());
    for (int k = 0; k < FBtnFrameSize; ++k) {
        const int r = w - 1 - k;
        const int b = h - 1 - k;
        if (r < k || b < k)
            break;
        p.fillRect(QRect(k, k, r - k + 1, 1), top);
        p.fillRect(QRect(k, k, 1, b - k + 1), top);
        p.fillRect(QRect(r, k, 1, b - k + 1), bottom);
        p.fillRect(QRect(k, b, r - k + 1, 1), bottom);
    }

    // The stripped caption serves only for measuring; drawing uses the full caption with
    // TextShowMnemonic, which underlines the marked letter.
    caption2_ = StripAccelerators(caption_);
    paintCaption(p, w, h);

    if (FShowFocus && hasFocus()) {
        QPen pen(Qt::black, 0, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // adjusted(0, 0, -1, -1) makes up for the extra pixel a cosmetic pen adds to drawRect,
        // leaving two pixels clear on every side.
        p.drawRect(QRect(2, 2, w - 4, h - 4).adjusted(0, 0, -1, -1));
    }
}

namespace {

// Fills the half-open rectangle (l, t) .. (r, b); an empty or inverted one draws nothing.
void FillHalfOpen(QPainter& p, int l, int t, int r, int b, const QColor& c)
{
    if (r > l && b > t)
        p.fillRect(QRect(l, t, r - l, b - t), c);
}

}  // namespace

void TGradBtn::paintGradient(QPainter& p, int w, int h)
{
    const int rb = RedOf(FBeginClr), gb = GreenOf(FBeginClr), bb = BlueOf(FBeginClr);
    const int dr = RedOf(FEndClr) - rb, dg = GreenOf(FEndClr) - gb, db = BlueOf(FEndClr) - bb;
    // Colour i of n runs from the begin colour at i 0 to the end colour at i equal to n, each
    // channel moving by its share of the difference; & 0xFF keeps each channel within 0 to 255.
    const auto step = [&](int i, int n) {
        return QColor((rb + MulDiv(i, dr, n)) & 0xFF, (gb + MulDiv(i, dg, n)) & 0xFF,
                      (bb + MulDiv(i, db, n)) & 0xFF);
    };
    switch (FGradientStyle) {
    case gsHorizontal:
        // 256 bands cross the width, band i running from MulDiv(i, w, 256) to MulDiv(i + 1, w,
        // 256), coloured from begin to end left to right.
        for (int i = 0; i <= 255; ++i)
            FillHalfOpen(p, MulDiv(i, w, 256), 0, MulDiv(i + 1, w, 256), h, step(i, 255));
        break;
    case gsVertical:
        for (int i = 0; i <= 255; ++i)
            FillHalfOpen(p, 0, MulDiv(i, h, 256), w, MulDiv(i + 1, h, 256), step(i, 255));
        break;
    case gsElliptic: {
        p.setPen(Qt::NoPen);
        // The ellipses start a quarter of the size beyond each edge and shrink inward 156 times,
        // largest first, so the smaller ones cover the middle. For w 100 the first spans -24 to
        // 128 after truncation and the last 50 to 53.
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
    case gsRectangle: {
        // Rectangles shrink from just past the face toward the centre. With w 80 each side moves
        // 80/2/255, about 0.157, per step, so the 256th rectangle ends near x 40 to 41.
        double left = 0, top = 0, right = w + 2, bottom = h + 2;
        const double sx = w / 2.0 / 255, sy = h / 2.0 / 255;
        for (int i = 0; i <= 255; ++i) {
            left += sx;
            right -= sx;
            top += sy;
            bottom -= sy;
            FillHalfOpen(p, int(std::trunc(left)), int(std::trunc(top)), int(std::trunc(right)),
                         int(std::trunc(bottom)), step(i, 255));
        }
        break;
    }
    case gsVertCenter: {
        const int half = h / 2;
        if (half == 0)
            break;  // the divisor is 0: every step lands at -1, nothing is painted
        // Row i from the top and row h - 1 - i from the bottom share a colour, so the begin colour
        // sits at the edges and the end colour in the middle. With h 25, half is 12 and row 12 is
        // painted twice.
        for (int i = 0; i <= half; ++i) {
            const QColor c = step(i, half);
            FillHalfOpen(p, 0, i, w, i + 1, c);
            FillHalfOpen(p, 0, h - 1 - i, w, h - i, c);
        }
        break;
    }
    case gsHorizCenter: {
        const int half = w / 2;
        if (half == 0)
            break;
        for (int i = 0; i <= half; ++i) {
            const QColor c = step(i, half);
            FillHalfOpen(p, i, 0, i + 1, h, c);
            FillHalfOpen(p, w - 1 - i, 0, w - i, h, c);
        }
        break;
    }
    }
}

void TGradBtn::paintCaption(QPainter& p, int w, int h)
{
    const QFontMetrics fm(p.font());
    // The width comes from the first line of the stripped caption and the height is one font line,
    // so a multi-line caption is centred by its first line only.
    const int tw = fm.horizontalAdvance(caption2_.section(u'\n', 0, 0));
    const int th = fm.height();
    const int press = mUp ? 0 : 1;
    const QRect measured = fm.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption2_);
    const QColor fontColor = palette().color(QPalette::WindowText);
    const auto drawAt = [&](int o, const QColor& c) {
        const int x = (w - tw) / 2 + press + o;
        const int y = (h - th) / 2 + press + o;
        p.setPen(c);
        p.drawText(QRect(x, y, measured.width(), measured.height()),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, caption_);
    };
    const QColor hilite = ToQColor(FTxtHiliteClr, palette());
    const QColor shadow = ToQColor(FTxtShadowClr, palette());
    // Each style draws its shade copies one pixel up-left (-1) or down-right (+1) of the face:
    // heavy shading draws two copies, light shading one, and tsNormal none, and the face colour
    // then goes on top.
    switch (FTextStyle) {
    case tsRaised:
        drawAt(-1, hilite);
        if (FShadeType == stHeavy)
            drawAt(+1, shadow);
        break;
    case tsInset:
        if (FShadeType == stHeavy) {
            drawAt(-1, shadow);
            drawAt(+1, hilite);
        } else {
            drawAt(+1, hilite);
        }
        break;
    case tsNormal:
        break;
    }
    drawAt(0, fontColor);
}

}  // namespace daylo
