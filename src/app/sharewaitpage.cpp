#include "app/sharewaitpage.h"

#include "controls/gradientbutton.h"
#include "controls/touchsize.h"
#include "pages/look.h"

#include <QLabel>

namespace daylo {

using touch::px;

ShareWaitPage::ShareWaitPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shareWaitPage"));
    message_ = makeLabel(this, QStringLiteral("shareWaitMessage"),
                         [] { return tr("共有のデータベースの応答を待っています。ネットワークを確認してください。"); }, 24,
                         true, kLabelText);
    message_->setWordWrap(true);
    path_ = makeLabel(this, QStringLiteral("shareWaitPath"), QString(), 20, false, kLabelText);
    path_->setWordWrap(true);
    chooseButton_ = makeButton(this, QStringLiteral("otherDatabaseButton"), [] { return tr("別のファイルを選ぶ"); },
                               px(60), px(touch::kTarget), kBarEnd, kBarEnd, kStepShadow);
    connect(chooseButton_, &GradientButton::clicked, this, &ShareWaitPage::otherFileRequested);
}

void ShareWaitPage::showPath(const QString& databasePath)
{
    path_->setText(databasePath);
}

void ShareWaitPage::resizeEvent(QResizeEvent*)
{
    const int margin = px(touch::kGap) * 4;
    const int width = this->width() - 2 * margin;
    int y = height() / 4;
    for (QLabel* l : {message_, path_}) {
        const int h = l->heightForWidth(width);
        l->setGeometry(margin, y, width, h);
        y += h + px(touch::kGap) * 2;
    }
    chooseButton_->move(margin, y);
}

}  // namespace daylo
