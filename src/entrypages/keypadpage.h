#pragma once
// The time keypad page: keys for the hours, the tens and the ones of the minutes, each
// block titled, the read-outs, and "確　認". It keeps what has been keyed and says so.

#include "entrypages/keyblock.h"

namespace daylo {

class KeypadPage : public QWidget {
    Q_OBJECT

public:
    explicit KeypadPage(QWidget* parent = nullptr);

    // Nothing read, no key chosen but the 0 of the minutes.
    void reset();

signals:
    // A ones key completes a duration; 確　認 confirms what is keyed so far.
    void durationKeyed(int hours, int minutes);
    void durationConfirmed(int hours, int minutes);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void pickHour(int digit);
    void pickMinuteTens(int digit);
    void pickMinuteOnes(int digit);
    int minutes() const { return minuteTens_ * 10 + minuteOnes_; }

    GradientPanel* header_;
    QWidget* pad_;
    QList<QWidget*> readOutRow_;
    QLabel* hourReadout_;
    QLabel* minuteReadout_;
    QList<GradientButton*> hourKeys_;  // 0 .. 9 hours, by digit
    QList<GradientButton*> tensKeys_;  // 00 .. 50 minutes, by tens digit
    QList<GradientButton*> onesKeys_;  // 0 .. 9 minutes, by digit
    KeyBlock hourBlock_, tensBlock_, onesBlock_;  // the keys in the order they are shown
    GradientButton* confirmButton_;
    int hour_ = 0, minuteTens_ = 0, minuteOnes_ = 0;
};

// A read-out of the time pages: light digits on the dark box of the report date.
QLabel* makeReadOut(QWidget* parent, const QString& name);

}  // namespace daylo
