#include "pages/idkeypad.h"

#include "controls/touchsize.h"
#include "pages/look.h"

namespace daylo {

using touch::px;

namespace {
int keySide()
{
    return px(touch::kTarget + 1.5);
}
}  // namespace

IdKeypad::IdKeypad(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("idKeypad"));
    title_ = makeLabel(this, QStringLiteral("idKeypadTitle"), [] { return tr("IDで選ぶ"); }, 21, true, kLabelText);
    title_->setAlignment(Qt::AlignCenter);
    shown_ = makeLabel(this, QStringLiteral("idKeypadShown"), QString(), 32, true, Qt::white);
    shown_->setAlignment(Qt::AlignCenter);
    shown_->setAutoFillBackground(true);
    QPalette pal = shown_->palette();
    pal.setColor(QPalette::Window, kDateBoxColour);
    shown_->setPalette(pal);
    const QString order = QStringLiteral("123456789C0<");
    for (QChar c : order) {
        GradientButton* b = nullptr;
        if (c == u'C') {
            b = makeButton(this, QStringLiteral("idKeyClear"), [] { return tr("クリア"); }, keySide(), keySide(),
                           kCancelStart, kBarEnd, kStepShadow);
            connect(b, &GradientButton::clicked, this, &IdKeypad::clear);
        } else if (c == u'<') {
            b = makeButton(this, QStringLiteral("idKeyBack"), QStringLiteral("←"), keySide(), keySide(), kCancelStart,
                           kBarEnd, kStepShadow);
            b->setAccessibleName(tr("1文字消す"));
            connect(b, &GradientButton::clicked, this, [this] {
                keyed_.chop(1);
                showKeyed();
            });
        } else {
            b = makeButton(this, QStringLiteral("idKey") + c, QString(c), keySide(), keySide(), kBarEnd, kBarEnd,
                           kStepShadow);
            b->setFont(appFont(30, true));
            connect(b, &GradientButton::clicked, this, [this, c] { key(c); });
        }
        keys_.append(b);
    }
    showKeyed();
}

void IdKeypad::key(QChar digit)
{
    if (keyed_.size() >= kIdLength)
        keyed_.clear();
    keyed_ += digit;
    showKeyed();
    if (keyed_.size() == kIdLength) {
        const QString id = keyed_;
        keyed_.clear();
        showKeyed();
        emit idKeyed(id);
    }
}

void IdKeypad::clear()
{
    keyed_.clear();
    showKeyed();
}

void IdKeypad::showKeyed()
{
    QString text = keyed_;
    while (text.size() < kIdLength)
        text += u'_';
    shown_->setText(text.split(QString(), Qt::SkipEmptyParts).join(u' '));
    shown_->setAccessibleName(keyed_);
}

QSize IdKeypad::sizeHint() const
{
    const int gap = px(touch::kGap);
    const int width = 3 * keySide() + 2 * gap;
    const int height = QFontMetrics(title_->font()).height() + gap + px(10) + gap + 4 * keySide() + 3 * gap;
    return {width, height};
}

void IdKeypad::resizeEvent(QResizeEvent*)
{
    const int gap = px(touch::kGap);
    const int width = 3 * keySide() + 2 * gap;
    const int left = qMax(0, (this->width() - width) / 2);
    int y = 0;
    title_->setGeometry(0, y, this->width(), QFontMetrics(title_->font()).height());
    y += title_->height() + gap;
    shown_->setGeometry(left, y, width, px(10));
    y += shown_->height() + gap;
    for (int i = 0; i < keys_.size(); ++i)
        keys_[i]->setGeometry(left + (i % 3) * (keySide() + gap), y + (i / 3) * (keySide() + gap), keySide(), keySide());
}

}  // namespace daylo
