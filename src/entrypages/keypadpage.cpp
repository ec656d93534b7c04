#include "entrypages/keypadpage.h"

#include "entry/keypad.h"

namespace daylo {

namespace {
const QColor kLabelColour(83, 85, 108);
constexpr int kKeyW = 100, kKeyH = 44, kGap = 8;

// One key of a block is chosen (teal), the others are plain; -1 chooses none.
void markKey(const QList<GradientButton*>& keys, int chosen)
{
    for (int i = 0; i < keys.size(); ++i) {
        if (i == chosen)
            keys[i]->setColors(kTeal, kTeal, kTeal);
        else
            keys[i]->setColors(kBarEnd, kBarEnd, kStepShadow);
    }
}
}  // namespace

KeypadPage::KeypadPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("keypadPage"));
    header_ = makeHeaderStrip(this, QStringLiteral("keypadHeader"), QStringLiteral("作業時間選択"));
    pad_ = new QWidget(this);
    pad_->setObjectName(QStringLiteral("keypad"));

    const auto readOut = [this](const QString& name) {
        auto* l = new QLabel(pad_);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setFixedSize(70, 30);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(appFont(24, true));
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, QColor(32, 34, 49));
        pal.setColor(QPalette::WindowText, QColor(0, 255, 255));
        l->setPalette(pal);
        return l;
    };
    int x = 0;
    const int readY = 0;
    QLabel* title = makeLabel(pad_, QStringLiteral("keypadTitle"), QStringLiteral("所要時間"), 28, true, kLabelColour);
    title->move(x, readY);
    x += title->width() + 12;
    hourReadout_ = readOut(QStringLiteral("hourReadout"));
    hourReadout_->move(x, readY + 4);
    x += 78;
    QLabel* h = makeLabel(pad_, QStringLiteral("readHour"), QStringLiteral("時間"), 28, true, kLabelColour);
    h->move(x, readY);
    x += h->width() + 12;
    minuteReadout_ = readOut(QStringLiteral("minuteReadout"));
    minuteReadout_->move(x, readY + 4);
    x += 78;
    makeLabel(pad_, QStringLiteral("readMinute"), QStringLiteral("分"), 28, true, kLabelColour)->move(x, readY);

    const auto key = [this](const QString& name, int digit) {
        GradientButton* b = makeButton(pad_, name, QString::number(digit), kKeyW, kKeyH, kBarEnd, kBarEnd,
                                       kStepShadow);
        b->setFont(appFont(24, true));
        return b;
    };
    // Hours: 1 2 3 4 5 / 6 7 8 9 0.
    const int hoursY = 60;
    makeLabel(pad_, QStringLiteral("hoursLabel"), QStringLiteral("時間"), 28, true, kLabelColour)
        ->move(5 * (kKeyW + kGap) + 8, hoursY + 30);
    for (int d = 0; d <= 9; ++d)
        hourKeys_.append(key(QStringLiteral("hourKey%1").arg(d), d));
    for (int d = 1; d <= 9; ++d)
        hourKeys_[d]->move(((d - 1) % 5) * (kKeyW + kGap), hoursY + ((d - 1) / 5) * (kKeyH + kGap));
    hourKeys_[0]->move(4 * (kKeyW + kGap), hoursY + kKeyH + kGap);

    // Tens of minutes: 1 2 3 4 5, the 0 below the 5.
    const int tensY = hoursY + 2 * (kKeyH + kGap) + 24;
    for (int d = 0; d <= 5; ++d)
        tensKeys_.append(key(QStringLiteral("minuteTensKey%1").arg(d), d));
    for (int d = 1; d <= 5; ++d)
        tensKeys_[d]->move((d - 1) * (kKeyW + kGap), tensY);
    tensKeys_[0]->move(4 * (kKeyW + kGap), tensY + kKeyH + kGap);

    // Ones of minutes: 1 2 3 4 5 / 6 7 8 9 0.
    const int onesY = tensY + 2 * (kKeyH + kGap) + 24;
    makeLabel(pad_, QStringLiteral("minutesLabel"), QStringLiteral("分"), 28, true, kLabelColour)
        ->move(5 * (kKeyW + kGap) + 8, onesY + 30);
    onesKeys_.append(key(QStringLiteral("minuteOnesKey0"), 0));
    for (int d = 1; d <= 9; ++d)
        onesKeys_.append(key(QStringLiteral("minuteOnesKey%1").arg(d), d));
    for (int d = 1; d <= 9; ++d)
        onesKeys_[d]->move(((d - 1) % 5) * (kKeyW + kGap), onesY + ((d - 1) / 5) * (kKeyH + kGap));
    onesKeys_[0]->move(4 * (kKeyW + kGap), onesY + kKeyH + kGap);

    const int confirmY = onesY + 2 * (kKeyH + kGap) + 24;
    confirmButton_ = makeButton(pad_, QStringLiteral("confirmButton"), QStringLiteral("確　認"), 531, 44,
                          kTeal, kTeal, kTeal);
    confirmButton_->move(0, confirmY);
    pad_->resize(5 * (kKeyW + kGap) + 80, confirmY + kKeyH);

    for (int d = 0; d <= 9; ++d) {
        connect(hourKeys_[d], &GradientButton::clicked, this, [this, d] { pickHour(d); });
        connect(onesKeys_[d], &GradientButton::clicked, this, [this, d] { pickMinuteOnes(d); });
    }
    for (int d = 0; d <= 5; ++d)
        connect(tensKeys_[d], &GradientButton::clicked, this, [this, d] { pickMinuteTens(d); });
    connect(confirmButton_, &GradientButton::clicked, this, [this] { emit durationConfirmed(hour_, minutes()); });
    reset();
}

void KeypadPage::reset()
{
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
    header_->setGeometry(0, 0, width(), 41);
    pad_->move(qMax(12, (width() - pad_->width()) / 2), 41 + qMax(12, (height() - 41 - pad_->height()) / 2));
}

}  // namespace daylo
