#include "entry/figures.h"

#include <QCoreApplication>

#include <limits>

#include <QCoreApplication>

#include "core/textfields.h"
#include "store/sqlitestatement.h"
#include "store/settings.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace daylo {

Decimal roundAmount(int digit, int mode, Decimal amount)
{
    std::int64_t unit = Decimal::kScale;  // one money unit in ten-thousandths
    if (digit == 1)
        unit *= 10;
    else if (digit == 2)
        unit *= 100;
    std::int64_t offset = unit / 2;  // half a unit
    if (mode == 1)
        offset = 0;
    else if (mode == 2)
        offset = unit / 10 * 9;
    // trunc(amount / U + f) * U, exactly, with the quotient cut toward zero.
    const __int128 shifted = static_cast<__int128>(amount.raw()) + offset;
    const __int128 rounded = shifted / unit * unit;
    if (rounded > std::numeric_limits<std::int64_t>::max())
        throw AppError(QCoreApplication::translate("Database", "金額が大きすぎて計算できません。"));
    return Decimal::fromRaw(static_cast<std::int64_t>(rounded));
}

static_assert(hasExtendedSignificand<long double>(), "the amount figure needs a 64-bit significand");

RateOutOfRange::RateOutOfRange()
    : AppError(QCoreApplication::translate("Figures", "単価または割増率が計算できる範囲を超えています。管理者に連絡してください。"))
{
}

QString WorkTime::text() const
{
    return QStringLiteral("%1:%2:00").arg(hours).arg(minutes, 2, 10, QChar(u'0'));
}

void selectFactors(WorkFields& f, const SystemSettings& s, DayKind kind)
{
    if (kind == DayKind::Weekday) {
        f.dayFactor = QStringLiteral("1");
        f.overtimeFactor = s.overtimeFactor;
        f.nightFactor = s.nightFactor;
        f.morningFactor = s.morningFactor;
    } else {
        f.dayFactor = s.holidayDayFactor;
        f.overtimeFactor = s.holidayOvertimeFactor;
        f.nightFactor = s.holidayNightFactor;
        f.morningFactor = s.holidayMorningFactor;
    }
}

namespace {

[[noreturn]] void refuseRate()
{
    throw RateOutOfRange();
}

// The largest amount in whole units a Decimal holds.
constexpr std::int64_t kMaxUnits = std::numeric_limits<std::int64_t>::max() / Decimal::kScale;

}  // namespace

void computeDerivedRates(WorkFields& f, const SystemSettings& s)
{
    if (f.rateOutOfRange)
        refuseRate();
    const Decimal base = Decimal::fromInt(f.rate.truncated());
    const auto derive = [&](const QString& factorText) {
        bool outOfRange = false;
        const Decimal factor = Decimal::parse(factorText, &outOfRange).value_or(Decimal());
        if (outOfRange)
            refuseRate();
        try {
            return roundAmount(s.roundDigit, s.roundMode, base * factor).toText();
        } catch (const AppError&) {
            refuseRate();  // the product or its rounding left the range
        }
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
    if (!(std::fabs(amount) <= static_cast<long double>(kMaxUnits)))
        refuseRate();
    return static_cast<std::int64_t>(amount);
}

void computeEntryFigures(WorkFields& f, bool durationMode, const QString& hourText,
                         const QString& minuteText)
{
    if (durationMode) {
        f.normalTime = {toIntDef(hourText, 0), toIntDef(minuteText, 0)};
        f.restTime = {};
    }
    if (f.rateOutOfRange)
        refuseRate();  // a start/end entry stores the rate too
    const Decimal rate = f.rate;
    f.amount = 0;
    if (!durationMode)
        return;  // start/end entries carry no breakdown and no amount
    std::int64_t amount = 0;
    for (const WorkTime* t : {&f.normalTime, &f.overtime, &f.nightTime, &f.morningTime}) {
        amount += partAmount(t->hours, t->minutes, rate);  // four parts in range cannot overflow
        if (amount > kMaxUnits || amount < -kMaxUnits)
            refuseRate();
    }
    f.amount = amount;
}

Decimal rateInForce(const SystemSettings& s, Decimal userRate)
{
    return s.ownRates == 0 ? s.baseRate : userRate;
}

void applyRateInForce(WorkFields& f, const SystemSettings& s, std::optional<Decimal> userRate)
{
    f.rate = rateInForce(s, userRate.value_or(Decimal()));
    f.rateOutOfRange = s.ownRates == 0 ? s.baseRateOutOfRange : !userRate;
}

std::optional<Decimal> userRateOf(const QString& columnText)
{
    // Whole numbers only, as before (a sign, then digits); now as wide as a Decimal.
    const qsizetype first = columnText.startsWith(u'+') || columnText.startsWith(u'-') ? 1 : 0;
    const bool whole = columnText.size() > first &&
                       std::all_of(columnText.begin() + first, columnText.end(),
                                   [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!whole) {
        // Counts as 0, as before; but not a number too large to hold, which the engine hands
        // over in exponent form ("1E+20") once it has left the integers.
        bool isNumber = false;
        const double value = QLocale::c().toDouble(columnText, &isNumber);
        if (isNumber && std::fabs(value) > double(kMaxUnits))
            return std::nullopt;
        return Decimal();
    }
    bool outOfRange = false;
    const std::optional<Decimal> rate = Decimal::parse(columnText, &outOfRange);
    if (outOfRange)
        return std::nullopt;
    return rate.value_or(Decimal());
}

StoredFigures storedFormOf(const WorkFields& f)
{
    return {f.rate.toText(),  QString::number(f.amount), f.normalTime.text(), f.overtime.text(),
            f.nightTime.text(),    f.morningTime.text(),           f.restTime.text(), f.dayRate,
            f.overtimeRate,         f.nightRate,               f.morningRate};
}

}  // namespace daylo
