#include "entrypages/sharebar.h"

#include "pages/look.h"

#include <QFileInfo>

namespace daylo {

ShareBar::ShareBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shareBar"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kNoticeBarColour);
    setPalette(pal);
    label_ = makeLabel(this, QStringLiteral("shareBarLabel"), [this] { return text(); }, 24, true, Qt::white);
    label_->setWordWrap(true);
    hide();
}

QString ShareBar::text() const
{
    QStringList lines;
    // A share that stalls is told apart from one that is gone: the network, not the server.
    if (state_.fromTablet && state_.notAnswering)
        lines << tr("共有のデータベースが応答しません。この端末に保存しています（未送信 %1件）").arg(state_.unsent);
    else if (state_.fromTablet)
        lines << tr("共有のデータベースに接続できません。この端末に保存しています（未送信 %1件）").arg(state_.unsent);
    // Short enough to leave the list its room: the file's name only (the administrator's
    // `daylo-db outbox list` gives the paths).
    if (state_.elsewhere > 0)
        lines << tr("別のデータベース（%1）の未送信 %2件は、そのファイルに戻るまで送信しません。")
                     .arg(QFileInfo(state_.elsewherePath).fileName())
                     .arg(state_.elsewhere);
    if (!state_.storeUnusable.isEmpty())
        lines << tr("この端末の保存ファイルを開けません。未送信の日報は残しています。管理者に連絡してください。");
    if (!state_.storeAside.isEmpty())
        lines << tr("この端末の保存ファイルが壊れていたため、別の名前で残しました。未送信の日報は管理者が送信できます。");
    return lines.join(u'\n');
}

bool ShareBar::hasNews() const
{
    return state_.fromTablet || state_.elsewhere > 0 || !state_.storeUnusable.isEmpty() || !state_.storeAside.isEmpty();
}

bool ShareBar::showState(const ShareState& state)
{
    state_ = state;
    const QString shown = text();
    // A text of more or fewer lines takes another height from the list.
    if (hasNews() == !isHidden() && shown == label_->text())
        return false;
    label_->setText(shown);
    setVisible(hasNews());
    return true;
}

int ShareBar::placeFor(int width)
{
    const int margin = touch::px(2.5), inset = touch::px(1.5);
    const int textWidth = qMax(touch::px(20), width - 2 * margin);
    const int height = qMax(touch::px(touch::kTarget), label_->heightForWidth(textWidth)) + 2 * inset;
    label_->setGeometry(margin, inset, textWidth, height - 2 * inset);
    return height;
}

}  // namespace daylo
