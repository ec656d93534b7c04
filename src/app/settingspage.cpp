#include "app/settingspage.h"

#include "core/messages.h"
#include "core/paths.h"
#include "store/database.h"
#include "store/indexes.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace daylo {

SettingsPage::SettingsPage(Database& data, QWidget* parent) : QWidget(parent), data_(data)
{
    setObjectName(QStringLiteral("settingsPage"));
    setFont(appFont(21));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);

    databaseGroup_ = new QGroupBox(QStringLiteral("データベース(データベース名はdayloK5.db3です)"), this);
    databaseGroup_->setObjectName(QStringLiteral("databaseGroup"));
    auto* row = new QHBoxLayout(databaseGroup_);
    databaseEdit_ = new QLineEdit(databaseGroup_);
    databaseEdit_->setObjectName(QStringLiteral("databaseEdit"));
    databaseEdit_->setMinimumHeight(44);
    chooseDatabaseButton_ = makeButton(databaseGroup_, QStringLiteral("chooseDatabaseButton"), QStringLiteral("フォルダー指定"),
                         200, 44, kBarEnd, kBarEnd, kStepShadow);
    chooseDatabaseButton_->setFixedSize(200, 44);
    row->addWidget(databaseEdit_, 1);
    row->addWidget(chooseDatabaseButton_);
    layout->addWidget(databaseGroup_);

    inputStyle_ = new RadioGroup(QStringLiteral("入力形式"),
                                {QStringLiteral("ウイザード形式"), QStringLiteral("ボタン形式")}, this);
    inputStyle_->setObjectName(QStringLiteral("inputStyle"));
    layout->addWidget(inputStyle_);
    listSource_ = new RadioGroup(
        QStringLiteral("作業種別・内容の選択リスト"),
        {QStringLiteral("登録データ"), QStringLiteral("過去の日報からリストアップ(全員共通)"),
         QStringLiteral("過去の日報からリストアップ(利用者のみ)"),
         QStringLiteral("得意先別に登録した作業種別・内容から選択")},
        this);
    listSource_->setObjectName(QStringLiteral("listSource"));
    layout->addWidget(listSource_);

    indexGroup_ = new QGroupBox(QStringLiteral("索引(データが多いときに操作を速くします)"), this);
    indexGroup_->setObjectName(QStringLiteral("indexGroup"));
    auto* indexRow = new QHBoxLayout(indexGroup_);
    indexStatus_ = makeLabel(indexGroup_, QStringLiteral("indexStatus"), QString(), 21, false, Qt::black);
    createIndexButton_ = makeButton(indexGroup_, QStringLiteral("createIndexButton"), QStringLiteral("索引を作成"), 200,
                                   44, kBarEnd, kBarEnd, kStepShadow);
    dropIndexButton_ = makeButton(indexGroup_, QStringLiteral("dropIndexButton"), QStringLiteral("索引を削除"), 200, 44,
                                 kBarEnd, kBarEnd, kStepShadow);
    for (GradientButton* b : {createIndexButton_, dropIndexButton_})
        b->setFixedSize(200, 44);
    indexRow->addWidget(indexStatus_, 1);
    indexRow->addWidget(createIndexButton_);
    indexRow->addWidget(dropIndexButton_);
    layout->addWidget(indexGroup_);
    layout->addStretch(1);

    const auto onClick = [this](GradientButton* b, void (SettingsPage::*action)()) {
        connect(b, &GradientButton::clicked, this,
                [this, action] { runShowingErrors(this, [this, action] { (this->*action)(); }); });
    };
    onClick(chooseDatabaseButton_, &SettingsPage::chooseDatabaseFile);
    onClick(createIndexButton_, &SettingsPage::createIndexes);
    onClick(dropIndexButton_, &SettingsPage::dropIndexes);
    connect(inputStyle_, &RadioGroup::itemIndexChanged, this, &SettingsPage::choicesChanged);
    connect(listSource_, &RadioGroup::itemIndexChanged, this, &SettingsPage::choicesChanged);
}

void SettingsPage::setSettings(const LocalSettings& settings)
{
    // Shown, not chosen by the worker: no change to report.
    const QSignalBlocker styleQuiet(inputStyle_), sourceQuiet(listSource_);
    databaseEdit_->setText(settings.databasePath);
    inputStyle_->setItemIndex(settings.inputStyle);
    listSource_->setItemIndex(settings.listSource);
}

LocalSettings SettingsPage::settings() const
{
    return {databaseEdit_->text(), inputStyle_->itemIndex(), listSource_->itemIndex()};
}

void SettingsPage::chooseDatabaseFile()
{
    const QString chosen = currentDialogs().openFile(this, folderOf(databaseEdit_->text()));
    if (!chosen.isEmpty())
        databaseEdit_->setText(chosen);
}

void SettingsPage::showIndexState()
{
    const IndexState state = indexState(data_);
    QString indexes = QStringLiteral("あり");
    if (state.present == 0)
        indexes = QStringLiteral("なし");
    else if (!state.complete())
        indexes = QStringLiteral("一部(%1/%2)").arg(state.present).arg(state.total);
    indexStatus_->setText(
        QStringLiteral("日報 %1 件　索引: %2").arg(QLocale::c().toString(state.reportRows), indexes));
    createIndexButton_->setEnabled(!state.complete());
    dropIndexButton_->setEnabled(state.present > 0);
}

void SettingsPage::createIndexes()
{
    QProgressDialog progress(QStringLiteral("索引を作成しています…"), QString(), 0, 1, this);
    progress.setWindowTitle(QString::fromUtf16(kApplicationTitle));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setCancelButton(nullptr);  // each index is all or nothing; stopping halfway helps no one
    progress.setFont(appFont(21));
    // Building an index on a large file takes seconds: the window goes on painting meanwhile.
    data_.setProgressHook([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    try {
        createProgramIndexes(data_, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
        });
    } catch (...) {
        data_.setProgressHook({});
        try {
            showIndexState();
        } catch (...) {
            // the same lock: the first error is the one to report
        }
        throw;  // the usual message; the index that failed left nothing behind
    }
    data_.setProgressHook({});
    showIndexState();
}

void SettingsPage::dropIndexes()
{
    dropProgramIndexes(data_);
    showIndexState();
}

}  // namespace daylo
