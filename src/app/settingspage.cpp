/*
 * Builds the settings page as two tab buttons above a stacked pair of sections, "data and entry"
 * and "login and display". Each section's widgets are created first, unplaced, and `arrange` then
 * puts them into one or two grid columns according to the page's orientation; `resizeEvent` runs
 * `arrange` again whenever the orientation flips. Radio choices and the database path are written
 * to `Tablet` through `choose` as soon as they are made, and the page listens to
 * `Tablet::settingChanged` through `showSetting`. The index and phrase buttons run their tablet
 * work inside `runShowingErrors`, and the phrase editor is a hidden overlay that covers the whole
 * page.
 */
#include "app/settingspage.h"

#include "core/messages.h"
#include "core/paths.h"
#include "tablet/tablet.h"
#include "tablet/workerturn.h"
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

SettingsPage::SettingsPage(Tablet& tablet, WorkerTurn& turn, QWidget* parent)
    : QWidget(parent), tablet_(tablet), turn_(turn)
{
    setObjectName(QStringLiteral("settingsPage"));
    setFont(appFont(21));
    const int margin = touch::px(3), gap = touch::px(touch::kGap);
    // Two tabs over two halves: every choice on one page would leave less than a finger's
    // gap between them on the smallest screens.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(gap);
    // Must run first: it creates the two sections and their grids, which the builders below use as
    // parents and `arrange` fills.
    buildTabs(column);
    buildDataSection();
    buildLoginSection();
    buildIndexGroup();
    buildPhraseEditor();
    // Every widget exists by now. The first layout is landscape, and `resizeEvent` corrects it on
    // the first resize if the page is taller than wide.
    arrange(true);
    showSection(Section::DataAndEntry);
    whenLanguageChanges(this, [this] {
        markChosenTab();
        databaseGroup_->setTitle(tr("データベース(データベース名はdayloK5.db3です)"));
        indexGroup_->setTitle(tr("索引(データが多いときに操作を速くします)"));
        showKioskNote();
        // Refreshes the index line only if it has already been shown, because refreshing queries
        // the tablet. It runs through `runShowingErrors` so that a failure is reported instead of
        // escaping the language change.
        if (!indexStatus_->text().isEmpty())
            runShowingErrors(this, [this] { showIndexState(); });
    });
    // Connected after every widget is built, because each connection needs the member pointer to
    // the widget.
    connectChoices();
}

namespace {

// Every page button shares one fixed size, px(34) wide and one touch target high. `markChosenTab`
// later widens the two tab buttons when their captions need it.
GradientButton* pageButton(QWidget* parent, const QString& name, const TranslatedText& caption)
{
    const int width = touch::px(34), target = touch::px(touch::kTarget);
    GradientButton* b = makeButton(parent, name, caption, width, target, kBarEnd, kBarEnd, kStepShadow);
    b->setFixedSize(width, target);
    return b;
}

}  // namespace

void SettingsPage::buildTabs(QVBoxLayout* column)
{
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(touch::px(touch::kGap));
    dataTab_ = pageButton(this, QStringLiteral("dataSettingsTab"), [] { return tr("データと入力"); });
    loginTab_ = pageButton(this, QStringLiteral("loginSettingsTab"), [] { return tr("ログインと表示"); });
    tabs->addWidget(dataTab_);
    tabs->addWidget(loginTab_);
    // The stretch keeps the two tabs at the left edge.
    tabs->addStretch(1);
    column->addLayout(tabs);
    sections_ = new QStackedWidget(this);
    sections_->setObjectName(QStringLiteral("settingsSections"));
    dataSection_ = new QWidget(sections_);
    dataSection_->setObjectName(QStringLiteral("dataSettings"));
    loginSection_ = new QWidget(sections_);
    loginSection_->setObjectName(QStringLiteral("loginSettings"));
    sections_->addWidget(dataSection_);
    sections_->addWidget(loginSection_);
    // Stretch factor 1 gives the stacked sections all the height that the tab row leaves.
    column->addWidget(sections_, 1);
    dataLayout_ = new QGridLayout(dataSection_);
    loginLayout_ = new QGridLayout(loginSection_);
    for (QGridLayout* grid : {dataLayout_, loginLayout_}) {
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(touch::px(touch::kGap));
    }
}

void SettingsPage::buildDataSection()
{
    // The groups and radio groups below are only parented here; `arrange` decides their cells.
    databaseGroup_ = new QGroupBox(dataSection_);
    databaseGroup_->setObjectName(QStringLiteral("databaseGroup"));
    keepTitleWhole(databaseGroup_);
    auto* row = new QHBoxLayout(databaseGroup_);
    databaseEdit_ = new QLineEdit(databaseGroup_);
    databaseEdit_->setObjectName(QStringLiteral("databaseEdit"));
    databaseEdit_->setMinimumHeight(touch::px(touch::kTarget));
    chooseDatabaseButton_ =
        pageButton(databaseGroup_, QStringLiteral("chooseDatabaseButton"), [] { return tr("フォルダー指定"); });
    row->setSpacing(touch::px(touch::kGap));
    row->addWidget(databaseEdit_, 1);
    row->addWidget(chooseDatabaseButton_);
    inputStyle_ = new RadioGroup([] { return tr("入力形式"); },
                                 [] { return QStringList{tr("ウイザード形式"), tr("ボタン形式")}; }, dataSection_,
                                 Qt::Horizontal);
    inputStyle_->setObjectName(QStringLiteral("inputStyle"));
    listSource_ = new RadioGroup(
        [] { return tr("作業種別・内容の選択リスト"); },
        [] {
            return QStringList{tr("登録データ"), tr("過去の日報からリストアップ(全員共通)"),
                               tr("過去の日報からリストアップ(利用者のみ)"),
                               tr("得意先別に登録した作業種別・内容から選択")};
        },
        dataSection_);
    listSource_->setObjectName(QStringLiteral("listSource"));
    editPhrasesButton_ = pageButton(dataSection_, QStringLiteral("editPhrasesButton"), [] { return tr("定型文の編集"); });
}

void SettingsPage::buildLoginSection()
{
    const auto idleItems = [] {
        QStringList items;
        for (int seconds : kIdleLogoutChoices)
            items << (seconds == 0 ? tr("しない") : tr("%1分").arg(seconds / 60));
        return items;
    };
    // The items appear in the same order as `kIdleLogoutChoices`, so `connectChoices` can map a
    // chosen index straight back to its seconds.
    idleLogout_ = new RadioGroup([] { return tr("操作がないときの自動ログアウト"); }, idleItems, loginSection_, Qt::Horizontal);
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
        loginSection_, Qt::Horizontal);
    tabletLanguage_->setObjectName(QStringLiteral("tabletLanguage"));
    logoutAfterRegister_ = new RadioGroup(
        [] { return tr("登録後の自動ログアウト"); },
        [] {
            QStringList items;
            for (int seconds : kLogoutAfterRegisterChoices)
                items << (seconds == 0 ? tr("しない") : tr("%1秒").arg(seconds));
            return items;
        },
        loginSection_, Qt::Horizontal);
    logoutAfterRegister_->setObjectName(QStringLiteral("logoutAfterRegister"));
    // Holds the kiosk choice and its note together, so that both take one grid cell in `arrange`.
    kioskBox_ = new QWidget(loginSection_);
    auto* kioskColumn = new QVBoxLayout(kioskBox_);
    kioskColumn->setContentsMargins(0, 0, 0, 0);
    kioskMode_ = new RadioGroup([] { return tr("キオスクモード"); },
                                [] { return QStringList{tr("しない"), tr("する")}; }, kioskBox_, Qt::Horizontal);
    kioskMode_->setObjectName(QStringLiteral("kioskMode"));
    kioskNote_ = makeLabel(kioskBox_, QStringLiteral("kioskNote"), QString(), 18, true, kLabelText);
    kioskNote_->setWordWrap(true);
    // Starts hidden; its text and visibility come from `showKioskNote`.
    kioskNote_->hide();
    kioskColumn->addWidget(kioskMode_);
    kioskColumn->addWidget(kioskNote_);
    payLine_ = new RadioGroup([] { return tr("単価と金額の行"); }, [] { return QStringList{tr("表示する"), tr("表示しない")}; },
                              loginSection_, Qt::Horizontal);
    payLine_->setObjectName(QStringLiteral("payLine"));
}

void SettingsPage::buildIndexGroup()
{
    // Parented to the data section, where `arrange` places it beside or under the list source.
    indexGroup_ = new QGroupBox(dataSection_);
    indexGroup_->setObjectName(QStringLiteral("indexGroup"));
    keepTitleWhole(indexGroup_);
    // The count on a line of its own, as wide as the group: never 「索」 and 「引」 on two lines.
    auto* indexColumn = new QVBoxLayout(indexGroup_);
    indexColumn->setSpacing(touch::px(touch::kGap));
    // Starts empty; `showIndexState` fills it, and the language handler tests for that empty text.
    indexStatus_ = makeLabel(indexGroup_, QStringLiteral("indexStatus"), QString(), 21, false, Qt::black);
    indexStatus_->setWordWrap(true);
    createIndexButton_ = pageButton(indexGroup_, QStringLiteral("createIndexButton"), [] { return tr("索引を作成"); });
    dropIndexButton_ = pageButton(indexGroup_, QStringLiteral("dropIndexButton"), [] { return tr("索引を削除"); });
    auto* indexRow = new QHBoxLayout;
    indexRow->setSpacing(touch::px(touch::kGap));
    indexRow->addWidget(createIndexButton_);
    indexRow->addWidget(dropIndexButton_);
    indexRow->addStretch(1);
    indexColumn->addWidget(indexStatus_);
    indexColumn->addLayout(indexRow);
}

void SettingsPage::buildPhraseEditor()
{
    const int margin = touch::px(3), gap = touch::px(touch::kGap);
    // A child of the page itself, not of either section, and kept out of every layout.
    // `resizeEvent` sizes it over the whole page, and `showPhrases` raises it above the sections.
    phraseEditor_ = new QFrame(this);
    phraseEditor_->setObjectName(QStringLiteral("phraseEditor"));
    setPanelLook(*phraseEditor_);
    auto* editorColumn = new QVBoxLayout(phraseEditor_);
    editorColumn->setContentsMargins(margin, margin, margin, margin);
    editorColumn->setSpacing(gap);
    editorColumn->addWidget(makeLabel(phraseEditor_, QStringLiteral("phraseEditorTitle"),
                                      [] { return tr("作業詳細の定型文(1行に1つ)"); }, 24, true, kLabelText));
    phraseEdit_ = new QPlainTextEdit(phraseEditor_);
    phraseEdit_->setObjectName(QStringLiteral("phraseEdit"));
    editorColumn->addWidget(phraseEdit_, 1);
    auto* editorButtons = new QHBoxLayout;
    editorButtons->setSpacing(gap);
    const int width = touch::px(34), target = touch::px(touch::kTarget);
    savePhrasesButton_ = makeButton(phraseEditor_, QStringLiteral("savePhrasesButton"), [] { return tr("定型文を保存"); },
                                    width, target, kTeal, kTeal, kTeal);
    auto* closeEditor = makeButton(phraseEditor_, QStringLiteral("phraseEditorCloseButton"), [] { return tr("戻る"); },
                                   width, target, kCancelStart, kBarEnd, kStepShadow);
    for (GradientButton* b : {savePhrasesButton_, closeEditor}) {
        b->setFixedSize(width, target);
        editorButtons->addWidget(b);
    }
    editorButtons->addStretch(1);
    editorColumn->addLayout(editorButtons);
    // Going back only hides the editor. Unsaved edits stay in the text box until `showPhrases`
    // reloads it from the tablet.
    connect(closeEditor, &GradientButton::clicked, phraseEditor_, &QWidget::hide);
    phraseEditor_->hide();
}

void SettingsPage::connectChoices()
{
    // Wraps each button's member action in `runShowingErrors`, so an exception from the tablet
    // becomes a message instead of leaving the slot.
    const auto onClick = [this](GradientButton* b, void (SettingsPage::*action)()) {
        connect(b, &GradientButton::clicked, this,
                [this, action] { runShowingErrors(this, [this, action] { (this->*action)(); }); });
    };
    onClick(chooseDatabaseButton_, &SettingsPage::chooseDatabaseFile);
    onClick(createIndexButton_, &SettingsPage::createIndexes);
    onClick(dropIndexButton_, &SettingsPage::dropIndexes);
    onClick(savePhrasesButton_, &SettingsPage::savePhrases);
    onClick(editPhrasesButton_, &SettingsPage::showPhrases);
    connect(dataTab_, &GradientButton::clicked, this, [this] { showSection(Section::DataAndEntry); });
    connect(loginTab_, &GradientButton::clicked, this, [this] { showSection(Section::LoginAndDisplay); });
    // A choice counts from the moment it is made; -1 (none chosen) keeps what the file holds.
    const auto chosen = [this](RadioGroup* group, TabletSetting setting, auto valueOf) {
        connect(group, &RadioGroup::itemIndexChanged, this, [this, group, setting, valueOf] {
            if (const int i = group->itemIndex(); i >= 0)
                choose(setting, valueOf(i));
        });
    };
    // The index itself is stored for these two groups, so the order of their items is part of the
    // stored value.
    chosen(inputStyle_, TabletSetting::InputStyle, [](int i) { return QVariant(i); });
    chosen(listSource_, TabletSetting::ListSource, [](int i) { return QVariant(i); });
    chosen(idleLogout_, TabletSetting::IdleLogout, [](int i) { return QVariant(kIdleLogoutChoices[i]); });
    chosen(tabletLanguage_, TabletSetting::Language, [](int i) { return QVariant(Language::choices()[i].code); });
    chosen(logoutAfterRegister_, TabletSetting::LogoutAfterRegister,
           [](int i) { return QVariant(kLogoutAfterRegisterChoices[i]); });
    // Item 0 ("表示する") stores true and item 1 stores false.
    chosen(payLine_, TabletSetting::PayLine, [](int i) { return QVariant(i != 1); });
    // The kiosk choice goes through `chooseKiosk`, not the generic `choose`.
    connect(kioskMode_, &RadioGroup::itemIndexChanged, this, &SettingsPage::chooseKiosk);
    // Stored when editing ends, that is, on Enter or when the field loses focus, not on every
    // keystroke.
    connect(databaseEdit_, &QLineEdit::editingFinished, this,
            [this] { choose(TabletSetting::DatabasePath, databaseEdit_->text()); });
    // Keeps the controls in step with settings changed anywhere, including by these same controls.
    connect(&tablet_, &Tablet::settingChanged, this, &SettingsPage::showSetting);
}

void SettingsPage::arrange(bool landscape)
{
    for (QWidget* w : {static_cast<QWidget*>(databaseGroup_), static_cast<QWidget*>(inputStyle_),
                       static_cast<QWidget*>(listSource_), static_cast<QWidget*>(editPhrasesButton_),
                       static_cast<QWidget*>(indexGroup_)}) {
        // Every widget is removed before it is placed again, so a second `arrange` does not leave
        // a widget in two cells.
        dataLayout_->removeWidget(w);
    }
    for (QWidget* w : {static_cast<QWidget*>(idleLogout_), static_cast<QWidget*>(logoutAfterRegister_),
                       static_cast<QWidget*>(tabletLanguage_), kioskBox_, static_cast<QWidget*>(payLine_)}) {
        loginLayout_->removeWidget(w);
    }
    for (QGridLayout* grid : {dataLayout_, loginLayout_}) {
        // A grid's row count never shrinks, so stretch left over from the other orientation must
        // be cleared row by row.
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->setRowStretch(row, 0);
        for (int c = 0; c < 2; ++c)
            grid->setColumnStretch(c, landscape ? 1 : 0);
    }
    if (landscape) {
        // The indexes and the phrases beside the list source's four lines: the page is too
        // short for them under it.
        dataLayout_->addWidget(databaseGroup_, 0, 0);
        dataLayout_->addWidget(inputStyle_, 0, 1);
        // The list source spans rows 1 and 2 of the left column; the index group and the phrase
        // button sit beside it in rows 1 and 2 of the right.
        dataLayout_->addWidget(listSource_, 1, 0, 2, 1);
        dataLayout_->addWidget(indexGroup_, 1, 1);
        dataLayout_->addWidget(editPhrasesButton_, 2, 1, Qt::AlignLeft | Qt::AlignTop);
        // The empty row 3 takes the spare height, so the rows above stay at their natural height,
        // packed at the top.
        dataLayout_->setRowStretch(3, 1);
        loginLayout_->addWidget(idleLogout_, 0, 0);
        loginLayout_->addWidget(logoutAfterRegister_, 0, 1);
        loginLayout_->addWidget(tabletLanguage_, 1, 0);
        loginLayout_->addWidget(kioskBox_, 1, 1);
        loginLayout_->addWidget(payLine_, 2, 0);
        loginLayout_->setRowStretch(3, 1);
    } else {
        // One under another.
        int row = 0;
        for (QWidget* w : {static_cast<QWidget*>(databaseGroup_), static_cast<QWidget*>(inputStyle_),
                           static_cast<QWidget*>(listSource_), static_cast<QWidget*>(editPhrasesButton_),
                           static_cast<QWidget*>(indexGroup_)}) {
            dataLayout_->addWidget(w, row++, 0, 1, 2, w == editPhrasesButton_ ? Qt::AlignLeft : Qt::Alignment());
        }
        // Five widgets fill rows 0 to 4, and row 5 takes the spare height.
        dataLayout_->setRowStretch(row, 1);
        row = 0;
        for (QWidget* w : {static_cast<QWidget*>(idleLogout_), static_cast<QWidget*>(logoutAfterRegister_),
                           static_cast<QWidget*>(tabletLanguage_), kioskBox_, static_cast<QWidget*>(payLine_)}) {
            loginLayout_->addWidget(w, row++, 0, 1, 2);
        }
        loginLayout_->setRowStretch(row, 1);
    }
    // Recorded so that `resizeEvent` calls `arrange` again only when the orientation actually
    // flips.
    landscape_ = landscape;
}

void SettingsPage::showSection(Section section)
{
    sections_->setCurrentWidget(section == Section::DataAndEntry ? dataSection_ : loginSection_);
    markChosenTab();
}

SettingsPage::Section SettingsPage::section() const
{
    return sections_->currentWidget() == dataSection_ ? Section::DataAndEntry : Section::LoginAndDisplay;
}

void SettingsPage::markChosenTab()
{
    // Reads the section from the stack, so the tabs are marked correctly however the section was
    // changed.
    const bool data = section() == Section::DataAndEntry;
    showChosen(*dataTab_, data);
    showChosen(*loginTab_, !data);
    dataTab_->setAccessibleDescription(data ? tr("表示中") : QString());
    loginTab_->setAccessibleDescription(data ? QString() : tr("表示中"));
    // As wide as the caption in the language shown, never narrower than the other buttons.
    for (GradientButton* b : {dataTab_, loginTab_}) {
        const int caption = QFontMetrics(b->font()).horizontalAdvance(b->caption()) + 2 * touch::px(3);
        // A tab grows to fit its caption plus px(3) on each side, but is never narrower than the
        // other page buttons.
        b->setFixedWidth(qMax(touch::px(34), caption));
    }
}

void SettingsPage::resizeEvent(QResizeEvent* event)
{
    // A square page counts as landscape.
    const bool landscape = width() >= height();
    if (landscape != landscape_)
        arrange(landscape);
    QWidget::resizeEvent(event);
    const int inset = touch::px(3);
    // Covers the page, inset px(3) on every side. It is set on every resize, whether or not the
    // editor is visible.
    phraseEditor_->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
}

void SettingsPage::showIndexState()
{
    const IndexState state = tablet_.indexState();
    QString indexes = tr("あり");
    // Three states: "なし" when no index exists, "一部(present/total)" when some do (for example
    // "一部(2/5)"), and "あり" when all do.
    if (state.present == 0)
        indexes = tr("なし");
    else if (!state.complete())
        indexes = tr("一部(%1/%2)").arg(state.present).arg(state.total);
    indexStatus_->setText(
        tr("日報 %1 件　索引: %2").arg(QLocale::c().toString(state.reportRows), indexes));
    // Creating stays possible while any index is missing, and dropping while any index exists.
    createIndexButton_->setEnabled(!state.complete());
    dropIndexButton_->setEnabled(state.present > 0);
}

void SettingsPage::createIndexes()
{
    // Starts with a range of 0 to 1; the tablet's callback replaces it with its real total as work
    // goes on.
    QProgressDialog progress(tr("索引を作成しています…"), QString(), 0, 1, this);
    progress.setWindowTitle(applicationTitle());
    progress.setWindowModality(Qt::WindowModal);
    // Shown at once instead of after the usual delay.
    progress.setMinimumDuration(0);
    progress.setCancelButton(nullptr);  // each index is all or nothing; stopping halfway helps no one
    progress.setFont(appFont(21));
    // Building an index on a large file takes seconds: the window goes on painting meanwhile.
    try {
        // Each callback sets the maximum before the value, so a `done` larger than the old maximum
        // is not clamped.
        tablet_.createIndexes([&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
        });
    } catch (...) {
        try {
            // Shows whatever indexes the failed run left in place, before the original error is
            // passed on.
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
    // One phrase per line, joined from the tablet's list.
    phraseEdit_->setPlainText(tablet_.phrases().join(u'\n'));
    phraseEditor_->show();
    phraseEditor_->raise();
}

void SettingsPage::savePhrases()
{
    tablet_.savePhrases(phraseEdit_->toPlainText().split(u'\n'));
    // Reloaded from the tablet after saving, so the editor shows the list as the tablet kept it,
    // not as it was typed.
    phraseEdit_->setPlainText(tablet_.phrases().join(u'\n'));
    infoMessage(this, confirmHeading(), tr("定型文を保存しました。"));
}

void SettingsPage::dropIndexes()
{
    tablet_.dropIndexes();
    // Refreshed after the drop, so that the count and both buttons show what now exists.
    showIndexState();
}

}  // namespace daylo
