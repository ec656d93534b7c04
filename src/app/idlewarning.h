#pragma once
// Over the window in the last seconds before an idle logout: how many seconds are left, and
// 「続ける」 for a worker who is still there (any touch counts as well).

#include <QFrame>

class QLabel;

namespace daylo {

class EntrySession;
class GradientButton;
class IdleWatch;

class IdleWarning : public QFrame {
    Q_OBJECT

public:
    IdleWarning(IdleWatch& watch, EntrySession& session, QWidget* parent);

private:
    void showSecondsLeft(int seconds);
    void place();

    IdleWatch& watch_;
    EntrySession& session_;
    QLabel* text_;
    GradientButton* continueButton_;
    int secondsLeft_ = 0;
};

}  // namespace daylo
