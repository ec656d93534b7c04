#pragma once
// The look of the main window: its typeface, colours and the way its buttons, bars and
// labels are made, so every page is built the same way.

#include "controls/framedlabel.h"
#include "controls/gradientbutton.h"
#include "controls/gradientpanel.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <functional>

namespace daylo {

inline constexpr BgrColor kBarEnd = 0x6C5553;       // RGB (83, 85, 108)
inline constexpr BgrColor kHeaderStart = 0x604B4A;  // RGB (74, 75, 96)
inline constexpr BgrColor kStepShadow = 0xA28C8E;   // RGB (142, 140, 162)
inline constexpr BgrColor kTopButton = 0xC08080;    // RGB (128, 128, 192)
inline constexpr BgrColor kEvenRowTint = 0xF4F1F0;  // RGB (240, 241, 244)

// The window's typeface at a character height in pixels.
QFont appFont(int pixels, bool bold = false);

// A gradient button with the window's look: white caption, plain text, no frame, no focus
// rectangle, hand cursor, flat face in `colour` with `shadow` as frame shadow.
GradientButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int width,
                     int height, BgrColor begin, BgrColor end, BgrColor shadow);
// The bars and page header strips: a downward gradient from `start` to the bar colour.
GradientPanel* makeBar(QWidget* parent, const QString& name, BgrColor start, int height);
void setBarLook(GradientPanel& bar, BgrColor start, int height);
// A page header strip with its white bold caption at the left.
GradientPanel* makeHeaderStrip(QWidget* parent, const QString& name, const QString& caption);
// A plain label.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int pixels, bool bold,
                  const QColor& colour);

// Runs a worker's action; an error it raises is shown over `owner` and the program goes on.
void runShowingErrors(QWidget* owner, const std::function<void()>& action);

// A tooltip that shows `text` as typed: a tooltip that looks like markup is otherwise
// rendered as rich text, so office and worker texts go through here.
QString plainToolTip(const QString& text);

// A choice of one among titled items (the settings page's input style and list source).
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);  // -1: no item chosen
    QRadioButton* item(int index) const { return buttons_.value(index); }
    int count() const { return int(buttons_.size()); }

signals:
    void itemIndexChanged();

private:
    QList<QRadioButton*> buttons_;
};

}  // namespace daylo
