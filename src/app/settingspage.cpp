#include "settingspage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace daylo {

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("settingsPage"));
    setFont(appFont(21));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);

    databaseGroup = new QGroupBox(QStringLiteral("データベース(データベース名はdayloK5.db3です)"), this);
    databaseGroup->setObjectName(QStringLiteral("databaseGroup"));
    auto* row = new QHBoxLayout(databaseGroup);
    databaseEdit = new QLineEdit(databaseGroup);
    databaseEdit->setObjectName(QStringLiteral("databaseEdit"));
    databaseEdit->setMinimumHeight(44);
    chooseDatabaseButton = makeButton(databaseGroup, QStringLiteral("chooseDatabaseButton"), QStringLiteral("フォルダー指定"),
                         200, 44, kBarEnd, kBarEnd, kStepShadow);
    chooseDatabaseButton->setFixedSize(200, 44);
    row->addWidget(databaseEdit, 1);
    row->addWidget(chooseDatabaseButton);
    layout->addWidget(databaseGroup);

    inputStyle = new RadioGroup(QStringLiteral("入力形式"),
                                {QStringLiteral("ウイザード形式"), QStringLiteral("ボタン形式")}, this);
    inputStyle->setObjectName(QStringLiteral("inputStyle"));
    layout->addWidget(inputStyle);
    listSource = new RadioGroup(
        QStringLiteral("作業種別・内容の選択リスト"),
        {QStringLiteral("登録データ"), QStringLiteral("過去の日報からリストアップ(全員共通)"),
         QStringLiteral("過去の日報からリストアップ(利用者のみ)"),
         QStringLiteral("得意先別に登録した作業種別・内容から選択")},
        this);
    listSource->setObjectName(QStringLiteral("listSource"));
    layout->addWidget(listSource);

    indexGroup = new QGroupBox(QStringLiteral("索引(データが多いときに操作を速くします)"), this);
    indexGroup->setObjectName(QStringLiteral("indexGroup"));
    auto* indexRow = new QHBoxLayout(indexGroup);
    indexStatus = makeLabel(indexGroup, QStringLiteral("indexStatus"), QString(), 21, false, Qt::black);
    createIndexButton = makeButton(indexGroup, QStringLiteral("createIndexButton"), QStringLiteral("索引を作成"), 200,
                                   44, kBarEnd, kBarEnd, kStepShadow);
    dropIndexButton = makeButton(indexGroup, QStringLiteral("dropIndexButton"), QStringLiteral("索引を削除"), 200, 44,
                                 kBarEnd, kBarEnd, kStepShadow);
    for (GradientButton* b : {createIndexButton, dropIndexButton})
        b->setFixedSize(200, 44);
    indexRow->addWidget(indexStatus, 1);
    indexRow->addWidget(createIndexButton);
    indexRow->addWidget(dropIndexButton);
    layout->addWidget(indexGroup);
    layout->addStretch(1);
}

}  // namespace daylo
