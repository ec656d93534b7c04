#pragma once
// The look of the main window: its typeface, colours and the way its buttons, bars and
// labels are made, so every page is built the same way.

#include "BoxLabl.h"
#include "GradBtn.h"
#include "Gradpan.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace daylo {

inline constexpr TColor kBarEnd = 0x6C5553;       // RGB (83, 85, 108)
inline constexpr TColor kHeaderStart = 0x604B4A;  // RGB (74, 75, 96)
inline constexpr TColor kStepShadow = 0xA28C8E;   // RGB (142, 140, 162)
inline constexpr TColor kTeal = 0x808000;         // RGB (0, 128, 128)
inline constexpr TColor kTopButton = 0xC08080;    // RGB (128, 128, 192)

// The window's typeface at a character height in pixels.
QFont AppFont(int pixels, bool bold = false);

// A gradient button with the window's look: white caption, plain text, no frame, no focus
// rectangle, hand cursor, flat face in `colour` with `shadow` as frame shadow.
TGradBtn* MakeButton(QWidget* parent, const QString& name, const QString& caption, int width,
                     int height, TColor begin, TColor end, TColor shadow);
// The bars and page header strips: a downward gradient from `start` to the bar colour.
TGradPan* MakeBar(QWidget* parent, const QString& name, TColor start, int height);
// A page header strip with its white bold caption at the left.
TGradPan* MakeHeaderStrip(QWidget* parent, const QString& name, const QString& caption);
// A plain label.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int pixels, bool bold,
                  const QColor& colour);

// A choice of one among titled items (the settings page's input style and list source).
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
    int ItemIndex() const;
    void setItemIndex(int index);  // -1: no item chosen
    QRadioButton* item(int index) const { return buttons_.value(index); }
    int count() const { return int(buttons_.size()); }

private:
    QList<QRadioButton*> buttons_;
};

}  // namespace daylo
