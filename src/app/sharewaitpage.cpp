/*
 * Shows why start-up is waiting, the database path it waits for, and a button that asks for
 * another file; a timer asks again and again for a retry. showWaiting records the reason and the
 * path, then rewrites the message. The timer runs only while the reason is a missing file and the
 * page is shown: showEvent starts it, hideEvent stops it. resizeEvent stacks the two labels from a
 * quarter of the height down, with the button under them.
 */
#include "app/sharewaitpage.h"

#include "controls/gradientbutton.h"
#include "controls/touchsize.h"
#include "pages/look.h"

#include <QLabel>
#include <QTimer>

namespace daylo {

using touch::px;

ShareWaitPage::ShareWaitPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shareWaitPage"));
    message_ = makeLabel(this, QStringLiteral("shareWaitMessage"), QString(), 24, true, kLabelText);
    message_->setWordWrap(true);
    path_ = makeLabel(this, QStringLiteral("shareWaitPath"), QString(), 20, false, kLabelText);
    path_->setWordWrap(true);
    chooseButton_ = makeButton(this, QStringLiteral("otherDatabaseButton"), [] { return tr("別のファイルを選ぶ"); },
                               px(60), px(touch::kTarget), kBarEnd, kBarEnd, kStepShadow);
    connect(chooseButton_, &GradientButton::clicked, this, &ShareWaitPage::otherFileRequested);
    retry_ = new QTimer(this);
    retry_->setObjectName(QStringLiteral("shareWaitRetry"));
    retry_->setInterval(kRetryMs);
    connect(retry_, &QTimer::timeout, this, &ShareWaitPage::retryRequested);
    whenLanguageChanges(this, [this] { showMessage(); });
}

void ShareWaitPage::showMessage()
{
    // An empty path means nothing was configured, so that case gets its own message ahead of the
    // missing-share one.
    if (why_ == Waiting::ShareSilent)
        message_->setText(tr("共有のデータベースの応答を待っています。ネットワークを確認してください。"));
    else if (path_->text().isEmpty())
        message_->setText(tr("データベースの接続先が設定されていません。管理者に連絡してください。"));
    else
        message_->setText(tr("共有のデータベースが見つかりません。共有フォルダーがつながるのを待っています。"));
    // New text can change a wrapped label's height, so the page is laid out again; resizeEvent
    // never reads its event, so null is enough.
    if (isVisible())
        resizeEvent(nullptr);
}

void ShareWaitPage::showWaiting(Waiting why, const QString& databasePath)
{
    why_ = why;
    path_->setText(databasePath);
    showMessage();
    // A missing file on a hidden page leaves the timer alone: showEvent starts it once the page
    // appears. Any other reason stops the timer at once.
    if (why_ == Waiting::FileMissing && isVisible())
        retry_->start();
    else if (why_ != Waiting::FileMissing)
        retry_->stop();
}

void ShareWaitPage::showEvent(QShowEvent*)
{
    if (why_ == Waiting::FileMissing)
        retry_->start();
}

void ShareWaitPage::hideEvent(QHideEvent*)
{
    retry_->stop();
}

void ShareWaitPage::resizeEvent(QResizeEvent*)
{
    const int margin = px(touch::kGap) * 4;
    const int width = this->width() - 2 * margin;
    int y = height() / 4;
    for (QLabel* l : {message_, path_}) {
        // Each label takes the height its wrapped text needs at this width, so the path and the
        // button follow a message of any length.
        const int h = l->heightForWidth(width);
        l->setGeometry(margin, y, width, h);
        y += h + px(touch::kGap) * 2;
    }
    chooseButton_->move(margin, y);
}

}  // namespace daylo
