/*
 * Builds the time keypad page: a header strip over a pad widget that holds the two read-outs,
 * three blocks of digit keys and the confirm button, all at fixed pixel positions. Each key stores
 * its digit in its "tag" property, which digitOf reads back, and each key list is indexed by
 * digit. resizeEvent only places the header and centres the pad, and SetKeyNormal and
 * SetKeySelected switch a key between its two colour sets.
 */
#include "keypadpage.h"

namespace daylo {

namespace {
const QColor kLabelColour(83, 85, 108);
// Each key block steps kKeyW + kGap = 108 pixels across and kKeyH + kGap = 52 pixels down.
constexpr int kKeyW = 100, kKeyH = 44, kGap = 8;
}  // namespace

void SetKeyNormal(TGradBtn* key)
{
    // The same three colour values the keys are made with, so a reset key looks as it did when
    // built.
    key->setColors(7099731, 7099731, 10652814);
}

void SetKeySelected(TGradBtn* key)
{
    key->setColors(kTeal, kTeal, kTeal);
}

TKeypadPage::TKeypadPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
    header = MakeHeaderStrip(this, QStringLiteral("keypadHeader"), QStringLiteral("作業時間選択"));
    pad_ = new QWidget(this);
    pad_->setObjectName(QStringLiteral("keypad"));

    const auto readOut = [this](const QString& name) {
        auto* l = new QLabel(pad_);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setFixedSize(70, 30);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(AppFont(24, true));
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, QColor(32, 34, 49));
        pal.setColor(QPalette::WindowText, QColor(0, 255, 255));
        l->setPalette(pal);
        return l;
    };
    int x = 0;
    const int readY = 0;
    QLabel* title = MakeLabel(pad_, QStringLiteral("keypadTitle"), QStringLiteral("所要時間"), 28, true, kLabelColour);
    title->move(x, readY);
    x += title->width() + 12;
    tempHour = readOut(QStringLiteral("tempHour"));
    tempHour->move(x, readY + 4);
    // The read-out's 70 pixels plus an 8-pixel gap.
    x += 78;
    QLabel* h = MakeLabel(pad_, QStringLiteral("readHour"), QStringLiteral("時間"), 28, true, kLabelColour);
    h->move(x, readY);
    x += h->width() + 12;
    tempTime = readOut(QStringLiteral("tempTime"));
    tempTime->move(x, readY + 4);
    x += 78;
    MakeLabel(pad_, QStringLiteral("readMinute"), QStringLiteral("分"), 28, true, kLabelColour)->move(x, readY);

    const auto key = [this](const QString& name, int digit) {
        TGradBtn* b = MakeButton(pad_, name, QString::number(digit), kKeyW, kKeyH, 7099731, 7099731,
                                 10652814);
        b->setProperty("tag", digit);
        b->setFont(AppFont(24, true));
        return b;
    };
    // Hours: 1 2 3 4 5 / 6 7 8 9 0.
    const int hoursY = 60;
    MakeLabel(pad_, QStringLiteral("hoursLabel"), QStringLiteral("時間"), 28, true, kLabelColour)
        ->move(5 * (kKeyW + kGap) + 8, hoursY + 30);
    for (int d = 0; d <= 9; ++d)
        hourKeys.append(key(QStringLiteral("hours0%1").arg(d), d));
    for (int d = 1; d <= 9; ++d)
        hourKeys[d]->move(((d - 1) % 5) * (kKeyW + kGap), hoursY + ((d - 1) / 5) * (kKeyH + kGap));
    hourKeys[0]->move(4 * (kKeyW + kGap), hoursY + kKeyH + kGap);

    // Tens of minutes: 1 2 3 4 5, the 0 below the 5.
    const int tensY = hoursY + 2 * (kKeyH + kGap) + 24;
    for (int d = 0; d <= 5; ++d)
        tensKeys.append(key(QStringLiteral("minutesBtn%10").arg(d), d));
    for (int d = 1; d <= 5; ++d)
        tensKeys[d]->move((d - 1) * (kKeyW + kGap), tensY);
    tensKeys[0]->move(4 * (kKeyW + kGap), tensY + kKeyH + kGap);

    // Ones of minutes: 1 2 3 4 5 / 6 7 8 9 0.
    const int onesY = tensY + 2 * (kKeyH + kGap) + 24;
    MakeLabel(pad_, QStringLiteral("minutesLabel"), QStringLiteral("分"), 28, true, kLabelColour)
        ->move(5 * (kKeyW + kGap) + 8, onesY + 30);
    // Appended first so that onesKeys[d] holds digit d, as in the other two lists.
    onesKeys.append(key(QStringLiteral("minutesBtnnull"), 0));
    for (int d = 1; d <= 9; ++d)
        onesKeys.append(key(QStringLiteral("minutesBtn0%1").arg(d), d));
    for (int d = 1; d <= 9; ++d)
        onesKeys[d]->move(((d - 1) % 5) * (kKeyW + kGap), onesY + ((d - 1) / 5) * (kKeyH + kGap));
    onesKeys[0]->move(4 * (kKeyW + kGap), onesY + kKeyH + kGap);

    const int confirmY = onesY + 2 * (kKeyH + kGap) + 24;
    GradBtn9 = MakeButton(pad_, QStringLiteral("GradBtn9"), QStringLiteral("確　認"), 531, 44,
                          kTeal, kTeal, kTeal);
    GradBtn9->move(0, confirmY);
    // A width of 620 leaves room right of the keys for the unit labels at x 548, and the height
    // ends with the confirm button.
    pad_->resize(5 * (kKeyW + kGap) + 80, confirmY + kKeyH);
}

void TKeypadPage::resizeEvent(QResizeEvent*)
{
    header->setGeometry(0, 0, width(), 41);
    // Centred below the 41-pixel header, but never closer than 12 pixels to the left or top edge:
    // a 600-wide page gives (600 − 620) / 2 = −10, so x is 12.
    pad_->move(qMax(12, (width() - pad_->width()) / 2), 41 + qMax(12, (height() - 41 - pad_->height()) / 2));
}

}  // namespace daylo
