#pragma once
// The worker's day at a glance, without widgets: each entry's span on the day's time axis,
// the total, the entries that overlap, and the texts the report page shows for them.

#include "store/decimal.h"
#include "entry/figures.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace daylo {

struct SystemSettings;

// Minutes after midnight of a stored time text "H:MM:SS" (or "H:MM"); nothing when the text
// is no time of day.
std::optional<int> minutesOfTime(const QString& text);

// An entry's place on the day's axis in minutes. An end before the start runs past midnight,
// so the end then lies beyond 1440.
struct DaySpan {
    int start = 0;
    int end = 0;
    int length() const { return end - start; }
};
// The span of a start and end text; nothing when either is no time.
std::optional<DaySpan> spanOf(const QString& start, const QString& end);
// Whether two spans share time. Touching ends (9:00-12:00 and 12:00-13:00) do not, nor
// does a zero-length span (9:00-9:00).
bool overlap(const DaySpan& a, const DaySpan& b);

// The times of one listed entry as stored.
struct ListedTimes {
    QString start, end, atime;
};

struct DaySummary {
    int totalMinutes = 0;
    int count = 0;
    QList<DaySpan> spans;         // one per entry counted by its start and end
    QList<bool> overlapping;      // per span: shares time with another span
    bool anyOverlap() const { return overlapping.contains(true); }
    // The whole hours the spans cover, for a strip zoomed to fit (0 and 24 when empty).
    int firstHour = 0;
    int lastHour = 24;
    // The day summed when it is not today (its total then names it); invalid for today.
    QDate otherDay;
};
// Each row by what it holds: end - start for a row that spans time, atime for one that
// stands at its pseudo start; a row holding both is read in the current mode.
DaySummary summarizeDay(const QList<ListedTimes>& entries, bool durationMode);
// "本日合計 N時間MM分（K件）", or "12/16の合計 ..." for a day that is not today.
QString daySummaryText(const DaySummary& summary);

// "1,234": a whole amount with thousands grouped.
QString groupedYen(qint64 amount);
// The pay of a duration: rate x (hours + minutes / 60), exact, rounded by the file's Digit
// and Round settings as the derived rates are; grouped by thousands ("3,750").
QString payText(Decimal rate, int hours, int minutes, int digit, int mode);
// What a duration entry pays: "単価 1,050円 × 0時間39分 = 683円"; only "単価 1,050円" while
// no duration is chosen. (The stored amount figure follows its own rule and is not pay.)
QString durationPayPreview(const WorkFields& fields, const SystemSettings& settings,
                           const QString& hourText, const QString& minuteText);
// The day kind and its four rates: "平日　通常 1,500円・残業 1,875円・深夜 2,250円・早朝 1,800円".
QString dayRatesPreview(const WorkFields& fields, const SystemSettings& settings, DayKind kind);

}  // namespace daylo
