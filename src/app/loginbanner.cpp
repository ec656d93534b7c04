/*
 * Shows "%1 さんでログインしました" in a bar across the top of area, as area's sibling. An event filter on
 * area keeps the bar over it when area moves or resizes. Each workerChanged shows the bar and
 * starts a kShownMs hide timer. A language change only rewrites a visible bar. 「ちがう」 stops the
 * timer, hides the bar and emits wrongWorker. The full text is kept as the label's accessible
 * name, and arrange elides it into the room left of the button.
 */
#include "app/loginbanner.h"

#include "controls/touchsize.h"
#include "pages/look.h"

#include <QEvent>

namespace daylo {

using touch::px;

LoginBanner::LoginBanner(EntrySession& session, QWidget* area)
    : QWidget(area->parentWidget()), session_(session), area_(area)
{
    setObjectName(QStringLiteral("loginBanner"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kNoticeBarColour);
    setPalette(pal);
    label_ = makeLabel(this, QStringLiteral("loginBannerLabel"), QString(), 27, true, Qt::white);
    wrongButton_ = makeButton(this, QStringLiteral("wrongWorkerButton"), [] { return tr("ちがう"); }, px(30),
                              px(touch::kTarget), kCancelStart, kBarEnd, kStepShadow);
    wrongButton_->setFont(appFont(24, true));
    hideTimer_.setObjectName(QStringLiteral("loginBannerTimer"));
    hideTimer_.setParent(this);
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    connect(wrongButton_, &GradientButton::clicked, this, [this] {
        hideTimer_.stop();
        hide();
        emit wrongWorker();
    });
    connect(&session_, &EntrySession::workerChanged, this, [this] { showWorker(true); });
    whenLanguageChanges(this, [this] {
        if (!isHidden())
            showWorker(false);
    });
    area_->installEventFilter(this);
    hide();
}

void LoginBanner::showWorker(bool fresh)
{
    // A workerChanged that ends in a logout hides the bar, and a pending hide is cancelled.
    if (!session_.loggedIn()) {
        hideTimer_.stop();
        hide();
        return;
    }
    const QString text = tr("%1 さんでログインしました").arg(session_.worker().name);
    label_->setText(text);
    // The accessible name holds the full text, so a later arrange at a greater width can show all
    // of it again.
    label_->setAccessibleName(text);
    place();
    show();
    raise();
    // Only a new login restarts the timer: a language refresh keeps the running count, so the bar
    // does not stay up longer.
    if (fresh)
        hideTimer_.start(kShownMs);
}

void LoginBanner::place()
{
    const int height = px(touch::kTarget) + 2 * px(1.5);
    setGeometry(area_->x(), area_->y(), area_->width(), height);
    arrange();  // the same size in another language still needs its button refitted
}

void LoginBanner::resizeEvent(QResizeEvent*)
{
    arrange();
}

void LoginBanner::arrange()
{
    const int margin = px(2.5);
    // As wide as the caption in the current font plus px(6), and never narrower than px(22).
    wrongButton_->setFixedWidth(
        qMax(px(22), QFontMetrics(wrongButton_->font()).horizontalAdvance(wrongButton_->caption()) + px(6)));
    wrongButton_->move(width() - margin - wrongButton_->width(), (height() - wrongButton_->height()) / 2);
    // The room is the space left of the button minus a margin on each side of the label. qMax
    // keeps it at zero on a very narrow bar.
    const int room = qMax(0, wrongButton_->x() - 2 * margin);
    label_->setGeometry(margin, 0, room, height());
    label_->setText(QFontMetrics(label_->font()).elidedText(label_->accessibleName(), Qt::ElideRight, room));
}

bool LoginBanner::eventFilter(QObject* watched, QEvent* event)
{
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    // A hidden bar is not placed here, because showWorker places it again before it shows.
    if (watched == area_ && moved && !isHidden())
        place();
    return QWidget::eventFilter(watched, event);
}

}  // namespace daylo
