/*
 * Builds a modal password dialog that is driven by touch: a wrapping prompt, a masked line edit,
 * and a stacked keypad that switches between a digit page and a letter page. Under the keypad sit
 * a layout-switch key, clear and backspace keys, and OK and cancel buttons. Every key writes into
 * or edits the same `field_`, and `text()` reads the result once the dialog has been accepted. The
 * capitals flag is shared state: the letter keys read it when clicked, and `toggleCapitals` flips
 * it and recases the letter keys' captions to match.
 */
#include "app/passwordpad.h"

#include "pages/look.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace daylo {

namespace {
// The letters in alphabetical order (easier to find than a typewriter's), then the signs an
// office password most often holds; the last place is the capitals key.
const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyz-_.@;");
// Eight keys per row. The 31 characters plus the capitals key fill exactly four rows of eight, so
// the capitals key lands in row 3, column 7.
constexpr int kLetterColumns = 8;
}  // namespace

PasswordPad::PasswordPad(const QString& title, const QString& prompt, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("passwordPad"));
    setWindowTitle(title);
    setFont(appFont(24));
    const int gap = touch::px(touch::kGap);
    keyHeight_ = touch::px(touch::kKey);
    // Every key as wide as the widest caption needs (「1字消す」 is long in some languages).
    keyWidth_ = touch::px(20);
    // Measured at size 21; each key gets the caption's advance plus a px(4) allowance, and the
    // width never falls below px(20).
    for (const QString& caption : {tr("クリア"), tr("1字消す"), tr("OK"), tr("キャンセル")})
        keyWidth_ = qMax(keyWidth_, QFontMetrics(appFont(21)).horizontalAdvance(caption) + touch::px(4));
    // A letter key as large as a keypad's where the screen has the room, never below a target.
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // Without any screen the room is 10000, so the bound below settles on the full keypad key
    // width.
    const int room = screen ? screen->availableGeometry().width() - touch::px(12) : 10000;
    // The row's width, less its seven gaps, is split eight ways and clamped between a finger
    // target and a keypad key. For example, with 800 of room and a gap of 8 the share is (800 −
    // 56) / 8 = 93 before clamping.
    letterWidth_ = qBound(touch::px(touch::kTarget), (room - (kLetterColumns - 1) * gap) / kLetterColumns,
                          touch::px(touch::kKey));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(gap);
    prompt_ = makeLabel(this, QStringLiteral("passwordPrompt"), prompt, 24, true, Qt::black);
    prompt_->setWordWrap(true);
    // Three keys and two gaps wide, the same as the digit grid and the row of edit keys, so the
    // prompt wraps no narrower than the keypad.
    prompt_->setMinimumWidth(3 * keyWidth_ + 2 * gap);
    column->addWidget(prompt_);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("passwordField"));
    field_->setEchoMode(QLineEdit::Password);
    field_->setMinimumHeight(touch::px(touch::kTarget));
    column->addWidget(field_);
    layouts_ = new QStackedWidget(this);
    // Index 0 is the digits and index 1 the letters; `showsLetters` and `switchLayout` depend on
    // this order.
    layouts_->addWidget(buildDigits());
    layouts_->addWidget(buildLetters());
    column->addWidget(layouts_, 0, Qt::AlignHCenter);
    auto* editKeys = new QGridLayout;
    editKeys->setSpacing(gap);
    buildEditKeys(*editKeys);
    column->addLayout(editKeys);
    buildAnswers(*column);
    // Focus starts in the field, so a hardware keyboard types there and Enter triggers its
    // `returnPressed`.
    field_->setFocus();
}

// Creates one fixed-size key at the digit and edit-key size and places it in the grid. The caption
// is passed to `makeButton` as a function, not a fixed text. The key is returned so a caller can
// keep it, as `buildEditKeys` does for the layout key.
GradientButton* PasswordPad::addKey(QGridLayout& keys, const QString& name, const std::function<QString()>& caption,
                                    int row, int col, const std::function<void()>& action)
{
    GradientButton* b = makeButton(this, name, caption, keyWidth_, keyHeight_, kBarEnd, kBarEnd, kStepShadow);
    b->setFixedSize(keyWidth_, keyHeight_);
    connect(b, &GradientButton::clicked, this, action);
    keys.addWidget(b, row, col);
    return b;
}

QWidget* PasswordPad::buildDigits()
{
    auto* page = new QWidget(this);
    auto* keys = new QGridLayout(page);
    keys->setContentsMargins(0, 0, 0, 0);
    keys->setSpacing(touch::px(touch::kGap));
    for (int digit = 0; digit <= 9; ++digit) {
        const QString d = QString::number(digit);
        // Lays the digits out like a phone: 1 to 9 fill rows 0 to 2 (for example 5 goes to (4/3,
        // 4%3) = row 1, column 1), and 0 sits alone in row 3, column 1.
        const int row = digit == 0 ? 3 : (digit - 1) / 3, col = digit == 0 ? 1 : (digit - 1) % 3;
        addKey(*keys, QStringLiteral("passwordKey") + d, [d] { return d; }, row, col, [this, d] { field_->insert(d); });
    }
    return page;
}

QWidget* PasswordPad::buildLetters()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("passwordLetters"));
    auto* keys = new QGridLayout(page);
    keys->setContentsMargins(0, 0, 0, 0);
    keys->setSpacing(touch::px(touch::kGap));
    for (int i = 0; i < kLetters.size(); ++i) {
        const QChar c = kLetters[i];
        GradientButton* b = makeButton(page, QStringLiteral("passwordKey") + c, QString(c), letterWidth_, keyHeight_,
                                       kBarEnd, kBarEnd, kStepShadow);
        b->setFixedSize(letterWidth_, keyHeight_);
        // The capitals flag is read at the moment of the click, not when the key is built.
        // Upper-casing the signs leaves them unchanged.
        connect(b, &GradientButton::clicked, this, [this, c] { field_->insert(capitals_ ? c.toUpper() : c); });
        keys->addWidget(b, i / kLetterColumns, i % kLetterColumns);
        // Only the 26 letters are recased by `toggleCapitals`; the five signs keep their captions.
        if (c.isLetter())
            letterKeys_.append(b);
    }
    shiftKey_ = makeButton(page, QStringLiteral("passwordCapitals"), QStringLiteral("⇧"), letterWidth_, keyHeight_,
                           kBarEnd, kBarEnd, kStepShadow);
    shiftKey_->setFixedSize(letterWidth_, keyHeight_);
    whenLanguageChanges(shiftKey_, [this] { shiftKey_->setAccessibleName(tr("大文字")); });
    connect(shiftKey_, &GradientButton::clicked, this, &PasswordPad::toggleCapitals);
    // Placed at index 31, the cell just after the last character.
    keys->addWidget(shiftKey_, int(kLetters.size()) / kLetterColumns, int(kLetters.size()) % kLetterColumns);
    return page;
}

void PasswordPad::buildEditKeys(QGridLayout& row)
{
    layoutKey_ = addKey(
        row, QStringLiteral("passwordLayout"),
        [this] { return showsLetters() ? QStringLiteral("123") : QStringLiteral("ABC"); }, 0, 0,
        [this] { switchLayout(); });
    whenLanguageChanges(layoutKey_, [this] {
        layoutKey_->setAccessibleName(showsLetters() ? tr("数字に切り替え") : tr("英字に切り替え"));
    });
    addKey(row, QStringLiteral("passwordClear"), [] { return tr("クリア"); }, 0, 1, [this] { field_->clear(); });
    addKey(row, QStringLiteral("passwordErase"), [] { return tr("1字消す"); }, 0, 2, [this] { field_->backspace(); });
}

void PasswordPad::buildAnswers(QVBoxLayout& column)
{
    auto* answers = new QHBoxLayout;
    answers->setSpacing(touch::px(6));  // apart, so the wrong one is not hit
    auto* okButton = makeButton(this, QStringLiteral("passwordOk"), [] { return tr("OK"); }, keyWidth_, keyHeight_,
                                kTopButton, kTopButton, kTopButton);
    auto* cancelButton = makeButton(this, QStringLiteral("passwordCancel"), [] { return tr("キャンセル"); },
                                    keyWidth_, keyHeight_, kTopButton, kTopButton, kTopButton);
    for (GradientButton* b : {okButton, cancelButton}) {
        b->setFixedSize(keyWidth_ + keyWidth_ / 2, keyHeight_);
        answers->addWidget(b);
    }
    connect(okButton, &GradientButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &GradientButton::clicked, this, &QDialog::reject);
    connect(field_, &QLineEdit::returnPressed, this, &QDialog::accept);
    column.addLayout(answers);
}

void PasswordPad::switchLayout()
{
    // Flips between the two pages. The lines after it call `showsLetters` again, so they describe
    // the new page: after switching to letters the key reads "123".
    layouts_->setCurrentIndex(showsLetters() ? 0 : 1);
    layoutKey_->setCaption(showsLetters() ? QStringLiteral("123") : QStringLiteral("ABC"));
    layoutKey_->setAccessibleName(showsLetters() ? tr("数字に切り替え") : tr("英字に切り替え"));
    // Gives focus back to the field after the key press, so keyboard typing and Enter keep
    // working.
    field_->setFocus();
}

void PasswordPad::toggleCapitals()
{
    capitals_ = !capitals_;
    showChosen(*shiftKey_, capitals_);
    for (GradientButton* b : letterKeys_) {
        const QString caption = b->caption();
        // Recasing works from the caption the key shows now, so alternate presses bring back the
        // lower-case letters.
        b->setCaption(capitals_ ? caption.toUpper() : caption.toLower());
    }
}

bool PasswordPad::showsLetters() const
{
    return layouts_->currentIndex() == 1;
}

QString PasswordPad::text() const
{
    return field_->text();
}

}  // namespace daylo
