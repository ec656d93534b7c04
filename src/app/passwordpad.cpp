#include "app/passwordpad.h"

#include "pages/look.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace daylo {

PasswordPad::PasswordPad(const QString& title, const QString& prompt, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("passwordPad"));
    setWindowTitle(title);
    setFont(appFont(24));
    const int key = touch::px(touch::kKey), gap = touch::px(touch::kGap);
    // Every key as wide as the widest caption needs (「1字消す」 is long in some languages).
    int keyWidth = touch::px(20);
    for (const QString& caption : {tr("クリア"), tr("1字消す"), tr("OK"), tr("キャンセル")})
        keyWidth = qMax(keyWidth, QFontMetrics(appFont(21)).horizontalAdvance(caption) + touch::px(4));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(gap);
    prompt_ = makeLabel(this, QStringLiteral("passwordPrompt"), prompt, 24, true, Qt::black);
    prompt_->setWordWrap(true);
    prompt_->setMinimumWidth(3 * keyWidth + 2 * gap);
    column->addWidget(prompt_);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("passwordField"));
    field_->setEchoMode(QLineEdit::Password);
    field_->setMinimumHeight(touch::px(touch::kTarget));
    column->addWidget(field_);

    auto* keys = new QGridLayout;
    keys->setSpacing(gap);
    const auto addKey = [&](const QString& name, const TranslatedText& caption, int row, int col,
                            const std::function<void()>& action, BgrColor colour = kBarEnd) {
        GradientButton* b = makeButton(this, name, caption, keyWidth, key, colour, colour, kStepShadow);
        b->setFixedSize(keyWidth, key);
        connect(b, &GradientButton::clicked, this, action);
        keys->addWidget(b, row, col);
    };
    for (int digit = 0; digit <= 9; ++digit) {
        const QString d = QString::number(digit);
        const int row = digit == 0 ? 3 : (digit - 1) / 3, col = digit == 0 ? 1 : (digit - 1) % 3;
        addKey(QStringLiteral("passwordKey") + d, [d] { return d; }, row, col, [this, d] { field_->insert(d); });
    }
    addKey(QStringLiteral("passwordClear"), [] { return tr("クリア"); }, 3, 0, [this] { field_->clear(); });
    addKey(QStringLiteral("passwordErase"), [] { return tr("1字消す"); }, 3, 2, [this] { field_->backspace(); });
    column->addLayout(keys);
    auto* answers = new QHBoxLayout;
    answers->setSpacing(touch::px(6));  // apart, so the wrong one is not hit
    auto* okButton = makeButton(this, QStringLiteral("passwordOk"), [] { return tr("OK"); }, keyWidth, key, kTopButton,
                                kTopButton, kTopButton);
    auto* cancelButton = makeButton(this, QStringLiteral("passwordCancel"), [] { return tr("キャンセル"); },
                                    keyWidth, key, kTopButton, kTopButton, kTopButton);
    for (GradientButton* b : {okButton, cancelButton}) {
        b->setFixedSize(keyWidth + keyWidth / 2, key);
        answers->addWidget(b);
    }
    connect(okButton, &GradientButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &GradientButton::clicked, this, &QDialog::reject);
    connect(field_, &QLineEdit::returnPressed, this, &QDialog::accept);
    column->addLayout(answers);
    field_->setFocus();
}

QString PasswordPad::text() const
{
    return field_->text();
}

}  // namespace daylo
