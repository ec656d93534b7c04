/*
 * Counts down at the foot of area, as area's sibling, while IdleWatch sends logoutSoon with the
 * seconds left and a worker is logged in. The bar hides on warningEnded, workerChanged or a 「修正」
 * tap. An event filter on area keeps the bar over area's foot. 「修正」 acts on both the press and the
 * click, and asked_ makes only the first emit correctionRequested. asked_ is cleared only when a
 * new count starts.
 */
#include "app/logoutbar.h"

#include "controls/touchsize.h"
#include "core/idlewatch.h"
#include "entry/entrysession.h"
#include "pages/look.h"

#include <QEvent>
#include <QLabel>

#include <utility>

namespace daylo {

using touch::px;

LogoutBar::LogoutBar(IdleWatch& watch, EntrySession& session, QWidget* area)
    : QWidget(area->parentWidget()), session_(session), area_(area)
{
    setObjectName(QStringLiteral("logoutSoonBar"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kNoticeBarColour);
    setPalette(pal);
    label_ = makeLabel(this, QStringLiteral("logoutSoonLabel"), QString(), 27, true, Qt::white);
    correctButton_ = makeButton(this, QStringLiteral("logoutSoonCorrectButton"), [] { return tr("修正"); }, px(30),
                                px(touch::kTarget), kBarEnd, kBarEnd, kStepShadow);
    correctButton_->setFont(appFont(24, true));
    // At the press: the tap is a touch that ends the count, and the release may find the bar gone.
    const auto correct = [this] {
        // The press and the click both call this. std::exchange lets only the first one through,
        // so one tap asks once.
        if (std::exchange(asked_, true))
            return;
        end();
        emit correctionRequested();
    };
    connect(correctButton_, &GradientButton::mouseDown, this, [correct](Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            correct();
    });
    connect(correctButton_, &GradientButton::clicked, this, correct);
    connect(&watch, &IdleWatch::logoutSoon, this, &LogoutBar::showSecondsLeft);
    connect(&watch, &IdleWatch::warningEnded, this, &LogoutBar::end);
    connect(&session_, &EntrySession::workerChanged, this, &LogoutBar::end);
    whenLanguageChanges(this, [this] {
        if (secondsLeft_ > 0 && isVisible()) {
            showText();
            place();  // the button's caption is as wide as this language needs
        }
    });
    area_->installEventFilter(this);
    hide();
}

void LogoutBar::showSecondsLeft(int seconds)
{
    if (!session_.loggedIn())
        return;
    // secondsLeft_ is 0 only before a count, so a fresh count clears asked_, while each later tick
    // of the same count keeps it.
    if (secondsLeft_ == 0)
        asked_ = false;
    secondsLeft_ = seconds;
    showText();
    place();
    show();
    raise();
}

void LogoutBar::showText()
{
    const QString text = tr("%1秒後にログアウトします").arg(secondsLeft_);
    label_->setText(text);
    // Unlike the login banner, this text is not elided. The accessible name still carries the full
    // text.
    label_->setAccessibleName(text);
}

void LogoutBar::end()
{
    secondsLeft_ = 0;
    hide();
}

void LogoutBar::place()
{
    const int margin = px(2.5);
    const int height = px(touch::kTarget) + 2 * px(1.5);
    // The bar sits flush with area's bottom edge: with area at y 100 and 600 high, the bar's top
    // is 700 minus its height.
    setGeometry(area_->x(), area_->y() + area_->height() - height, area_->width(), height);
    correctButton_->setFixedWidth(
        qMax(px(22), QFontMetrics(correctButton_->font()).horizontalAdvance(correctButton_->caption()) + px(6)));
    correctButton_->move(width() - margin - correctButton_->width(), (height - correctButton_->height()) / 2);
    // The label fills the space from the left margin to one margin before the button.
    label_->setGeometry(margin, 0, qMax(0, correctButton_->x() - 2 * margin), height);
}

bool LogoutBar::eventFilter(QObject* watched, QEvent* event)
{
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    // A hidden bar is skipped, because showSecondsLeft places it before showing it.
    if (watched == area_ && moved && !isHidden())
        place();
    return QWidget::eventFilter(watched, event);
}

}  // namespace daylo
