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

// How a gradient button looks: the bevel's colours and width, the gradient, the caption's
// relief. A value, so a page sets a whole look at once.
struct ButtonLook {
    BgrColor buttonHighlightColor = kSystemButtonHighlight;
    BgrColor buttonShadowColor = kSystemButtonShadow;
    int buttonFrameWidth = 1;
    BgrColor textHighlightColor = kSystemButtonHighlight;
    BgrColor textShadowColor = kSystemButtonShadow;
    BgrColor beginColor = kNavy;
    BgrColor endColor = kAqua;
    bool swapColors = true;  // the gradient turns over while pressed
    bool showFocus = true;
    GradientStyle gradientStyle = GradientStyle::VerticalCenter;
    TextStyle textStyle = TextStyle::Raised;
    ShadeType shadeType = ShadeType::Light;
    friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

class GradientButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(uint beginColor READ beginColor WRITE setBeginColor)
    Q_PROPERTY(uint endColor READ endColor WRITE setEndColor)

public:
    explicit GradientButton(QWidget* parent = nullptr);
    ~GradientButton() override;

    // The face's colours, frame and text style, changed together: one repaint.
    const ButtonLook& look() const { return look_; }
    void setLook(const ButtonLook& look);
    void changeLook(const std::function<void(ButtonLook&)>& change);
    // The gradient's ends, as properties (style sheets of the gallery set them by name).
    BgrColor beginColor() const { return look_.beginColor; }
    void setBeginColor(BgrColor value) { changeLook([value](ButtonLook& l) { l.beginColor = value; }); }
    BgrColor endColor() const { return look_.endColor; }
    void setEndColor(BgrColor value) { changeLook([value](ButtonLook& l) { l.endColor = value; }); }
    void setColors(BgrColor begin, BgrColor end, BgrColor shadow);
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
    void exchangeColors();
    void paintFace(QImage& image);
    void paintGradient(class QPainter& p, int w, int h);
    void paintCaption(class QPainter& p, int w, int h);

    ButtonLook look_;
    bool up_ = true;
    QImage face_;
    ButtonPreset preset_ = ButtonPreset::None;
    QString caption_;
    QString caption2_;
    bool designing_ = false;
    bool pressedInside_ = false;
    int shortcutId_ = 0;
};

}  // namespace daylo
