#pragma once
// A panel of choices over the report page (the worker's recent work, the phrases): a tap on
// one chooses it.

#include "pages/look.h"

#include <QFrame>

namespace daylo {

class RecentWorkPanel : public QFrame {
    Q_OBJECT
public:
    RecentWorkPanel(QWidget* parent, const QString& name, const TranslatedText& title);
    // Shows one button per caption, newest first, centred over the parent.
    void showChoices(const QStringList& captions);
    QList<GradientButton*> choiceButtons() const { return buttons_; }

signals:
    void chosen(int index);

private:
    QLabel* title_;
    GradientButton* closeButton_;
    QList<GradientButton*> buttons_;
};

}  // namespace daylo
