#include "app/idlewarning.h"

#include "core/idlewatch.h"
#include "entry/entrysession.h"
#include "pages/look.h"

#include <QLabel>
#include <QVBoxLayout>

namespace daylo {

IdleWarning::IdleWarning(IdleWatch& watch, EntrySession& session, QWidget* parent)
    : QFrame(parent), watch_(watch), session_(session)
{
    setObjectName(QStringLiteral("idleWarning"));
    setPanelLook(*this);
    const int inset = touch::px(4);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(touch::px(4));
    text_ = makeLabel(this, QStringLiteral("idleWarningText"), QString(), 29, true, Qt::black);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    column->addWidget(text_);
    continueButton_ = makeButton(this, QStringLiteral("continueButton"), [] { return tr("続ける"); }, touch::px(45),
                                 touch::px(touch::kKey), kBarEnd, kBarEnd, kStepShadow);
    continueButton_->setFixedSize(touch::px(45), touch::px(touch::kKey));
    column->addWidget(continueButton_, 0, Qt::AlignHCenter);
    // The tap is a touch already; said here too, so the button never depends on the filter.
    connect(continueButton_, &GradientButton::clicked, &watch_, &IdleWatch::noteActivity);
    connect(&watch_, &IdleWatch::warning, this, &IdleWarning::showSecondsLeft);
    connect(&watch_, &IdleWatch::warningEnded, this, &QWidget::hide);
    whenLanguageChanges(this, [this] {
        if (secondsLeft_ > 0)
            showSecondsLeft(secondsLeft_);
    });
    hide();
}

void IdleWarning::showSecondsLeft(int seconds)
{
    if (!session_.loggedIn())
        return;  // nobody to log out
    secondsLeft_ = seconds;
    text_->setText(tr("操作がないため、%1 秒後にログアウトします。").arg(seconds));
    place();
    show();
    raise();
}

void IdleWarning::place()
{
    const QWidget* area = parentWidget();
    const int width = qMin(area->width() - 2 * touch::px(4), touch::px(130));
    // The text wraps: as high as it needs at this width.
    resize(width, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height());
    move((area->width() - this->width()) / 2, (area->height() - height()) / 2);
}

}  // namespace daylo
