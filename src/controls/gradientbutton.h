#pragma once
// A push button that paints its whole face: a gradient in one of six styles, a 3-D frame
// whose colours swap while held down, and a caption with an optional engraved look.

#include "controls/colors.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace daylo {

enum class GradientStyle { Horizontal, Vertical, Elliptic, Rectangle, VerticalCenter, HorizontalCenter };
enum class TextStyle { Normal, Raised, Inset };
enum class ShadeType { Light, Heavy };
enum class ButtonPreset { None, GoldCoast, LimeBox, Aluminum, SunRise };

class GradientButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(uint beginColor READ beginColor WRITE setBeginColor)
    Q_PROPERTY(uint endColor READ endColor WRITE setEndColor)

public:
    explicit GradientButton(QWidget* parent = nullptr);
    ~GradientButton() override;

    BgrColor buttonHighlightColor() const { return buttonHighlightColor_; }
    void setButtonHighlightColor(BgrColor value) { setColor(buttonHighlightColor_, value); }
    BgrColor buttonShadowColor() const { return buttonShadowColor_; }
    void setButtonShadowColor(BgrColor value) { setColor(buttonShadowColor_, value); }
    int buttonFrameWidth() const { return buttonFrameWidth_; }
    // Accepted only when it differs and is at most Width div 2 - 5 and Height div 2 - 5.
    void setButtonFrameWidth(int value);
    BgrColor textHighlightColor() const { return textHighlightColor_; }
    void setTextHighlightColor(BgrColor value) { setColor(textHighlightColor_, value); }
    BgrColor textShadowColor() const { return textShadowColor_; }
    void setTextShadowColor(BgrColor value) { setColor(textShadowColor_, value); }
    BgrColor beginColor() const { return beginColor_; }
    void setBeginColor(BgrColor value) { setColor(beginColor_, value); }
    BgrColor endColor() const { return endColor_; }
    void setEndColor(BgrColor value) { setColor(endColor_, value); }
    // Start, end and (frame) shadow colour in one go, as the window highlights a choice.
    void setColors(BgrColor begin, BgrColor end, BgrColor shadow);
    bool swapsColors() const { return swapColors_; }
    void setSwapColors(bool value) { swapColors_ = value; }
    bool showsFocus() const { return showFocus_; }
    void setShowFocus(bool value) { showFocus_ = value; }
    GradientStyle gradientStyle() const { return gradientStyle_; }
    void setGradientStyle(GradientStyle value);
    TextStyle textStyle() const { return textStyle_; }
    void setTextStyle(TextStyle value);
    ShadeType textShadeType() const { return shadeType_; }
    void setTextShadeType(ShadeType value);
    ButtonPreset preset() const { return preset_; }
    // Applies a preset bundle in the design environment only; a running program's
    // assignment changes nothing.
    void setPreset(ButtonPreset value);

    // Design time is an explicit state: off in the running program.
    bool designing() const { return designing_; }
    void setDesigning(bool value) { designing_ = value; }

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The caption with accelerator markers processed, as last painted.
    QString paintedCaption() const { return caption2_; }
    bool isUp() const { return up_; }

    // Performs a click: emits clicked().
    void click();

    // The face as painted, at the control's size in device-independent pixels.
    QImage renderFace();

    // The key typed, which the handler may change or clear (a null QChar).
    std::function<void(GradientButton*, QChar&)> onKeyPress;

    static QString stripAccelerators(const QString& caption);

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
    void setColor(BgrColor& field, BgrColor value);
    void exchangeColors();
    void paintFace(QImage& image);
    void paintGradient(class QPainter& p, int w, int h);
    void paintCaption(class QPainter& p, int w, int h);

    BgrColor buttonHighlightColor_ = kSystemButtonHighlight;
    BgrColor buttonShadowColor_ = kSystemButtonShadow;
    int buttonFrameWidth_ = 1;
    BgrColor textHighlightColor_ = kSystemButtonHighlight;
    BgrColor textShadowColor_ = kSystemButtonShadow;
    BgrColor beginColor_ = kNavy;
    BgrColor endColor_ = kAqua;
    bool swapColors_ = true;
    bool showFocus_ = true;
    GradientStyle gradientStyle_ = GradientStyle::VerticalCenter;
    TextStyle textStyle_ = TextStyle::Raised;
    ShadeType shadeType_ = ShadeType::Light;
    bool up_ = true;
    QImage face_;
    BgrColor swapColor_ = 0;
    ButtonPreset preset_ = ButtonPreset::None;
    QString caption_;
    QString caption2_;
    bool designing_ = false;
    bool pressedInside_ = false;
    int shortcutId_ = 0;
};

}  // namespace daylo
