#include "app/stepbar.h"

namespace daylo {

namespace {
constexpr int kBarHeight = 60;
constexpr int kStepWidth = 150, kStepGap = 10, kButtonHeight = 44;

const char16_t* captionOf(Step step)
{
    switch (step) {
    case Step::Date:
        return u"日付選択";
    case Step::Duration:
        return u"作業時間";
    case Step::Job:
        return u"仕事番号";
    case Step::WorkKind:
        return u"作業種別";
    case Step::WorkContent:
        return u"作業内容";
    case Step::Report:
        return u"日　報";
    }
    return u"";
}
}  // namespace

StepBar::StepBar(QWidget* parent) : GradientPanel(parent)
{
    setObjectName(QStringLiteral("bottomBar"));
    setBarLook(*this, 0x000000, kBarHeight);
    int x = 12;
    for (Step step : kStepBarOrder) {
        // Wider than designed (90): the captions are set from the settings.
        GradientButton* b = makeButton(this, QStringLiteral("step%1").arg(stepNumber(step)),
                                       QString::fromUtf16(captionOf(step)), kStepWidth, kButtonHeight, kBarEnd,
                                       kBarEnd, kStepShadow);
        b->setFont(appFont(17));
        b->move(x, 8);
        x += kStepWidth + kStepGap;
        connect(b, &GradientButton::clicked, this, [this, step] { emit stepClicked(step); });
        buttons_.insert(step, b);
    }
    closeButton_ = makeButton(this, QStringLiteral("footerCloseButton"), QStringLiteral("閉じる"), 115,
                              kButtonHeight, kTopButton, kTopButton, kTopButton);
    closeButton_->move(1400, 70);  // below the bar's visible height
    connect(closeButton_, &GradientButton::clicked, this, &StepBar::closeClicked);
}

void StepBar::setCaptions(const QString& job, const QString& kind, const QString& content)
{
    buttons_[Step::Job]->setCaption(job);
    buttons_[Step::WorkKind]->setCaption(kind);
    buttons_[Step::WorkContent]->setCaption(content);
}

void StepBar::mark(std::optional<Step> marked)
{
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
        const bool on = marked == it.key();
        GradientButton* b = it.value();
        b->setBeginColor(on ? kTeal : kBarEnd);
        b->setButtonShadowColor(on ? kTeal : kStepShadow);
        b->setEndColor(on ? kTeal : kBarEnd);
    }
}

}  // namespace daylo
