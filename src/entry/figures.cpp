#include "figures.h"

#include "textfields.h"
#include "sqlitestatement.h"
#include "settings.h"

#include <cmath>

namespace daylo {

static_assert(hasExtendedSignificand<long double>(), "the amount figure needs a 64-bit significand");

QString WorkTime::text() const
{
    return QStringLiteral("%1:%2:00").arg(hours).arg(minutes, 2, 10, QChar(u'0'));
}

void selectFactors(WorkFields& f, const SystemSettings& s, DayKind kind)
{
    if (kind == DayKind::Weekday) {
        f.dayFactor = QStringLiteral("1");
        f.overtimeFactor = s.Over_Avr;
        f.nightFactor = s.Night_Avr;
        f.morningFactor = s.Morning_Avr;
    } else {
        f.dayFactor = s.S_Day_Avr;
        f.overtimeFactor = s.S_Over_Avr;
        f.nightFactor = s.S_Night_Avr;
        f.morningFactor = s.S_Morning_Avr;
    }
}

void computeDerivedRates(WorkFields& f, const SystemSettings& s)
{
    const Decimal base = Decimal::fromInt(f.rate.truncated());
    const auto derive = [&](const QString& factorText) {
        const Decimal product = base * Decimal::fromText(factorText);
        return roundAmount(s.Digit, s.Round, product).toText();
    };
    f.dayRate = derive(f.dayFactor);
    f.overtimeRate = derive(f.overtimeFactor);
    f.nightRate = derive(f.nightFactor);
    f.morningRate = derive(f.morningFactor);
}

std::int64_t partAmount(int hours, int minutes, Decimal rate)
{
    // volatile keeps each step rounded to the 64-bit significand, whatever the optimiser does.
    volatile long double q = static_cast<long double>(minutes) / 60.0L;
    volatile long double x = static_cast<long double>(hours) * 60.0L + q;
    volatile long double y = x * static_cast<long double>(rate.raw()) + 5000.0L;
    const long double amount = std::trunc(y / 10000.0L);
    return static_cast<std::int64_t>(amount);
}

void computeEntryFigures(WorkFields& f, bool durationMode, const QString& hourText,
                         const QString& minuteText)
{
    if (durationMode) {
        f.normalTime = {toIntDef(hourText, 0), toIntDef(minuteText, 0)};
        f.restTime = {};
    }
    const Decimal rate = f.rate;
    f.amount = 0;
    if (!durationMode)
        return;  // start/end entries carry no breakdown and no amount
    for (const WorkTime* t : {&f.normalTime, &f.overtime, &f.nightTime, &f.morningTime})
        f.amount += partAmount(t->hours, t->minutes, rate);
}

Decimal rateInForce(const SystemSettings& s, Decimal userRate)
{
    return s.Admin_Opt3 == 0 ? s.Base_Wtanka : userRate;
}

StoredFigures storedFormOf(const WorkFields& f)
{
    return {f.rate.toText(),  QString::number(f.amount), f.normalTime.text(), f.overtime.text(),
            f.nightTime.text(),    f.morningTime.text(),           f.restTime.text(), f.dayRate,
            f.overtimeRate,         f.nightRate,               f.morningRate};
}

}  // namespace daylo
