#pragma once
// Over the window in the last seconds before an idle logout: whose turn ends, how many
// seconds are left, 「続ける」 for a worker who is still there (any touch counts as well) and
// 「ログアウト」 for the next one. While it shows, a tap elsewhere only ends the warning: it
// never reaches the form under it.

#include <QFrame>

class QBoxLayout;
class QLabel;

namespace daylo {

class EntrySession;
class GradientButton;
class IdleWatch;

class IdleWarning : public QFrame {
    Q_OBJECT

public:
    IdleWarning(IdleWatch& watch, EntrySession& session, QWidget* parent);

signals:
    void logoutRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSecondsLeft(int seconds);
    void showText();
    void end();
    void place();

    IdleWatch& watch_;
    EntrySession& session_;
    QWidget* shield_;  // over the pages while the warning shows: taps stop here
    QLabel* worker_;
    QLabel* text_;
    GradientButton* continueButton_;
    GradientButton* logoutButton_;
    QBoxLayout* buttons_;
    int secondsLeft_ = 0;  // 0: no warning
    bool asked_ = false;   // ログアウト tapped for this warning
};

}  // namespace daylo
