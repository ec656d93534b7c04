#include "entry/daysummary.h"

#include <QCoreApplication>

#include "store/settings.h"
#include "core/textfields.h"

#include <algorithm>

namespace daylo {

std::optional<int> minutesOfTime(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    bool hourOk = false, minuteOk = false;
    const int h = parts[0].toInt(&hourOk);
    const int m = parts[1].toInt(&minuteOk);
    if (!hourOk || !minuteOk || h < 0 || h > 47 || m < 0 || m > 59)
        return std::nullopt;
    return h * 60 + m;
}

std::optional<DaySpan> spanOf(const QString& start, const QString& end)
{
    const auto s = minutesOfTime(start);
    const auto e = minutesOfTime(end);
    if (!s || !e)
        return std::nullopt;
    DaySpan span{*s, *e};
    if (span.end < span.start)
        span.end += 24 * 60;  // runs past midnight
    return span;
}

bool overlap(const DaySpan& a, const DaySpan& b)
{
    // A zero-length entry holds no time, so it shares none.
    if (a.length() == 0 || b.length() == 0)
        return false;
    return a.start < b.end && b.start < a.end;
}

namespace {

// A row is counted by what it holds, not by the mode the tablet is in now (the office may
// have switched it since): a duration entry stands at its pseudo start (start = end) with
// its time in atime; a start/end entry spans its time and keeps no atime. Only a row that
// holds both is read in the current mode.
bool countsAsSpan(const std::optional<DaySpan>& span, const QString& atime, bool durationMode)
{
    if (!span)
        return false;
    const bool holdsDuration = minutesOfTime(atime).value_or(0) != 0;
    if (span->length() == 0)
        return !holdsDuration && !durationMode;  // a zero-length start/end entry
    return !durationMode || !holdsDuration;
}

}  // namespace

DaySummary summarizeDay(const QList<ListedTimes>& entries, bool durationMode)
{
    DaySummary summary;
    summary.count = int(entries.size());
    for (const ListedTimes& e : entries) {
        const auto span = spanOf(e.start, e.end);
        if (countsAsSpan(span, e.atime, durationMode)) {
            summary.totalMinutes += span->length();
            summary.spans.append(*span);
        } else {
            summary.totalMinutes += minutesOfTime(e.atime).value_or(0);
        }
    }
    summary.overlapping = QList<bool>(summary.spans.size(), false);
    for (qsizetype i = 0; i < summary.spans.size(); ++i) {
        for (qsizetype j = i + 1; j < summary.spans.size(); ++j) {
            if (overlap(summary.spans[i], summary.spans[j]))
                summary.overlapping[i] = summary.overlapping[j] = true;
        }
    }
    if (!summary.spans.isEmpty()) {
        int first = summary.spans.front().start, last = summary.spans.front().end;
        for (const DaySpan& s : summary.spans) {
            first = std::min(first, s.start);
            last = std::max(last, s.end);
        }
        summary.firstHour = first / 60;
        summary.lastHour = std::max(summary.firstHour + 1, (last + 59) / 60);
    }
    return summary;
}

QString daySummaryText(const DaySummary& summary)
{
    if (summary.otherDay.isValid()) {
        return QCoreApplication::translate("DaySummary", "%1/%2の合計 %3時間%4分（%5件）")
            .arg(summary.otherDay.month())
            .arg(summary.otherDay.day())
            .arg(summary.totalMinutes / 60)
            .arg(summary.totalMinutes % 60, 2, 10, QChar(u'0'))
            .arg(summary.count);
    }
    return QCoreApplication::translate("DaySummary", "本日合計 %1時間%2分（%3件）")
        .arg(summary.totalMinutes / 60)
        .arg(summary.totalMinutes % 60, 2, 10, QChar(u'0'))
        .arg(summary.count);
}

namespace {

// "1,234.5": the whole part of a plain decimal text grouped by thousands.
QString groupedDecimalText(const QString& plain)
{
    QString whole = plain, fraction;
    const qsizetype point = plain.indexOf(u'.');
    if (point >= 0) {
        whole = plain.left(point);
        fraction = plain.mid(point);
    }
    const bool negative = whole.startsWith(u'-');
    if (negative)
        whole.remove(0, 1);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += u',';
        grouped += whole[i];
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + fraction;
}

}  // namespace

QString groupedYen(qint64 amount)
{
    return groupedDecimalText(QString::number(amount));
}

QString payText(Decimal rate, int hours, int minutes, int digit, int mode)
{
    // rate x minutes / 60, rounded as roundAmount rounds: trunc((x + offset) / unit) * unit,
    // all in ten-thousandths, with the division by 60 folded into the one exact quotient.
    __int128 unit = Decimal::kScale;
    if (digit == 1)
        unit *= 10;
    else if (digit == 2)
        unit *= 100;
    __int128 offset = unit / 2;
    if (mode == 1)
        offset = 0;
    else if (mode == 2)
        offset = unit / 10 * 9;
    const __int128 sixtieths = static_cast<__int128>(rate.raw()) * (hours * 60 + minutes);
    const __int128 units = (sixtieths + offset * 60) / (unit * 60) * (unit / Decimal::kScale);
    // An int128 has no QString::number: write its digits by hand.
    __int128 rest = units < 0 ? -units : units;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(rest % 10)));
        rest /= 10;
    } while (rest > 0);
    if (units < 0)
        digits.prepend(u'-');
    return groupedDecimalText(digits);
}

QString durationPayPreview(const WorkFields& fields, const SystemSettings& settings,
                           const QString& hourText, const QString& minuteText)
{
    const QString rate = groupedDecimalText(fields.rate.toText());
    if (hourText.isEmpty() && minuteText.isEmpty())
        return QCoreApplication::translate("DaySummary", "単価 %1円").arg(rate);
    // The duration as a registration reads it from the same selectors.
    WorkFields f = fields;
    computeEntryFigures(f, true, hourText, minuteText);
    return QCoreApplication::translate("DaySummary", "単価 %1円 × %2時間%3分 = %4円")
        .arg(rate)
        .arg(f.normalTime.hours)
        .arg(f.normalTime.minutes, 2, 10, QChar(u'0'))
        .arg(payText(fields.rate, f.normalTime.hours, f.normalTime.minutes, settings.roundDigit, settings.roundMode));
}

QString dayRatesPreview(const WorkFields& fields, const SystemSettings& settings, DayKind kind)
{
    WorkFields f = fields;
    computeDerivedRates(f, settings);
    return QCoreApplication::translate("DaySummary", "%1　通常 %2円・残業 %3円・深夜 %4円・早朝 %5円")
        .arg(kind == DayKind::Weekday ? QCoreApplication::translate("DaySummary", "平日") : QCoreApplication::translate("DaySummary", "日曜・祝日"),
             groupedDecimalText(f.dayRate), groupedDecimalText(f.overtimeRate),
             groupedDecimalText(f.nightRate), groupedDecimalText(f.morningRate));
}

}  // namespace daylo
