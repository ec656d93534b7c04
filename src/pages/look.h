#pragma once
// The look of the main window: its typeface, colours and the way its buttons, bars and
// labels are made, so every page is built the same way.

#include "controls/framedlabel.h"
#include "controls/gradientbutton.h"
#include "controls/gradientpanel.h"
#include "controls/touchsize.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "core/language.h"

#include <functional>

namespace daylo {

inline constexpr BgrColor kBarEnd = 0x6C5553;       // RGB (83, 85, 108)
inline constexpr BgrColor kHeaderStart = 0x604B4A;  // RGB (74, 75, 96)
inline constexpr BgrColor kStepShadow = 0xA28C8E;   // RGB (142, 140, 162)
inline constexpr BgrColor kTopButton = 0xA06060;    // RGB (96, 96, 160): white on it reads 5.7:1
inline constexpr BgrColor kQuitButton = 0x282896;   // RGB (150, 40, 40): the button that ends the program
inline constexpr BgrColor kCancelStart = 0x826C6E;  // RGB (110, 108, 130): white on it reads 5.1:1
inline constexpr BgrColor kEvenRowTint = 0xF4F1F0;  // RGB (240, 241, 244)
// Text on white: the titles and units of the pages.
inline const QColor kLabelText{83, 85, 108};
// Backgrounds: the date boxes, the job's details and the recent work panel, the notices.
inline const QColor kDateBoxColour{32, 34, 49};
inline const QColor kJobInfoColour{0xF4, 0xF4, 0xF4};
inline const QColor kNoticeBarColour{50, 52, 66};
// Behind a report date that is not today's (titles and units read on it).
inline const QColor kOtherDayColour{255, 205, 50};
// Around a time selector the entry still needs.
inline const QColor kMissingTimeColour{200, 90, 0};
// Days of the months before and after on the calendar, still readable (4.9:1).
inline const QColor kOtherMonthText{112, 112, 112};
// Sundays and holidays on the calendar.
inline const QColor kHolidayText{181, 0, 90};

// A text in the worker's language: asked again after each change of language, so what
// shows it follows without being rebuilt (a lambda returning tr("…")).
using TranslatedText = std::function<QString()>;

// The window's typeface at a designed character height in pixels, drawn at this screen's
// density and never below the smallest readable text.
QFont appFont(int pixels, bool bold = false);
// The typeface of a language for every font of the window, those made already too; call it
// before switching the language, so the texts are measured in their own face.
void useFontsFor(const QString& language);

// A gradient button with the window's look: white caption, plain text, no frame, no focus
// rectangle, hand cursor, flat face in `colour` with `shadow` as frame shadow. Its size is
// in logical pixels (touch::px of the millimetres it needs).
GradientButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int width,
                     int height, BgrColor begin, BgrColor end, BgrColor shadow);
GradientButton* makeButton(QWidget* parent, const QString& name, const TranslatedText& caption, int width, int height,
                           BgrColor begin, BgrColor end, BgrColor shadow);
// A button of a set of choices (a step, a tab, a language, a side) shown chosen (teal) or not.
void showChosen(GradientButton& button, bool chosen);
// The bars and page header strips: a downward gradient from `start` to the bar colour.
GradientPanel* makeBar(QWidget* parent, const QString& name, BgrColor start, int height);
void setBarLook(GradientPanel& bar, BgrColor start, int height);
// A page header strip with its white bold caption at the left.
GradientPanel* makeHeaderStrip(QWidget* parent, const QString& name, const TranslatedText& caption);
int headerStripHeight();
// A panel over a page (the recent work, the languages): framed, on the light grey of the
// job's details.
void setPanelLook(QFrame& panel);

// Lays `page` out again after each change of language: its texts changed their widths.
void relayoutOnLanguageChange(QWidget* page);
// A plain label.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int pixels, bool bold,
                  const QColor& colour);
QLabel* makeLabel(QWidget* parent, const QString& name, const TranslatedText& text, int pixels, bool bold,
                  const QColor& colour);

// Runs a worker's action; an error it raises is shown over `owner` and the program goes on.
void runShowingErrors(QWidget* owner, const std::function<void()>& action);

// Between the parts of a line put together from several (time, job, kind, content): an
// ideographic space where the language writes one, two plain spaces elsewhere.
QString partSeparator();

// A tooltip that shows `text` as typed: a tooltip that looks like markup is otherwise
// rendered as rich text, so office and worker texts go through here.
QString plainToolTip(const QString& text);

// A group box whose title is drawn whole: the style sizes a title in the bold face and draws
// it in the regular one, which some faces set wider, so its last character was cut.
void keepTitleWhole(QGroupBox* group);

// A choice of one among titled items (the settings page's input style and list source).
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    // The title and the items in the worker's language.
    RadioGroup(const TranslatedText& title, const std::function<QStringList()>& items, QWidget* parent = nullptr,
               Qt::Orientation orientation = Qt::Vertical);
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
