#include "app/settingspage.h"

#include "core/messages.h"
#include "core/paths.h"
#include "tablet/tablet.h"
#include "store/indexes.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace daylo {

SettingsPage::SettingsPage(Tablet& tablet, QWidget* parent) : QWidget(parent), tablet_(tablet)
{
    setObjectName(QStringLiteral("settingsPage"));
    setFont(appFont(21));
    layout_ = new QGridLayout(this);
    const int margin = touch::px(3);
    layout_->setContentsMargins(margin, margin, margin, margin);
    layout_->setSpacing(touch::px(touch::kGap));  // a finger's gap: eight groups share the page

    databaseGroup_ = new QGroupBox(this);
    databaseGroup_->setObjectName(QStringLiteral("databaseGroup"));
    keepTitleWhole(databaseGroup_);
    auto* row = new QHBoxLayout(databaseGroup_);
    databaseEdit_ = new QLineEdit(databaseGroup_);
    databaseEdit_->setObjectName(QStringLiteral("databaseEdit"));
    const int target = touch::px(touch::kTarget), buttonWidth = touch::px(34);
    databaseEdit_->setMinimumHeight(target);
    chooseDatabaseButton_ = makeButton(databaseGroup_, QStringLiteral("chooseDatabaseButton"), [] { return tr("フォルダー指定"); },
                         buttonWidth, target, kBarEnd, kBarEnd, kStepShadow);
    chooseDatabaseButton_->setFixedSize(buttonWidth, target);
    row->setSpacing(touch::px(touch::kGap));
    row->addWidget(databaseEdit_, 1);
    row->addWidget(chooseDatabaseButton_);

    inputStyle_ = new RadioGroup([] { return tr("入力形式"); },
                                 [] { return QStringList{tr("ウイザード形式"), tr("ボタン形式")}; }, this,
                                 Qt::Horizontal);
    inputStyle_->setObjectName(QStringLiteral("inputStyle"));
    listSource_ = new RadioGroup(
        [] { return tr("作業種別・内容の選択リスト"); },
        [] {
            return QStringList{tr("登録データ"), tr("過去の日報からリストアップ(全員共通)"),
                               tr("過去の日報からリストアップ(利用者のみ)"),
                               tr("得意先別に登録した作業種別・内容から選択")};
        },
        this);
    listSource_->setObjectName(QStringLiteral("listSource"));
    const auto idleItems = [] {
        QStringList items;
        for (int seconds : kIdleLogoutChoices)
            items << (seconds == 0 ? tr("しない") : tr("%1分").arg(seconds / 60));
        return items;
    };
    idleLogout_ = new RadioGroup([] { return tr("操作がないときの自動ログアウト"); }, idleItems, this, Qt::Horizontal);
    idleLogout_->setObjectName(QStringLiteral("idleLogout"));
    // Each language named in its own script, as a worker looks for it.
    tabletLanguage_ = new RadioGroup(
        [] { return tr("ログインしていないときの言語"); },
        [] {
            QStringList names;
            for (const LanguageChoice& c : Language::choices())
                names << c.nativeName;
            return names;
        },
        this, Qt::Horizontal);
    tabletLanguage_->setObjectName(QStringLiteral("tabletLanguage"));
    logoutAfterRegister_ = new RadioGroup(
        [] { return tr("登録後の自動ログアウト"); },
        [] {
            QStringList items;
            for (int seconds : kLogoutAfterRegisterChoices)
                items << (seconds == 0 ? tr("しない") : tr("%1秒").arg(seconds));
            return items;
        },
        this, Qt::Horizontal);
    logoutAfterRegister_->setObjectName(QStringLiteral("logoutAfterRegister"));
    kioskMode_ = new RadioGroup([] { return tr("キオスクモード"); },
                                [] { return QStringList{tr("しない"), tr("する")}; }, this, Qt::Horizontal);
    kioskMode_->setObjectName(QStringLiteral("kioskMode"));
    payLine_ = new RadioGroup([] { return tr("単価と金額の行"); }, [] { return QStringList{tr("表示する"), tr("表示しない")}; },
                              this, Qt::Horizontal);
    payLine_->setObjectName(QStringLiteral("payLine"));

    indexGroup_ = new QGroupBox(this);
    indexGroup_->setObjectName(QStringLiteral("indexGroup"));
    keepTitleWhole(indexGroup_);
    auto* indexRow = new QHBoxLayout(indexGroup_);
    indexStatus_ = makeLabel(indexGroup_, QStringLiteral("indexStatus"), QString(), 21, false, Qt::black);
    indexStatus_->setWordWrap(true);
    createIndexButton_ = makeButton(indexGroup_, QStringLiteral("createIndexButton"), [] { return tr("索引を作成"); },
                                    buttonWidth, target, kBarEnd, kBarEnd, kStepShadow);
    dropIndexButton_ = makeButton(indexGroup_, QStringLiteral("dropIndexButton"), [] { return tr("索引を削除"); },
                                  buttonWidth, target, kBarEnd, kBarEnd, kStepShadow);
    for (GradientButton* b : {createIndexButton_, dropIndexButton_})
        b->setFixedSize(buttonWidth, target);
    indexRow->setSpacing(touch::px(touch::kGap));
    indexRow->addWidget(indexStatus_, 1);
    indexRow->addWidget(createIndexButton_);
    indexRow->addWidget(dropIndexButton_);
    // The pay line and the phrases share a row: the phrases are edited over the page.
    optionsRow_ = new QWidget(this);
    optionsRow_->setObjectName(QStringLiteral("optionsRow"));
    optionsLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, optionsRow_);
    optionsLayout_->setContentsMargins(0, 0, 0, 0);
    optionsLayout_->setSpacing(touch::px(touch::kGap));
    payLine_->setParent(optionsRow_);
    editPhrasesButton_ = makeButton(optionsRow_, QStringLiteral("editPhrasesButton"), [] { return tr("定型文の編集"); },
                                    buttonWidth, target, kBarEnd, kBarEnd, kStepShadow);
    editPhrasesButton_->setFixedSize(buttonWidth, target);
    optionsLayout_->addWidget(payLine_, 1);
    optionsLayout_->addWidget(editPhrasesButton_, 0, Qt::AlignBottom);

    phraseEditor_ = new QFrame(this);
    phraseEditor_->setObjectName(QStringLiteral("phraseEditor"));
    setPanelLook(*phraseEditor_);
    auto* editorColumn = new QVBoxLayout(phraseEditor_);
    editorColumn->setContentsMargins(margin, margin, margin, margin);
    editorColumn->setSpacing(touch::px(touch::kGap));
    editorColumn->addWidget(makeLabel(phraseEditor_, QStringLiteral("phraseEditorTitle"),
                                      [] { return tr("作業詳細の定型文(1行に1つ)"); }, 24, true, kLabelText));
    phraseEdit_ = new QPlainTextEdit(phraseEditor_);
    phraseEdit_->setObjectName(QStringLiteral("phraseEdit"));
    editorColumn->addWidget(phraseEdit_, 1);
    auto* editorButtons = new QHBoxLayout;
    editorButtons->setSpacing(touch::px(touch::kGap));
    savePhrasesButton_ = makeButton(phraseEditor_, QStringLiteral("savePhrasesButton"), [] { return tr("定型文を保存"); },
                                    buttonWidth, target, kTeal, kTeal, kTeal);
    auto* closeEditor = makeButton(phraseEditor_, QStringLiteral("phraseEditorCloseButton"), [] { return tr("閉じる"); },
                                   buttonWidth, target, kCancelStart, kBarEnd, kStepShadow);
    for (GradientButton* b : {savePhrasesButton_, closeEditor}) {
        b->setFixedSize(buttonWidth, target);
        editorButtons->addWidget(b);
    }
    editorButtons->addStretch(1);
    editorColumn->addLayout(editorButtons);
    connect(closeEditor, &GradientButton::clicked, phraseEditor_, &QWidget::hide);
    phraseEditor_->hide();
    arrange(true);
    whenLanguageChanges(this, [this] {
        databaseGroup_->setTitle(tr("データベース(データベース名はdayloK5.db3です)"));
        indexGroup_->setTitle(tr("索引(データが多いときに操作を速くします)"));
        if (!indexStatus_->text().isEmpty())
            runShowingErrors(this, [this] { showIndexState(); });
    });

    const auto onClick = [this](GradientButton* b, void (SettingsPage::*action)()) {
        connect(b, &GradientButton::clicked, this,
                [this, action] { runShowingErrors(this, [this, action] { (this->*action)(); }); });
    };
    onClick(chooseDatabaseButton_, &SettingsPage::chooseDatabaseFile);
    onClick(createIndexButton_, &SettingsPage::createIndexes);
    onClick(dropIndexButton_, &SettingsPage::dropIndexes);
    onClick(savePhrasesButton_, &SettingsPage::savePhrases);
    onClick(editPhrasesButton_, &SettingsPage::showPhrases);
    connect(inputStyle_, &RadioGroup::itemIndexChanged, this, &SettingsPage::choicesChanged);
    connect(listSource_, &RadioGroup::itemIndexChanged, this, &SettingsPage::choicesChanged);
    connect(idleLogout_, &RadioGroup::itemIndexChanged, this, &SettingsPage::choicesChanged);
    connect(tabletLanguage_, &RadioGroup::itemIndexChanged, this, &SettingsPage::choicesChanged);
    connect(logoutAfterRegister_, &RadioGroup::itemIndexChanged, this, &SettingsPage::choicesChanged);
    connect(kioskMode_, &RadioGroup::itemIndexChanged, this, &SettingsPage::choicesChanged);
    connect(payLine_, &RadioGroup::itemIndexChanged, this, &SettingsPage::choicesChanged);
}

void SettingsPage::arrange(bool landscape)
{
    // Two columns side by side on a wide page, one under another on a tall one.
    for (QWidget* w : {static_cast<QWidget*>(databaseGroup_), static_cast<QWidget*>(inputStyle_),
                       static_cast<QWidget*>(idleLogout_), static_cast<QWidget*>(listSource_),
                       static_cast<QWidget*>(tabletLanguage_), static_cast<QWidget*>(indexGroup_),
                       static_cast<QWidget*>(logoutAfterRegister_), static_cast<QWidget*>(kioskMode_),
                       static_cast<QWidget*>(optionsRow_)}) {
        layout_->removeWidget(w);
    }
    for (int row = 0; row < 9; ++row)
        layout_->setRowStretch(row, 0);
    if (landscape) {
        // The short choices beside the list source's four lines, the pay line and the
        // phrases' button beside the database.
        layout_->addWidget(databaseGroup_, 0, 0);
        layout_->addWidget(optionsRow_, 0, 1);
        layout_->addWidget(inputStyle_, 1, 0);
        layout_->addWidget(idleLogout_, 2, 0);
        layout_->addWidget(listSource_, 1, 1, 2, 1);
        layout_->addWidget(logoutAfterRegister_, 3, 0);
        layout_->addWidget(kioskMode_, 3, 1);
        layout_->addWidget(tabletLanguage_, 4, 0);
        layout_->addWidget(indexGroup_, 4, 1);
        layout_->setRowStretch(5, 1);
    } else {
        // One under another; kiosk mode's two choices beside the input style's, the pay line
        // and the phrases' button beside the languages.
        layout_->addWidget(databaseGroup_, 0, 0, 1, 2);
        layout_->addWidget(inputStyle_, 1, 0);
        layout_->addWidget(kioskMode_, 1, 1);
        int row = 2;
        for (QWidget* w : {static_cast<QWidget*>(listSource_), static_cast<QWidget*>(idleLogout_),
                           static_cast<QWidget*>(logoutAfterRegister_)}) {
            layout_->addWidget(w, row++, 0, 1, 2);
        }
        layout_->addWidget(tabletLanguage_, row, 0);
        layout_->addWidget(optionsRow_, row++, 1);
        layout_->addWidget(indexGroup_, row++, 0, 1, 2);
        layout_->setRowStretch(row, 1);
    }
    optionsLayout_->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    landscape_ = landscape;
}

void SettingsPage::resizeEvent(QResizeEvent* event)
{
    const bool landscape = width() >= height();
    if (landscape != landscape_)
        arrange(landscape);
    QWidget::resizeEvent(event);
    const int inset = touch::px(3);
    phraseEditor_->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
}

void SettingsPage::setSettings(const LocalSettings& settings)
{
    // Shown, not chosen by the worker: no change to report.
    const QSignalBlocker styleQuiet(inputStyle_), sourceQuiet(listSource_), idleQuiet(idleLogout_),
        languageQuiet(tabletLanguage_), afterRegisterQuiet(logoutAfterRegister_), kioskQuiet(kioskMode_),
        payQuiet(payLine_);
    kioskMode_->setItemIndex(settings.kiosk ? 1 : 0);
    logoutAfterRegisterSeconds_ = settings.logoutAfterRegisterSeconds;
    const auto* after = std::find(std::begin(kLogoutAfterRegisterChoices), std::end(kLogoutAfterRegisterChoices),
                                  logoutAfterRegisterSeconds_);
    logoutAfterRegister_->setItemIndex(
        after == std::end(kLogoutAfterRegisterChoices) ? -1 : int(after - std::begin(kLogoutAfterRegisterChoices)));
    payLine_->setItemIndex(settings.payLineShown ? 0 : 1);
    language_ = settings.language;
    shareWaitMs_ = settings.shareWaitMs;
    tabletLanguage_->setItemIndex(-1);
    for (int i = 0; i < Language::choices().size(); ++i) {
        if (Language::choices()[i].code == settings.language)
            tabletLanguage_->setItemIndex(i);
    }
    databaseEdit_->setText(settings.databasePath);
    inputStyle_->setItemIndex(settings.inputStyle);
    listSource_->setItemIndex(settings.listSource);
    // A time the file holds that is none of the choices is kept until one is chosen.
    idleSeconds_ = settings.idleLogoutSeconds;
    const auto* choice = std::find(std::begin(kIdleLogoutChoices), std::end(kIdleLogoutChoices), idleSeconds_);
    idleLogout_->setItemIndex(choice == std::end(kIdleLogoutChoices) ? -1
                                                                     : int(choice - std::begin(kIdleLogoutChoices)));
}

LocalSettings SettingsPage::settings() const
{
    LocalSettings shown{databaseEdit_->text(), inputStyle_->itemIndex(), listSource_->itemIndex()};
    const int idle = idleLogout_->itemIndex();
    shown.idleLogoutSeconds = idle < 0 ? idleSeconds_ : kIdleLogoutChoices[idle];
    const int language = tabletLanguage_->itemIndex();
    shown.language = language < 0 ? language_ : Language::choices()[language].code;
    shown.shareWaitMs = shareWaitMs_;  // kept as read: not a choice of this page
    const int after = logoutAfterRegister_->itemIndex();
    shown.logoutAfterRegisterSeconds = after < 0 ? logoutAfterRegisterSeconds_ : kLogoutAfterRegisterChoices[after];
    shown.kiosk = kioskMode_->itemIndex() == 1;
    shown.payLineShown = payLine_->itemIndex() != 1;
    return shown;
}

void SettingsPage::chooseDatabaseFile()
{
    const QString chosen = currentDialogs().openFile(this, folderOf(databaseEdit_->text()));
    if (!chosen.isEmpty())
        databaseEdit_->setText(chosen);
}

void SettingsPage::showIndexState()
{
    const IndexState state = tablet_.indexState();
    QString indexes = tr("あり");
    if (state.present == 0)
        indexes = tr("なし");
    else if (!state.complete())
        indexes = tr("一部(%1/%2)").arg(state.present).arg(state.total);
    indexStatus_->setText(
        tr("日報 %1 件　索引: %2").arg(QLocale::c().toString(state.reportRows), indexes));
    createIndexButton_->setEnabled(!state.complete());
    dropIndexButton_->setEnabled(state.present > 0);
}

void SettingsPage::createIndexes()
{
    QProgressDialog progress(tr("索引を作成しています…"), QString(), 0, 1, this);
    progress.setWindowTitle(applicationTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setCancelButton(nullptr);  // each index is all or nothing; stopping halfway helps no one
    progress.setFont(appFont(21));
    // Building an index on a large file takes seconds: the window goes on painting meanwhile.
    try {
        tablet_.createIndexes([&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
        });
    } catch (...) {
        try {
            showIndexState();
        } catch (...) {
            // the same lock: the first error is the one to report
        }
        throw;  // the usual message; the index that failed left nothing behind
    }
    showIndexState();
}

void SettingsPage::showPhrases()
{
    phraseEdit_->setPlainText(tablet_.source().phrases().join(u'\n'));
    phraseEditor_->show();
    phraseEditor_->raise();
}

void SettingsPage::savePhrases()
{
    tablet_.source().savePhrases(phraseEdit_->toPlainText().split(u'\n'));
    phraseEdit_->setPlainText(tablet_.source().phrases().join(u'\n'));
    infoMessage(this, confirmHeading(), tr("定型文を保存しました。"));
}

void SettingsPage::dropIndexes()
{
    tablet_.dropIndexes();
    showIndexState();
}

}  // namespace daylo
