#pragma once
// The time keypad page: one key for the hours, one for the tens and one for the ones of
// the minutes, the read-outs, and "確　認".

#include "look.h"

#include <QMap>

namespace daylo {

class KeypadPage : public QWidget {
    Q_OBJECT

public:
    explicit KeypadPage(QWidget* parent = nullptr);

    GradientPanel* header;
    QLabel* hourReadout;
    QLabel* minuteReadout;
    QList<GradientButton*> hourKeys;     // 0 .. 9 hours, by digit
    QList<GradientButton*> tensKeys;     // 00 .. 50 minutes, by tens digit
    QList<GradientButton*> onesKeys;     // 0 .. 9 minutes, by digit
    GradientButton* confirmButton;

    // The digit a key carries (its tag).
    static int digitOf(const GradientButton* key) { return key->property("tag").toInt(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* pad_;
};

// The two colour states of a key.
void setKeyNormal(GradientButton* key);
void setKeySelected(GradientButton* key);

}  // namespace daylo
