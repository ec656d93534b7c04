#pragma once
// The figures that price a report entry: the rate in force, the surcharge factors of the
// day kind, the derived rates, the breakdown of the working time and the amount figure.

#include "store/decimal.h"
#include "core/textfields.h"

#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace daylo {

// Rounds a money amount to 1, 10 or 100 units (`digit` 0, 1, 2) by adding 0.5, 0 or 0.9
// of the unit (`mode` 0, 1, 2) and cutting toward zero. Other values count as 0. Throws
// AppError when the rounded amount leaves the representable range.
Decimal roundAmount(int digit, int mode, Decimal amount);

struct SystemSettings;

enum class DayKind { Weekday, SundayOrHoliday };

// A time of day with whole minutes, stored as "H:MM:00".
struct WorkTime {
    int hours = 0;
    int minutes = 0;
    QString text() const;  // "0:00:00", "7:00:00", "4:30:00"
    friend bool operator==(const WorkTime&, const WorkTime&) = default;
};

// An office rate or factor, or a figure computed from them, beyond what the program can hold:
// no entry can be priced until the office mends it.
class RateOutOfRange : public AppError {
public:
    RateOutOfRange();
};

// The hidden work fields of an entry, named as on the entry view.
struct WorkFields {
    Decimal rate;  // rate in force, money per hour
    // The office set a rate in force beyond what the program can hold (rate is 0 then): no
    // entry can be priced.
    bool rateOutOfRange = false;
    QString dayFactor, overtimeFactor, nightFactor, morningFactor;       // factors of the day kind
    QString dayRate, overtimeRate, nightRate, morningRate;       // derived rates
    WorkTime normalTime, restTime, overtime, nightTime, morningTime;          // normal, rest, over, night, morning
    std::int64_t amount = 0;                                  // the amount figure
};

// Copies the factor texts of the day kind into the four factor fields.
void selectFactors(WorkFields& fields, const SystemSettings& settings, DayKind kind);

// Each derived rate = roundAmount(Digit, Round, whole rate x factor). A factor that is not a
// number counts as 0. Throws RateOutOfRange for a rate in force or a factor out of
// range, or a derived rate that would be.
void computeDerivedRates(WorkFields& fields, const SystemSettings& settings);

// The breakdown and the amount figure. In duration mode the whole duration (the texts of
// the hour and minute selectors) is normal time; in start/end mode every time is 0:00.
// Throws RateOutOfRange for a rate in force out of range or an amount that would be.
void computeEntryFigures(WorkFields& fields, bool durationMode, const QString& hourText,
                         const QString& minuteText);

// Whether a floating type is the x87 extended type the amount figure is defined in: a
// 64-bit significand exactly. Its size says nothing (a 113-bit quad is 16 bytes too, and
// there 0 h 39 min at 1050 gives 683 instead of 682).
template <class Float>
constexpr bool hasExtendedSignificand()
{
    return std::numeric_limits<Float>::digits == 64;
}

// One part's amount in extended precision, in this order: q = m / 60; x = h * 60 + q;
// y = x * (rate in ten-thousandths) + 5000; result = trunc(y / 10000). Throws
// RateOutOfRange for a result beyond the whole units a Decimal holds.
std::int64_t partAmount(int hours, int minutes, Decimal rate);

// The rate in force: the base rate, or the worker's own rate where the office says so.
Decimal rateInForce(const SystemSettings& settings, Decimal userRate);
// Puts the rate in force into `fields`, marking it when the office set it beyond the program's
// range; a nullopt `userRate` is such a user's rate.
void applyRateInForce(WorkFields& fields, const SystemSettings& settings, std::optional<Decimal> userRate);

// The rate column of a user in whole units: a text that is not a whole number counts as 0;
// nullopt for a whole number beyond what the program can hold.
std::optional<Decimal> userRateOf(const QString& columnText);

// The texts stored for the figures, in the column order w_tanka, rtime, atime, ztime,
// ntime, mtime, ktime, r_tanka, z_tanka, n_tanka, m_tanka.
struct StoredFigures {
    QString w_tanka, rtime, atime, ztime, ntime, mtime, ktime, r_tanka, z_tanka, n_tanka, m_tanka;
};
StoredFigures storedFormOf(const WorkFields& fields);

}  // namespace daylo
