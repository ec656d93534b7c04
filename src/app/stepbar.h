#pragma once
// The window's bottom bar: one button per step of an entry, in the order of the wizard,
// the current step marked; and the designed second close button, never shown.

#include "entry/steps.h"
#include "pages/look.h"

#include <QMap>

#include <optional>

namespace daylo {

class StepBar : public GradientPanel {
    Q_OBJECT
public:
    explicit StepBar(QWidget* parent = nullptr);
    // The job, kind and content steps carry the office's names for them.
    void setCaptions(const QString& job, const QString& kind, const QString& content);
    // Marks `step`; nothing is marked for std::nullopt.
    void mark(std::optional<Step> step);

signals:
    void stepClicked(Step step);
    void closeClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCaptions();
    // A caption longer than its button (a long language) is set smaller, down to the
    // smallest readable text.
    void fitCaptions();

    QMap<Step, GradientButton*> buttons_;
    QMap<Step, QString> officeCaptions_;  // the names the office's settings give
    GradientButton* closeButton_;
};

// The number a step is known by (1 to 6): the buttons' names say it.
constexpr int stepNumber(Step step)
{
    return int(step) + 1;
}

}  // namespace daylo
