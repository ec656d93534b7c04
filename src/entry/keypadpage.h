#pragma once
// The time keypad page: one key for the hours, one for the tens and one for the ones of
// the minutes, the read-outs, and "確　認".

#include "look.h"

#include <QMap>

namespace daylo {

class TKeypadPage : public QWidget {
    Q_OBJECT

public:
    explicit TKeypadPage(QWidget* parent = nullptr);

    TGradPan* header;
    QLabel* tempHour;
    QLabel* tempTime;
    QList<TGradBtn*> hourKeys;     // hours00 .. hours09, by digit
    QList<TGradBtn*> tensKeys;     // minutesBtn00 .. minutesBtn50, by digit
    QList<TGradBtn*> onesKeys;     // minutesBtnnull, minutesBtn01 .. minutesBtn09, by digit
    TGradBtn* GradBtn9;

    // The digit a key carries (its tag).
    static int digitOf(const TGradBtn* key) { return key->property("tag").toInt(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* pad_;
};

// The two colour states of a key.
void SetKeyNormal(TGradBtn* key);
void SetKeySelected(TGradBtn* key);

}  // namespace daylo
