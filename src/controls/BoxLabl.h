#pragma once
// A label inside an optional frame (background, up to two bevels, a single-line border)
// that can also show a number with fixed decimals or a one-argument pattern.

#include "colors.h"

#include <QWidget>

namespace daylo {

enum THorizontalAlignment { haTop, haCenter, haBottom };
enum TBorderStyle { bsSingle, bsNone };
enum TBevelStyle { bvRaised, bvNone, bvLowered };

class TCustomBoxLabel : public QWidget {
    Q_OBJECT

public:
    explicit TCustomBoxLabel(QWidget* parent = nullptr);

    Qt::AlignmentFlag Alignment() const { return FAlignment; }
    void setAlignment(Qt::AlignmentFlag a);  // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter
    THorizontalAlignment HorizontalAlign() const { return FHoriAlign; }
    void setHorizontalAlign(THorizontalAlignment a);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int TextBorder() const { return FTextBorder; }
    void setTextBorder(int v);
    TBevelStyle BevelInner() const { return FBevelInner; }
    void setBevelInner(TBevelStyle v);
    TBevelStyle BevelOuter() const { return FBevelOuter; }
    void setBevelOuter(TBevelStyle v);
    int BevelWidth() const { return FBevelWidth; }
    void setBevelWidth(int v);
    QString FormatString() const { return FFormatString; }
    void setFormatString(const QString& v) { FFormatString = v; }
    TColor Color() const { return color_; }
    void setColor(TColor c);
    bool WordWrap() const { return FWordWrap; }
    void setWordWrap(bool v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void setBorderStyle(TBorderStyle v);
    int Decimals() const { return FDecimals; }
    void setDecimals(int v) { FDecimals = static_cast<signed char>(v); }

    double AsFloat() const;
    void setAsFloat(double v);
    int AsInteger() const;
    void setAsInteger(int n);

    virtual QString GetLabelText() const { return caption_; }
    virtual void SetLabelText(const QString& text) { setCaption(text); }

    // The label as painted, at its size.
    QImage renderFace();
    // Where the caption is drawn (after placement and the frame limits).
    QRect textBox() const;
    // The frame inset: the space the bevels and the border take.
    int frameInset() const;

    QSize sizeHint() const override { return QSize(70, 20); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintFace(QPainter& p, int w, int h) const;

    Qt::AlignmentFlag FAlignment = Qt::AlignHCenter;
    THorizontalAlignment FHoriAlign = haCenter;
    int FTextBorder = 2;
    bool FWordWrap = false;
    TBorderStyle FBorderStyle = bsNone;
    signed char FDecimals = 0;
    double FValue = 0;
    TBevelStyle FBevelInner = bvLowered;
    TBevelStyle FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    QString FFormatString;
    QString caption_;
    TColor color_ = clBtnFace;
};

class TBoxLabel : public TCustomBoxLabel {
    Q_OBJECT

public:
    using TCustomBoxLabel::TCustomBoxLabel;
};

}  // namespace daylo
