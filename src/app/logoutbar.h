#pragma once
// Soon after 「登録しました」 (or a correction): a bar across the foot of the pages, 「N秒後に
// ログアウトします」, with 「修正」 for the worker who sees a slip in what they just stored.
// Any touch keeps the worker logged in and ends the bar.

#include <QWidget>

class QLabel;

namespace daylo {

class EntrySession;
class GradientButton;
class IdleWatch;

class LogoutBar : public QWidget {
    Q_OBJECT

public:
    // Over the foot of `area` (the pages), a sibling of it.
    LogoutBar(IdleWatch& watch, EntrySession& session, QWidget* area);

signals:
    // 「修正」: the line just stored, opened for a correction.
    void correctionRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSecondsLeft(int seconds);
    void showText();
    void end();
    void place();

    EntrySession& session_;
    QWidget* area_;
    QLabel* label_;
    GradientButton* correctButton_;
    int secondsLeft_ = 0;  // 0: not counting
    bool asked_ = false;   // 修正 tapped for this count
};

}  // namespace daylo
