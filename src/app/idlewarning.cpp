#include "app/idlewarning.h"

#include "core/idlewatch.h"
#include "entry/entrysession.h"
#include "pages/look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace daylo {

IdleWarning::IdleWarning(IdleWatch& watch, EntrySession& session, QWidget* parent)
    : QFrame(parent), watch_(watch), session_(session)
{
    setObjectName(QStringLiteral("idleWarning"));
    shield_ = new QWidget(parent);
    shield_->setObjectName(QStringLiteral("idleWarningShield"));
    shield_->installEventFilter(this);
    shield_->hide();
    setPanelLook(*this);
    const int inset = touch::px(4);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(touch::px(4));
    worker_ = makeLabel(this, QStringLiteral("idleWarningWorker"), QString(), 29, true, Qt::black);
    worker_->setWordWrap(true);
    worker_->setAlignment(Qt::AlignCenter);
    column->addWidget(worker_);
    text_ = makeLabel(this, QStringLiteral("idleWarningText"), QString(), 29, true, Qt::black);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    column->addWidget(text_);
    continueButton_ = makeButton(this, QStringLiteral("continueButton"), [] { return tr("続ける"); }, touch::px(45),
                                 touch::px(touch::kKey), kBarEnd, kBarEnd, kStepShadow);
    logoutButton_ = makeButton(this, QStringLiteral("idleLogoutButton"), [] { return tr("ログアウト"); },
                               touch::px(45), touch::px(touch::kKey), kCancelStart, kBarEnd, kStepShadow);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(touch::px(8));  // apart: the wrong one is not hit
    for (GradientButton* b : {continueButton_, logoutButton_}) {
        b->setFixedSize(touch::px(45), touch::px(touch::kKey));
        buttons_->addWidget(b, 0, Qt::AlignHCenter);
    }
    column->addLayout(buttons_);
    column->setAlignment(buttons_, Qt::AlignHCenter);
    // The tap is a touch already; said here too, so the button never depends on the filter.
    connect(continueButton_, &GradientButton::clicked, &watch_, &IdleWatch::noteActivity);
    // At the press: the touch itself ends the warning, and the release may find it gone.
    const auto logout = [this] {
        if (std::exchange(asked_, true))
            return;
        end();
        emit logoutRequested();
    };
    connect(logoutButton_, &GradientButton::mouseDown, this, [logout](Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            logout();
    });
    connect(logoutButton_, &GradientButton::clicked, this, logout);
    connect(&watch_, &IdleWatch::warning, this, &IdleWarning::showSecondsLeft);
    connect(&watch_, &IdleWatch::warningEnded, this, &IdleWarning::end);
    connect(&session_, &EntrySession::workerChanged, this, &IdleWarning::end);
    whenLanguageChanges(this, [this] {
        if (secondsLeft_ > 0 && isVisible()) {
            showText();
            place();  // another language wraps to another height
        }
    });
    hide();
}

void IdleWarning::showSecondsLeft(int seconds)
{
    if (!session_.loggedIn())
        return;  // nobody to log out
    if (secondsLeft_ == 0)
        asked_ = false;
    secondsLeft_ = seconds;
    showText();
    place();
    shield_->show();
    shield_->raise();
    show();
    raise();
}

void IdleWarning::showText()
{
    worker_->setText(tr("%1 さん").arg(session_.worker().name));
    text_->setText(tr("操作がないため、%1 秒後にログアウトします。").arg(secondsLeft_));
}

void IdleWarning::end()
{
    // Said once: a language switched later never brings it back.
    secondsLeft_ = 0;
    shield_->hide();
    hide();
}

bool IdleWarning::eventFilter(QObject* watched, QEvent* event)
{
    // A tap on the shield is a touch (the window's filter saw it): it ends the warning and
    // goes no further.
    if (watched == shield_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TouchEnd:
            watch_.noteActivity();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void IdleWarning::place()
{
    const QWidget* area = parentWidget();
    shield_->setGeometry(area->rect());
    const int width = qMin(area->width() - 2 * touch::px(4), touch::px(130));
    // Side by side where both fit, else one under the other.
    const bool sideBySide = width >= 2 * touch::px(45) + touch::px(8) + 2 * touch::px(4);
    buttons_->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The text wraps: as high as it needs at this width.
    resize(width, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height());
    move((area->width() - this->width()) / 2, (area->height() - height()) / 2);
}

}  // namespace daylo
