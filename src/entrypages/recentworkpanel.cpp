/*
 * A framed panel, hidden at first, with a title and a close button. showChoices fills it with one
 * button per caption that fits, then sizes it and centres it over the parent. Each call deletes
 * the previous choice buttons before making new ones. Tapping a choice hides the panel and emits
 * chosen with that choice's index; the close button only hides the panel.
 */
#include "entrypages/recentworkpanel.h"

namespace daylo {

namespace {
using touch::px;

int target()
{
    return px(touch::kTarget);
}
int gap()
{
    return px(touch::kGap);
}
}  // namespace

RecentWorkPanel::RecentWorkPanel(QWidget* parent, const QString& name, const TranslatedText& title) : QFrame(parent)
{
    setObjectName(name + QStringLiteral("Panel"));
    setPanelLook(*this);
    title_ = makeLabel(this, name + QStringLiteral("Title"), title, 24, true, kLabelText);
    closeButton_ = makeButton(this, name + QStringLiteral("CloseButton"), [] { return tr("閉じる"); }, px(36), target(),
                              kCancelStart, kBarEnd, kStepShadow);
    connect(closeButton_, &GradientButton::clicked, this, &QWidget::hide);
    hide();
}

void RecentWorkPanel::showChoices(const QStringList& captions)
{
    // The earlier choice buttons are deleted here, so pointers taken from choiceButtons() before
    // this call no longer point to live buttons.
    qDeleteAll(buttons_);
    buttons_.clear();
    const int inset = px(3);
    const int width = qMin(px(130), parentWidget()->width() - 2 * inset);
    title_->move(inset, inset);
    int y = title_->y() + title_->height() + px(2);
    // The choices fit the page: as many as there is room for, the newest first.
    const int room = parentWidget()->height() - 2 * inset - y - target() - 2 * gap();
    // qMax keeps at least one choice even when there is no room for any. For example, with room
    // 500 and a target plus gap of 90, 5 choices fit; with only 3 captions, 3 are shown.
    const int shown = qMax(1, qMin(int(captions.size()), room / (target() + gap())));
    for (int i = 0; i < shown; ++i) {
        // chopped(5) strips the "Panel" suffix from the object name, so the buttons are named
        // after the name given at construction, followed by Choice and the index.
        GradientButton* b = makeButton(this, objectName().chopped(5) + QStringLiteral("Choice%1").arg(i), captions[i],
                                       width - 2 * inset, target(), kBarEnd, kBarEnd, kStepShadow);
        // A long choice ends in "…" on its button and is read whole in its tooltip.
        const QString caption =
            QFontMetrics(b->font()).elidedText(captions[i], Qt::ElideRight, b->width() - px(4));
        if (caption != captions[i]) {
            b->setCaption(caption);
            b->setToolTip(plainToolTip(captions[i]));
        }
        b->move(inset, y);
        b->show();
        // The panel hides before chosen is emitted, so a handler already sees it closed.
        connect(b, &GradientButton::clicked, this, [this, i] {
            hide();
            emit chosen(i);
        });
        buttons_.append(b);
        y += target() + gap();
    }
    closeButton_->move(width - inset - closeButton_->width(), y + gap());
    resize(width, y + gap() + target() + inset);
    // The panel is centred over the parent, but when it is taller than the parent it is held at
    // the top.
    move((parentWidget()->width() - width) / 2, qMax(0, (parentWidget()->height() - height()) / 2));
    show();
    raise();
}

}  // namespace daylo
