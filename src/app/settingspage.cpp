#include "settingspage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace daylo {

TSettingsPage::TSettingsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet8"));
    setFont(AppFont(21));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);

    databaseGroup = new QGroupBox(QStringLiteral("データベース(データベース名はdayloK5.db3です)"), this);
    databaseGroup->setObjectName(QStringLiteral("databaseGroup"));
    auto* row = new QHBoxLayout(databaseGroup);
    database = new QLineEdit(databaseGroup);
    database->setObjectName(QStringLiteral("database"));
    database->setMinimumHeight(44);
    Button3 = MakeButton(databaseGroup, QStringLiteral("Button3"), QStringLiteral("フォルダー指定"),
                         200, 44, kBarEnd, kBarEnd, kStepShadow);
    Button3->setFixedSize(200, 44);
    row->addWidget(database, 1);
    row->addWidget(Button3);
    layout->addWidget(databaseGroup);

    inputmode = new TRadioGroup(QStringLiteral("入力形式"),
                                {QStringLiteral("ウイザード形式"), QStringLiteral("ボタン形式")}, this);
    inputmode->setObjectName(QStringLiteral("inputmode"));
    layout->addWidget(inputmode);
    listoption = new TRadioGroup(
        QStringLiteral("作業種別・内容の選択リスト"),
        {QStringLiteral("登録データ"), QStringLiteral("過去の日報からリストアップ(全員共通)"),
         QStringLiteral("過去の日報からリストアップ(利用者のみ)"),
         QStringLiteral("得意先別に登録した作業種別・内容から選択")},
        this);
    listoption->setObjectName(QStringLiteral("listoption"));
    layout->addWidget(listoption);
    layout->addStretch(1);
}

}  // namespace daylo
