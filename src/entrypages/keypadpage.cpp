#include "keypadpage.h"

namespace daylo {

namespace {
const QColor kLabelColour(83, 85, 108);
constexpr int kKeyW = 100, kKeyH = 44, kGap = 8;
}  // namespace

void setKeyNormal(GradientButton* key)
{
    key->setColors(7099731, 7099731, 10652814);
}

void setKeySelected(GradientButton* key)
{
    key->setColors(kTeal, kTeal, kTeal);
}

KeypadPage::KeypadPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("keypadPage"));
    header = makeHeaderStrip(this, QStringLiteral("keypadHeader"), QStringLiteral("作業時間選択"));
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
    hourReadout = readOut(QStringLiteral("hourReadout"));
    hourReadout->move(x, readY + 4);
    x += 78;
    QLabel* h = makeLabel(pad_, QStringLiteral("readHour"), QStringLiteral("時間"), 28, true, kLabelColour);
    h->move(x, readY);
    x += h->width() + 12;
    minuteReadout = readOut(QStringLiteral("minuteReadout"));
    minuteReadout->move(x, readY + 4);
    x += 78;
    makeLabel(pad_, QStringLiteral("readMinute"), QStringLiteral("分"), 28, true, kLabelColour)->move(x, readY);

    const auto key = [this](const QString& name, int digit) {
        GradientButton* b = makeButton(pad_, name, QString::number(digit), kKeyW, kKeyH, 7099731, 7099731,
                                 10652814);
        b->setProperty("tag", digit);
        b->setFont(appFont(24, true));
        return b;
    };
    // Hours: 1 2 3 4 5 / 6 7 8 9 0.
    const int hoursY = 60;
    makeLabel(pad_, QStringLiteral("hoursLabel"), QStringLiteral("時間"), 28, true, kLabelColour)
        ->move(5 * (kKeyW + kGap) + 8, hoursY + 30);
    for (int d = 0; d <= 9; ++d)
        hourKeys.append(key(QStringLiteral("hourKey%1").arg(d), d));
    for (int d = 1; d <= 9; ++d)
        hourKeys[d]->move(((d - 1) % 5) * (kKeyW + kGap), hoursY + ((d - 1) / 5) * (kKeyH + kGap));
    hourKeys[0]->move(4 * (kKeyW + kGap), hoursY + kKeyH + kGap);

    // Tens of minutes: 1 2 3 4 5, the 0 below the 5.
    const int tensY = hoursY + 2 * (kKeyH + kGap) + 24;
    for (int d = 0; d <= 5; ++d)
        tensKeys.append(key(QStringLiteral("minuteTensKey%1").arg(d), d));
    for (int d = 1; d <= 5; ++d)
        tensKeys[d]->move((d - 1) * (kKeyW + kGap), tensY);
    tensKeys[0]->move(4 * (kKeyW + kGap), tensY + kKeyH + kGap);

    // Ones of minutes: 1 2 3 4 5 / 6 7 8 9 0.
    const int onesY = tensY + 2 * (kKeyH + kGap) + 24;
    makeLabel(pad_, QStringLiteral("minutesLabel"), QStringLiteral("分"), 28, true, kLabelColour)
        ->move(5 * (kKeyW + kGap) + 8, onesY + 30);
    onesKeys.append(key(QStringLiteral("minuteOnesKey0"), 0));
    for (int d = 1; d <= 9; ++d)
        onesKeys.append(key(QStringLiteral("minuteOnesKey%1").arg(d), d));
    for (int d = 1; d <= 9; ++d)
        onesKeys[d]->move(((d - 1) % 5) * (kKeyW + kGap), onesY + ((d - 1) / 5) * (kKeyH + kGap));
    onesKeys[0]->move(4 * (kKeyW + kGap), onesY + kKeyH + kGap);

    const int confirmY = onesY + 2 * (kKeyH + kGap) + 24;
    confirmButton = makeButton(pad_, QStringLiteral("confirmButton"), QStringLiteral("確　認"), 531, 44,
                          kTeal, kTeal, kTeal);
    confirmButton->move(0, confirmY);
    pad_->resize(5 * (kKeyW + kGap) + 80, confirmY + kKeyH);
}

void KeypadPage::resizeEvent(QResizeEvent*)
{
    header->setGeometry(0, 0, width(), 41);
    pad_->move(qMax(12, (width() - pad_->width()) / 2), 41 + qMax(12, (height() - 41 - pad_->height()) / 2));
}

}  // namespace daylo
