#pragma once
// A label inside an optional frame (background, up to two bevels, a single-line border)
// that can also show a number with fixed decimals or a one-argument pattern.

#include "controls/colors.h"

#include <QWidget>

namespace daylo {

enum class VerticalPlacement { Top, Center, Bottom };
enum class LabelBorder { Single, None };
enum class LabelBevel { Raised, None, Lowered };

class FramedLabel : public QWidget {
    Q_OBJECT

public:
    explicit FramedLabel(QWidget* parent = nullptr);

    Qt::AlignmentFlag alignment() const { return alignment_; }
    void setAlignment(Qt::AlignmentFlag a);  // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter
    VerticalPlacement verticalPlacement() const { return verticalPlacement_; }
    void setVerticalPlacement(VerticalPlacement a);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    int textBorder() const { return textBorder_; }
    void setTextBorder(int v);
    LabelBevel bevelInner() const { return bevelInner_; }
    void setBevelInner(LabelBevel v);
    LabelBevel bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(LabelBevel v);
    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int v);
    QString formatString() const { return formatString_; }
    void setFormatString(const QString& v) { formatString_ = v; }
    BgrColor color() const { return color_; }
    void setColor(BgrColor c);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    LabelBorder borderStyle() const { return borderStyle_; }
    void setBorderStyle(LabelBorder v);
    int decimals() const { return decimals_; }
    void setDecimals(int v) { decimals_ = static_cast<signed char>(v); }

    double asFloat() const;
    void setAsFloat(double v);
    int asInteger() const;
    void setAsInteger(int n);

    virtual QString labelText() const { return caption_; }
    virtual void setLabelText(const QString& text) { setCaption(text); }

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

    Qt::AlignmentFlag alignment_ = Qt::AlignHCenter;
    VerticalPlacement verticalPlacement_ = VerticalPlacement::Center;
    int textBorder_ = 2;
    bool wordWrap_ = false;
    LabelBorder borderStyle_ = LabelBorder::None;
    signed char decimals_ = 0;
    double value_ = 0;
    LabelBevel bevelInner_ = LabelBevel::Lowered;
    LabelBevel bevelOuter_ = LabelBevel::Raised;
    int bevelWidth_ = 1;
    QString formatString_;
    QString caption_;
    BgrColor color_ = kSystemButtonFace;
};

}  // namespace daylo
