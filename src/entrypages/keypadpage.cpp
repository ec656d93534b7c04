/*
 * Builds the time keypad page: a read-out row (title, hour box, 時間, minute box, 分) over three key
 * blocks for the hour, the tens of the minutes and the ones of the minutes, with a confirm button
 * as wide as the pad below them. Each key press stores its digit, marks its key and updates a
 * read-out. A ones key also emits durationKeyed, and confirm emits durationConfirmed with the
 * digits stored so far. resizeEvent lays out the pad widget as one unit and centres it under the
 * header.
 */
#include "entrypages/keypadpage.h"

#include "entry/keypad.h"

namespace daylo {

QLabel* makeReadOut(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(appFont(30, true));
    // The box is sized for two digits in its own bold font plus a margin, so the read-out keeps
    // the same width whatever it shows.
    l->setFixedSize(QFontMetrics(l->font()).horizontalAdvance(QStringLiteral("00")) + touch::px(5), touch::px(8.5));
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, kDateBoxColour);
    pal.setColor(QPalette::WindowText, QColor(0, 255, 255));
    l->setPalette(pal);
    return l;
}

KeypadPage::KeypadPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("keypadPage"));
    header_ = makeHeaderStrip(this, QStringLiteral("keypadHeader"), [] { return tr("作業時間選択"); });
    pad_ = new QWidget(this);
    pad_->setObjectName(QStringLiteral("keypad"));

    const auto label = [this](const QString& name, const TranslatedText& text) {
        return makeLabel(pad_, name, text, 28, true, kLabelText);
    };
    hourReadout_ = makeReadOut(pad_, QStringLiteral("hourReadout"));
    minuteReadout_ = makeReadOut(pad_, QStringLiteral("minuteReadout"));
    // resizeEvent lays readOutRow_ out from left to right in this order.
    readOutRow_ = {label(QStringLiteral("keypadTitle"), [] { return tr("所要時間"); }), hourReadout_,
                   label(QStringLiteral("readHour"), [] { return tr("時間"); }), minuteReadout_,
                   label(QStringLiteral("readMinute"), [] { return tr("分"); })};

    // The key lists are indexed by digit, so hourKeys_[d] is the key for d; the blocks below only
    // reorder the keys for display.
    for (int d = 0; d <= 9; ++d) {
        hourKeys_.append(makeKey(pad_, QStringLiteral("hourKey%1").arg(d), QString::number(d)));
        onesKeys_.append(makeKey(pad_, QStringLiteral("minuteOnesKey%1").arg(d), QString::number(d)));
    }
    for (int d = 0; d <= 5; ++d)
        tensKeys_.append(makeKey(pad_, QStringLiteral("minuteTensKey%1").arg(d), QString::number(d)));
    // Each block titled with what its keys count; the 0 last, as on a phone.
    const auto title = [this](const QString& name, const TranslatedText& text) {
        return makeLabel(pad_, name, text, 24, true, kLabelText);
    };
    // mid(1) << [0] lists the keys as 1..9 and then 0. With five columns the hour keys show 1–5
    // over 6–9 and 0; with three columns the tens keys show 1–3 over 4, 5 and 0.
    hourBlock_ = {title(QStringLiteral("hoursLabel"), [] { return tr("時間"); }), hourKeys_.mid(1) << hourKeys_[0], 5};
    tensBlock_ = {title(QStringLiteral("tensLabel"), [] { return tr("10分"); }), tensKeys_.mid(1) << tensKeys_[0], 3};
    onesBlock_ = {title(QStringLiteral("minutesLabel"), [] { return tr("1分"); }), onesKeys_.mid(1) << onesKeys_[0], 5};

    confirmButton_ = makeButton(pad_, QStringLiteral("confirmButton"), [] { return tr("確　認"); }, touch::px(60),
                                keyHeight(), kTeal, kTeal, kTeal);
    confirmButton_->setFont(appFont(27, true));

    // Each connection captures its digit by value, so it follows the by-digit lists whatever order
    // the keys are displayed in.
    for (int d = 0; d <= 9; ++d) {
        connect(hourKeys_[d], &GradientButton::clicked, this, [this, d] { pickHour(d); });
        connect(onesKeys_[d], &GradientButton::clicked, this, [this, d] { pickMinuteOnes(d); });
    }
    for (int d = 0; d <= 5; ++d)
        connect(tensKeys_[d], &GradientButton::clicked, this, [this, d] { pickMinuteTens(d); });
    // Confirm sends the stored digits, and a block never pressed counts as 0.
    connect(confirmButton_, &GradientButton::clicked, this, [this] { emit durationConfirmed(hour_, minutes()); });
    relayoutOnLanguageChange(this);
    reset();
}

void KeypadPage::reset()
{
    // The digits go back to 0 but the read-outs are left empty, so nothing appears keyed until a
    // key is pressed.
    hour_ = minuteTens_ = minuteOnes_ = 0;
    hourReadout_->clear();
    minuteReadout_->clear();
    markKey(hourKeys_, -1);
    markKey(tensKeys_, -1);
    markKey(onesKeys_, -1);
    onesKeys_[0]->setColors(kBarEnd, kBarEnd, kBarEnd);  // the 0 minutes, unframed
}

void KeypadPage::pickHour(int digit)
{
    hour_ = digit;
    markKey(hourKeys_, digit);
    hourReadout_->setText(QString::number(digit));
}

void KeypadPage::pickMinuteTens(int digit)
{
    minuteTens_ = digit;
    markKey(tensKeys_, digit);
    minuteReadout_->setText(keypadMinuteText(minuteTens_, minuteOnes_));
}

void KeypadPage::pickMinuteOnes(int digit)
{
    // The report page's selectors take the duration as soon as the ones are keyed.
    emit durationKeyed(hour_, minuteTens_ * 10 + digit);
    minuteOnes_ = digit;
    minuteReadout_->setText(keypadMinuteText(minuteTens_, minuteOnes_));
    markKey(onesKeys_, digit);
}

void KeypadPage::resizeEvent(QResizeEvent*)
{
    const int headerHeight = headerStripHeight();
    header_->setGeometry(0, 0, width(), headerHeight);
    const int gap = touch::px(touch::kGap), blockGap = touch::px(6), margin = touch::px(2.5);
    // The three blocks side by side where they fit, else one under another.
    const KeyBlock* blocks[] = {&hourBlock_, &tensBlock_, &onesBlock_};
    // The side-by-side width and the stacked height each start with the two gaps between the three
    // blocks.
    int sideWidth = 2 * blockGap, stackWidth = 0, sideHeight = 0, stackHeight = 2 * blockGap;
    for (const KeyBlock* b : blocks) {
        sideWidth += b->size().width();
        stackWidth = qMax(stackWidth, b->size().width());
        sideHeight = qMax(sideHeight, b->size().height());
        stackHeight += b->size().height();
    }
    // The blocks go side by side only when their summed width fits inside the margins; otherwise
    // they are stacked.
    const bool side = sideWidth <= width() - 2 * margin;
    int readOutEnd = 0;
    for (QWidget* w : readOutRow_) {
        // Only the text labels are sized to fit their text, while the read-outs keep their fixed
        // size. Every item in the row is centred vertically on the read-out boxes' height.
        if (auto* l = qobject_cast<QLabel*>(w); l && w != hourReadout_ && w != minuteReadout_)
            l->adjustSize();
        w->move(readOutEnd, (hourReadout_->height() - w->height()) / 2);
        readOutEnd += w->width() + touch::px(1.5);
    }
    // The pad takes the wider of the key blocks and the read-out row, and the confirm button spans
    // that whole width.
    const int padWidth = qMax(side ? sideWidth : stackWidth, readOutEnd);
    int y = hourReadout_->height() + 2 * gap;
    int x = 0;
    for (const KeyBlock* b : blocks) {
        b->place({x, y});
        if (side)
            x += b->size().width() + blockGap;
        else
            y += b->size().height() + blockGap;
    }
    // When the blocks sit side by side, y has not moved yet, so it steps past the tallest block.
    // When they are stacked, y already stands one blockGap below the last block.
    if (side)
        y += sideHeight + blockGap;
    confirmButton_->setGeometry(0, y, padWidth, keyHeight());
    pad_->resize(padWidth, y + keyHeight());
    // The pad is centred in the space under the header but kept at least a margin from the left
    // edge and from the header. A pad larger than the page runs past the right or bottom edge.
    pad_->move(qMax(margin, (width() - pad_->width()) / 2),
               headerHeight + qMax(margin, (height() - headerHeight - pad_->height()) / 2));
}

}  // namespace daylo
