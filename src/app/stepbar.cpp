/*
 * Builds one caption button per step in kStepBarOrder. Each button emits stepClicked with its own
 * step, and the close button is made but kept hidden. Captions come from captionOf, or from the
 * office's names through setCaptions. fitCaptions then shrinks any caption that is too wide.
 * resizeEvent lays the buttons out at equal widths and fits the captions again, and mark shows one
 * step as chosen.
 */
#include "app/stepbar.h"

#include "entry/officecaptions.h"

namespace daylo {

namespace {
using touch::px;

// The steps' own captions; the job, kind and content steps take the office's names.
const char* captionOf(Step step)
{
    switch (step) {
    case Step::Date:
        return QT_TRANSLATE_NOOP("daylo::StepBar", "日付選択");
    case Step::Duration:
        return QT_TRANSLATE_NOOP("daylo::StepBar", "作業時間");
    case Step::Job:
    case Step::WorkKind:
    case Step::WorkContent:
        // These steps give an empty string here: showCaptions never asks for them, because it uses
        // the office's names instead.
        break;  // the office's captions (shownCaption)
    case Step::Report:
        return QT_TRANSLATE_NOOP("daylo::StepBar", "日　報");
    }
    return "";
}
}  // namespace

StepBar::StepBar(QWidget* parent) : GradientPanel(parent)
{
    setObjectName(QStringLiteral("bottomBar"));
    // The bar is one touch target tall, plus a gap above and a gap below.
    setBarLook(*this, 0x000000, px(touch::kTarget) + 2 * px(touch::kGap));
    for (Step step : kStepBarOrder) {
        GradientButton* b = makeButton(this, QStringLiteral("step%1").arg(stepNumber(step)),
                                       QString(), px(25), px(touch::kTarget), kBarEnd, kBarEnd, kStepShadow);
        b->setFont(appFont(18));
        connect(b, &GradientButton::clicked, this, [this, step] { emit stepClicked(step); });
        buttons_.insert(step, b);
    }
    // The designed second close button sat below the bar's visible height: never shown.
    closeButton_ = makeButton(this, QStringLiteral("footerCloseButton"), [] { return tr("閉じる"); }, px(24),
                              px(touch::kTarget), kQuitButton, kQuitButton, kQuitButton);
    // Even hidden, it stays connected, so a click made in code still reaches closeClicked.
    closeButton_->hide();
    connect(closeButton_, &GradientButton::clicked, this, &StepBar::closeClicked);
    whenLanguageChanges(this, [this] { showCaptions(); });
}

void StepBar::showCaptions()
{
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
        switch (it.key()) {
        case Step::Job:
            // Before setCaptions runs, value() gives an empty string for the office's name.
            it.value()->setCaption(shownCaption(OfficeCaption::Job, officeCaptions_.value(it.key())));
            break;
        case Step::WorkKind:
            it.value()->setCaption(shownCaption(OfficeCaption::WorkKind, officeCaptions_.value(it.key())));
            break;
        case Step::WorkContent:
            it.value()->setCaption(shownCaption(OfficeCaption::WorkContent, officeCaptions_.value(it.key())));
            break;
        default:
            it.value()->setCaption(tr(captionOf(it.key())));
        }
    }
    fitCaptions();
}

void StepBar::fitCaptions()
{
    const int smallest = touch::textPixels(1);
    // A caption keeps a margin inside both edges of its button.
    const int inset = px(1.5);
    for (GradientButton* b : std::as_const(buttons_)) {
        QFont font = appFont(18);
        // The font shrinks one pixel at a time until the caption fits inside both insets, or until
        // it reaches the smallest readable size.
        while (font.pixelSize() > smallest && QFontMetrics(font).horizontalAdvance(b->caption()) > b->width() - 2 * inset)
            font.setPixelSize(font.pixelSize() - 1);
        b->setFont(font);
    }
}

void StepBar::resizeEvent(QResizeEvent* event)
{
    GradientPanel::resizeEvent(event);
    // The steps share the bar, each as wide as its caption needs and never wider than 30 mm.
    const int margin = px(2), gap = px(touch::kGap);
    const int count = int(kStepBarOrder.size());
    // Each step gets an equal share after the margins and gaps, capped at 30 mm. For example, if
    // px(2) and the gap each come to 8 pixels, a 600-pixel bar with six steps gives (600 − 16 −
    // 40) / 6 = 90 pixels per step, unless 30 mm is less.
    const int width = qMin(px(30), (this->width() - 2 * margin - (count - 1) * gap) / count);
    int x = margin;
    for (Step step : kStepBarOrder) {
        GradientButton* b = buttons_[step];
        b->setGeometry(x, (height() - b->height()) / 2, width, b->height());
        x += width + gap;
    }
    // The buttons' widths just changed, so the captions are fitted again.
    fitCaptions();
}

void StepBar::setCaptions(const QString& job, const QString& kind, const QString& content)
{
    // All three names are replaced together, so a step left out here would show no office name.
    officeCaptions_ = {{Step::Job, job}, {Step::WorkKind, kind}, {Step::WorkContent, content}};
    showCaptions();
}

void StepBar::mark(std::optional<Step> marked)
{
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
        // std::nullopt never equals a step, so marking nothing clears every button.
        showChosen(*it.value(), marked == it.key());
    }
}

}  // namespace daylo
