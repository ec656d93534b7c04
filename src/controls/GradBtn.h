#pragma once
// A push button that paints its whole face: a gradient in one of six styles, a 3-D frame
// whose colours swap while held down, and a caption with an optional engraved look.

#include "colors.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace daylo {

enum TGradientStyle { gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter };
enum TTextStyle { tsNormal, tsRaised, tsInset };
enum TShadeType { stLight, stHeavy };
enum TPreset { None, GoldCoast, LimeBox, Aluminum, SunRise };

class TGradBtn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(uint BeginColor READ BeginColor WRITE setBeginColor)
    Q_PROPERTY(uint EndColor READ EndColor WRITE setEndColor)

public:
    explicit TGradBtn(QWidget* parent = nullptr);
    ~TGradBtn() override;

    TColor BtnHiliteClr() const { return FBtnHiliteClr; }
    void setBtnHiliteClr(TColor value) { setColor(FBtnHiliteClr, value); }
    TColor BtnShadowClr() const { return FBtnShadowClr; }
    void setBtnShadowClr(TColor value) { setColor(FBtnShadowClr, value); }
    int BtnFrameSize() const { return FBtnFrameSize; }
    // Accepted only when it differs and is at most Width div 2 - 5 and Height div 2 - 5.
    void setBtnFrameSize(int value);
    TColor TxtHiliteClr() const { return FTxtHiliteClr; }
    void setTxtHiliteClr(TColor value) { setColor(FTxtHiliteClr, value); }
    TColor TxtShadowClr() const { return FTxtShadowClr; }
    void setTxtShadowClr(TColor value) { setColor(FTxtShadowClr, value); }
    TColor BeginColor() const { return FBeginClr; }
    void setBeginColor(TColor value) { setColor(FBeginClr, value); }
    TColor EndColor() const { return FEndClr; }
    void setEndColor(TColor value) { setColor(FEndClr, value); }
    // Start, end and (frame) shadow colour in one go, as the window highlights a choice.
    void setColors(TColor begin, TColor end, TColor shadow);
    bool SwapColors() const { return FSwapClr; }
    void setSwapColors(bool value) { FSwapClr = value; }
    bool ShowFocus() const { return FShowFocus; }
    void setShowFocus(bool value) { FShowFocus = value; }
    TGradientStyle GradientStyle() const { return FGradientStyle; }
    void setGradientStyle(TGradientStyle value);
    TTextStyle TextStyle() const { return FTextStyle; }
    void setTextStyle(TTextStyle value);
    TShadeType TextShadeType() const { return FShadeType; }
    void setTextShadeType(TShadeType value);
    TPreset Presets() const { return FPreset; }
    // Applies a preset bundle in the design environment only; a running program's
    // assignment changes nothing.
    void setPresets(TPreset value);

    // Design time is an explicit state: off in the running program.
    bool designing() const { return designing_; }
    void setDesigning(bool value) { designing_ = value; }

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The caption with accelerator markers processed, as last painted.
    QString Caption2() const { return caption2_; }
    bool isUp() const { return mUp; }

    // Performs a click: raises OnClick (the clicked signal).
    void click();

    // The face as painted, at the control's size in device-independent pixels.
    QImage renderFace();

    // The key typed, which the handler may change or clear (a null QChar).
    std::function<void(TGradBtn*, QChar&)> OnKeyPress;

    static QString StripAccelerators(const QString& caption);

    QSize sizeHint() const override;

signals:
    void clicked();
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);
    void mouseEnter();
    void mouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setColor(TColor& field, TColor value);
    void exchangeColors();
    void paintFace(QImage& image);
    void paintGradient(class QPainter& p, int w, int h);
    void paintCaption(class QPainter& p, int w, int h);

    TColor FBtnHiliteClr = clBtnHighlight;
    TColor FBtnShadowClr = clBtnShadow;
    int FBtnFrameSize = 1;
    TColor FTxtHiliteClr = clBtnHighlight;
    TColor FTxtShadowClr = clBtnShadow;
    TColor FBeginClr = 0x800000;
    TColor FEndClr = 0xFFFF00;
    bool FSwapClr = true;
    bool FShowFocus = true;
    TGradientStyle FGradientStyle = gsVertCenter;
    TTextStyle FTextStyle = tsRaised;
    TShadeType FShadeType = stLight;
    bool mUp = true;
    QImage bm;
    TColor TmpClr = 0;
    TPreset FPreset = None;
    QString caption_;
    QString caption2_;
    bool designing_ = false;
    bool pressedInside_ = false;
    int shortcutId_ = 0;
};

}  // namespace daylo
