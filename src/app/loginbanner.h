#pragma once
// After a login, for a few seconds: the worker's name across the top of the pages, and
// 「ちがう」 for the worker who was not the one chosen.

#include "controls/gradientbutton.h"
#include "entry/entrysession.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace daylo {

class LoginBanner : public QWidget {
    Q_OBJECT

public:
    // Over the top of `area` (the pages), a sibling of it.
    LoginBanner(EntrySession& session, QWidget* area);
    static constexpr int kShownMs = 3000;

signals:
    // 「ちがう」: the worker logged in is not the one at the tablet.
    void wrongWorker();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWorker(bool fresh);
    void place();
    void arrange();

    EntrySession& session_;
    QWidget* area_;
    QLabel* label_;
    GradientButton* wrongButton_;
    QTimer hideTimer_;
};

}  // namespace daylo
