/*
 * Builds a touch keypad of twelve keys in a three-by-four block, plus a full-width OK key, under a
 * box that shows the digits keyed so far. setIds gives the IDs and the longest length. Each digit
 * goes through key(), which ends the entry as soon as the digits can only be one ID or none;
 * confirm() ends it on OK. finish() clears the keypad before emitting idKeyed or unknownIdKeyed.
 * Every change of the digits goes through showKeyed, and sizeHint and resizeEvent share the same
 * block arithmetic.
 */
#include "pages/idkeypad.h"

#include "controls/touchsize.h"
#include "pages/look.h"

namespace daylo {

using touch::px;

namespace {
// The program's own keypad size: a key as large as the others a finger keys numbers on.
int keySide()
{
    return px(touch::kKey);
}
int shownHeight()
{
    return px(10);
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
    // The order of these characters is the order of keys_, which resizeEvent lays out three to a
    // row: 1 2 3 / 4 5 6 / 7 8 9 / C 0 <.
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
            whenLanguageChanges(b, [b] { b->setAccessibleName(tr("1文字消す")); });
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
    okKey_ = makeButton(this, QStringLiteral("idKeyOk"), [] { return tr("OK"); }, keySide(), keySide(), kTeal, kTeal,
                        kTeal);
    connect(okKey_, &GradientButton::clicked, this, &IdKeypad::confirm);
    showKeyed();
}

void IdKeypad::setIds(const QStringList& ids)
{
    ids_ = ids;
    // Starts at 1 so an empty list still gives a length; with no IDs, every digit then ends at
    // once as unknown, because one digit already reaches it. Lengths above kMaxIdLength are cut to
    // it.
    longestId_ = 1;
    for (const QString& id : ids_)
        longestId_ = qMax(longestId_, int(id.size()));
    longestId_ = qMin(longestId_, int(kMaxIdLength));
    clear();
}

bool IdKeypad::longerIdBeginsWith(const QString& digits) const
{
    for (const QString& id : ids_) {
        if (id.size() > digits.size() && id.startsWith(digits))
            return true;
    }
    return false;
}

void IdKeypad::key(QChar digit)
{
    // A digit keyed after a full-length entry starts a new entry instead of growing past every ID.
    if (keyed_.size() >= longestId_)
        keyed_.clear();
    keyed_ += digit;
    showKeyed();
    // "000" is no login while "0001" may still follow; digits as long as the longest ID
    // that are no ID can become none.
    if (longerIdBeginsWith(keyed_))
        return;
    // With IDs 0001 and 12 (longest 4): 1 waits because 12 begins with it, 12 ends as known, and
    // 0002 ends as unknown because it reaches four digits.
    if (ids_.contains(keyed_))
        finish(keyed_, true);
    else if (keyed_.size() >= longestId_)
        finish(keyed_, false);
}

void IdKeypad::confirm()
{
    if (keyed_.isEmpty())
        return;
    finish(keyed_, ids_.contains(keyed_));
}

void IdKeypad::finish(QString digits, bool known)
{
    // Clearing first means handlers of the signals see an empty keypad; the digits survive because
    // the parameter is its own copy.
    clear();
    if (known)
        emit idKeyed(digits);
    else
        emit unknownIdKeyed(digits);
}

void IdKeypad::clear()
{
    keyed_.clear();
    showKeyed();
}

void IdKeypad::showKeyed()
{
    QString text = keyed_;
    if (text.isEmpty())
        text = QStringLiteral("_ _ _");
    // Ten digits fit the box too: the text shrinks rather than being cut.
    QFont font = appFont(32, true);
    // The box is three keys and two gaps wide, less two pixels; the font loses one pixel at a time
    // until the text fits or reaches 8 pixels.
    const int room = 3 * keySide() + 2 * px(touch::kGap) - px(2);
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    shown_->setFont(font);
    shown_->setText(text);
    shown_->setAccessibleName(keyed_);
    okKey_->setEnabled(!keyed_.isEmpty());
}

QSize IdKeypad::sizeHint() const
{
    const int gap = px(touch::kGap);
    const int width = 3 * keySide() + 2 * gap;
    // Title, gap, digit box, gap, then five rows of keys (four of digits and one OK) with four
    // gaps between them, the same stack resizeEvent builds.
    const int height = QFontMetrics(title_->font()).height() + gap + shownHeight() + gap + 5 * keySide() + 4 * gap;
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
    shown_->setGeometry(left, y, width, shownHeight());
    y += shown_->height() + gap;
    for (int i = 0; i < keys_.size(); ++i)
        keys_[i]->setGeometry(left + (i % 3) * (keySide() + gap), y + (i / 3) * (keySide() + gap), keySide(), keySide());
    okKey_->setGeometry(left, y + 4 * (keySide() + gap), width, keySide());
}

}  // namespace daylo
