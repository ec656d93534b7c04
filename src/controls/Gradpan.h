#pragma once
// A container panel that paints a 100-band gradient (ten layouts), a flat colour or a
// picture, a caption with an optional effect and rotation, and fixed white/grey bevels.
// It can let the user move and resize it.

#include "colors.h"

#include <QImage>
#include <QWidget>

#include <array>

namespace daylo {

enum TDirection {
    bdFlat, bdStretchImage, bdTileImage, bdUp, bdDown, bdLeft, bdRight,
    bdHorzIn, bdHorzOut, bdVertIn, bdVertOut
};
enum TVertAlign { vlTop, vlCenter, VlBottom };
enum TTextEffect { tenone, teShadow, teRaised, teLowered, teEmbossed };
enum TTextRotation { trNone, TrUp, TrDown };
enum TBevelCut { bvNoneCut, bvLoweredCut, bvRaisedCut, bvSpaceCut };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

using TGrArray = std::array<TColor, 100>;

// The palette from F to S: entry i = trunc(F + i * (S - F) / 100) per channel, in extended
// precision, so entry 99 stops short of S.
TGrArray BuildPalette(TColor first, TColor second);

// Where a pointer at (x, y) grabs a moveable panel of size w x h with resize zones of m.
enum class PanelZone {
    Move, TopLeft, BottomLeft, Left, TopRight, BottomRight, Right, Top, Bottom
};
PanelZone ZoneAt(int x, int y, int w, int h, int m);

class TGradPan : public QWidget {
    Q_OBJECT

public:
    explicit TGradPan(QWidget* parent = nullptr);

    // Standard panel properties.
    QString Caption() const { return caption_; }
    void setCaption(const QString& c) { caption_ = c; update(); }
    TColor Color() const { return color_; }
    void setColor(TColor c) { color_ = c; update(); }
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment a) { alignment_ = a; update(); }
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut b) { bevelInner_ = b; update(); }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut b) { bevelOuter_ = b; update(); }
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int w) { bevelWidth_ = w; update(); }
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int w) { borderWidth_ = w; update(); }

    // Added properties: the repainting setters repaint even when the value is unchanged.
    const QImage& Bitmap() const { return fpicture; }
    void setBitmap(const QImage& image);
    TDirection BackGroundEffect() const { return FDir; }
    void setBackGroundEffect(TDirection d) { FDir = d; repaint(); }
    TColor ColorEnd() const { return bgrgb; }
    void setColorEnd(TColor c) { bgrgb = c; repaint(); }
    TColor ColorShadow() const { return forgb; }
    void setColorShadow(TColor c) { forgb = c; repaint(); }
    TColor ColorStart() const { return fgrgb; }
    void setColorStart(TColor c) { fgrgb = c; repaint(); }
    bool Ctl3D() const { return fCtl3D; }
    void setCtl3D(bool on) { fCtl3D = on; repaint(); }
    TTextEffect TextEffect() const { return fte; }
    void setTextEffect(TTextEffect e) { fte = e; repaint(); }
    TTextRotation TextRotation() const { return ftr; }
    void setTextRotation(TTextRotation r) { ftr = r; repaint(); }
    TVertAlign VertAlign() const { return fvertalign; }
    void setVertAlign(TVertAlign v) { fvertalign = v; repaint(); }
    int Marge() const { return fmarge; }
    void setMarge(int m) { fmarge = m; }
    bool Moveable() const { return fmoveable; }
    void setMoveable(bool m);

    // The face as painted, at the panel's size.
    QImage renderFace();

signals:
    void OnPanelMove();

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
    TColor color_ = clBtnFace;
    TAlignment alignment_ = taCenter;
    TBevelCut bevelInner_ = bvNoneCut;
    TBevelCut bevelOuter_ = bvRaisedCut;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;

    TDirection FDir = bdVertIn;
    TVertAlign fvertalign = vlCenter;
    TColor bgrgb = 0xFFFFFF;
    TColor fgrgb = 0x808000;
    TColor forgb = 0x808080;
    TTextEffect fte = teShadow;
    TTextRotation ftr = trNone;
    bool fCtl3D = false;
    QImage fpicture;
    TGrArray ga{};
    int fmarge = 6;
    bool fmoveable = false;

    PanelZone dragZone_ = PanelZone::Move;
    QPoint dragStart_;
    QRect startGeometry_;
    bool dragging_ = false;
};

}  // namespace daylo
