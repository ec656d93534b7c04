#pragma once
// A container panel that paints a 100-band gradient (ten layouts), a flat colour or a
// picture, a caption with an optional effect and rotation, and fixed white/grey bevels.
// It can let the user move and resize it.

#include "controls/colors.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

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

// How a gradient panel fills itself and draws its caption.
struct PanelLook {
    BackgroundEffect backgroundEffect = BackgroundEffect::VerticalIn;
    VerticalAlignment verticalAlignment = VerticalAlignment::Center;
    BgrColor endColor = kWhite;
    BgrColor startColor = kTeal;
    BgrColor shadowColor = kGray;
    TextEffect textEffect = TextEffect::Shadow;
    TextRotation textRotation = TextRotation::None;
    bool is3D = false;
    friend bool operator==(const PanelLook&, const PanelLook&) = default;
};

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
    // The background and the caption's effect, changed together: one repaint.
    const PanelLook& look() const { return look_; }
    void setLook(const PanelLook& look);
    void changeLook(const std::function<void(PanelLook&)>& change);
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

    PanelLook look_;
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
