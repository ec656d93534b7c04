#include "figures.h"

#include "common.h"
#include "moduleSQLite.h"
#include "settings.h"

#include <cmath>

namespace daylo {

static_assert(HasExtendedSignificand<long double>(), "the amount figure needs a 64-bit significand");

QString WorkTime::text() const
{
    return QStringLiteral("%1:%2:00").arg(hours).arg(minutes, 2, 10, QChar(u'0'));
}

void SelectFactors(WorkFields& f, const SystemSettings& s, DayKind kind)
{
    if (kind == DayKind::Weekday) {
        f.day_avr = QStringLiteral("1");
        f.over_avr = s.Over_Avr;
        f.Night_avr = s.Night_Avr;
        f.Morning_avr = s.Morning_Avr;
    } else {
        f.day_avr = s.S_Day_Avr;
        f.over_avr = s.S_Over_Avr;
        f.Night_avr = s.S_Night_Avr;
        f.Morning_avr = s.S_Morning_Avr;
    }
}

void ComputeDerivedRates(WorkFields& f, const SystemSettings& s)
{
    const Decimal base = Decimal::fromInt(f.WDATA4.truncated());
    const auto derive = [&](const QString& factorText) {
        const Decimal product = base * Decimal::fromText(factorText);
        return RoundAmount(s.Digit, s.Round, product).toText();
    };
    f.day_pay = derive(f.day_avr);
    f.over_pay = derive(f.over_avr);
    f.Night_pay = derive(f.Night_avr);
    f.Morning_Pay = derive(f.Morning_avr);
}

std::int64_t PartAmount(int hours, int minutes, Decimal rate)
{
    // volatile keeps each step rounded to the 64-bit significand, whatever the optimiser does.
    volatile long double q = static_cast<long double>(minutes) / 60.0L;
    volatile long double x = static_cast<long double>(hours) * 60.0L + q;
    volatile long double y = x * static_cast<long double>(rate.raw()) + 5000.0L;
    const long double amount = std::trunc(y / 10000.0L);
    return static_cast<std::int64_t>(amount);
}

void ComputeEntryFigures(WorkFields& f, bool durationMode, const QString& hourText,
                         const QString& minuteText)
{
    if (durationMode) {
        f.time_1 = {ToIntDef(hourText, 0), ToIntDef(minuteText, 0)};
        f.time_2 = {};
    }
    const Decimal rate = f.WDATA4;
    f.amount = 0;
    if (!durationMode)
        return;  // start/end entries carry no breakdown and no amount
    for (const WorkTime* t : {&f.time_1, &f.time_3, &f.time_4, &f.time_5})
        f.amount += PartAmount(t->hours, t->minutes, rate);
}

Decimal RateInForce(const SystemSettings& s, Decimal userRate)
{
    return s.Admin_Opt3 == 0 ? s.Base_Wtanka : userRate;
}

StoredFigures StoredFormOf(const WorkFields& f)
{
    return {f.WDATA4.toText(),  QString::number(f.amount), f.time_1.text(), f.time_3.text(),
            f.time_4.text(),    f.time_5.text(),           f.time_2.text(), f.day_pay,
            f.over_pay,         f.Night_pay,               f.Morning_Pay};
}

}  // namespace daylo
