#pragma once
// The languages a worker can read the window in, each named in its own script, over the
// window: a tap on one switches at once, 「戻る」 leaves the language as it is.

#include "pages/look.h"

#include <QFrame>

namespace daylo {

class LanguagePanel : public QFrame {
    Q_OBJECT
public:
    explicit LanguagePanel(QWidget* parent);
    // Shows the choices over the parent's top right corner, the current one marked.
    void showOver(const QRect& anchor);
    // Shows the choices under `button` (a widget of the parent's), or hides them when shown.
    void toggleUnder(const QWidget* button);

signals:
    void chosen(const QString& code);

private:
    QList<GradientButton*> buttons_;
};

}  // namespace daylo
