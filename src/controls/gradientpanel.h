#pragma once
// A container panel that paints a 100-band gradient (ten layouts), a flat colour or a
// picture, a caption with an optional effect and rotation, and fixed white/grey bevels.
// It can let the user move and resize it.

#include "controls/colors.h"

#include <QImage>
#include <QWidget>

#include <array>

namespace daylo {

enum class BackgroundEffect {
    Flat, StretchImage, TileImage, Up, Down, Left, Right,
    HorizontalIn, HorizontalOut, VerticalIn, VerticalOut
};
enum class VerticalAlignment { Top, Center, Bottom };
enum class TextEffect { None, Shadow, Raised, Lowered, Embossed };
enum class TextRotation { None, Up, Down };
enum class PanelBevel { None, Lowered, Raised, Space };
enum class CaptionAlignment { Left, Right, Center };

using BandColors = std::array<BgrColor, 100>;

// The palette from F to S: entry i = trunc(F + i * (S - F) / 100) per channel, in extended
// precision, so entry 99 stops short of S.
BandColors buildPalette(BgrColor first, BgrColor second);

// Where a pointer at (x, y) grabs a moveable panel of size w x h with resize zones of m.
enum class PanelZone {
    Move, TopLeft, BottomLeft, Left, TopRight, BottomRight, Right, Top, Bottom
};
PanelZone zoneAt(int x, int y, int w, int h, int m);

class GradientPanel : public QWidget {
    Q_OBJECT

public:
    explicit GradientPanel(QWidget* parent = nullptr);

    // Standard panel properties.
    QString caption() const { return caption_; }
    void setCaption(const QString& c) { caption_ = c; update(); }
    BgrColor color() const { return color_; }
    void setColor(BgrColor c) { color_ = c; update(); }
    CaptionAlignment alignment() const { return alignment_; }
    void setAlignment(CaptionAlignment a) { alignment_ = a; update(); }
    PanelBevel bevelInner() const { return bevelInner_; }
    void setBevelInner(PanelBevel b) { bevelInner_ = b; update(); }
    PanelBevel bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(PanelBevel b) { bevelOuter_ = b; update(); }
    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int w) { bevelWidth_ = w; update(); }
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w) { borderWidth_ = w; update(); }

    // Added properties: the repainting setters repaint even when the value is unchanged.
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& image);
    BackgroundEffect backgroundEffect() const { return backgroundEffect_; }
    void setBackgroundEffect(BackgroundEffect d) { backgroundEffect_ = d; repaint(); }
    BgrColor endColor() const { return endColor_; }
    void setEndColor(BgrColor c) { endColor_ = c; repaint(); }
    BgrColor shadowColor() const { return shadowColor_; }
    void setShadowColor(BgrColor c) { shadowColor_ = c; repaint(); }
    BgrColor startColor() const { return startColor_; }
    void setStartColor(BgrColor c) { startColor_ = c; repaint(); }
    bool is3D() const { return is3D_; }
    void set3D(bool on) { is3D_ = on; repaint(); }
    TextEffect textEffect() const { return textEffect_; }
    void setTextEffect(TextEffect e) { textEffect_ = e; repaint(); }
    TextRotation textRotation() const { return textRotation_; }
    void setTextRotation(TextRotation r) { textRotation_ = r; repaint(); }
    VerticalAlignment verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(VerticalAlignment v) { verticalAlignment_ = v; repaint(); }
    int resizeMargin() const { return resizeMargin_; }
    void setResizeMargin(int m) { resizeMargin_ = m; }
    bool isMovable() const { return movable_; }
    void setMovable(bool m);

    // The face as painted, at the panel's size.
    QImage renderFace();

signals:
    void moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintFace(QPainter& p, int w, int h);
    void paintBackground(QPainter& p, int w, int h);
    void paintCaption(QPainter& p, int w, int h);
    void paintBevels(QPainter& p, int w, int h);

    QString caption_;
    BgrColor color_ = kSystemButtonFace;
    CaptionAlignment alignment_ = CaptionAlignment::Center;
    PanelBevel bevelInner_ = PanelBevel::None;
    PanelBevel bevelOuter_ = PanelBevel::Raised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;

    BackgroundEffect backgroundEffect_ = BackgroundEffect::VerticalIn;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Center;
    BgrColor endColor_ = kWhite;
    BgrColor startColor_ = kTeal;
    BgrColor shadowColor_ = kGray;
    TextEffect textEffect_ = TextEffect::Shadow;
    TextRotation textRotation_ = TextRotation::None;
    bool is3D_ = false;
    QImage picture_;
    BandColors bands_{};
    int resizeMargin_ = 6;
    bool movable_ = false;

    PanelZone dragZone_ = PanelZone::Move;
    QPoint dragStart_;
    QRect startGeometry_;
    bool dragging_ = false;
};

}  // namespace daylo
