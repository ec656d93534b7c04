/*
 * Turns a report date into what the page shows and stores: its era and two-digit era year, its
 * yyyy/MM/dd text, its short form with a translated weekday, and its day kind, which picks the
 * status word and the digit colour.
 */
#include "entry/reportdate.h"

#include <QCoreApplication>

#include "store/holidays.h"

#include <QColor>

namespace daylo {

EraDate japaneseEra(const QDate& date)
{
    // The era year is the year minus the year before the era began: 2026 gives 2026 − 2018 = 8,
    // shown "08"; 1989-01-08 gives 1989 − 1988 = 1; 1988 gives 63.
    int base = 1925;
    QString era = QStringLiteral("昭和");
    if (date >= QDate(2019, 5, 1)) {
        base = 2018;
        era = QStringLiteral("令和");
    } else if (date >= QDate(1989, 1, 8)) {
        base = 1988;
        era = QStringLiteral("平成");
    }
    return {era, QStringLiteral("%1").arg(date.year() - base, 2, 10, QChar(u'0'))};
}

QString reportDateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

bool isReportableDate(const QDate& date, const QDate& today)
{
    // Invalid dates fail. The upper bound is inclusive, so a date exactly one year after today
    // still passes.
    return date.isValid() && date >= QDate(1926, 12, 25) && date <= today.addYears(1);
}

QString weekdayCharacter(const QDate& date)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("ReportDate", "月"), QT_TRANSLATE_NOOP("ReportDate", "火"),
        QT_TRANSLATE_NOOP("ReportDate", "水"), QT_TRANSLATE_NOOP("ReportDate", "木"),
        QT_TRANSLATE_NOOP("ReportDate", "金"), QT_TRANSLATE_NOOP("ReportDate", "土"),
        QT_TRANSLATE_NOOP("ReportDate", "日")};
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so the table starts at 月. The names are only
    // marked for extraction above and are translated here, on each call.
    return QCoreApplication::translate("ReportDate", names[date.dayOfWeek() - 1]);
}

QString shortDateText(const QDate& date)
{
    return QCoreApplication::translate("ReportDate", "%1/%2（%3）")
        .arg(date.month())
        .arg(date.day())
        .arg(weekdayCharacter(date));
}

DayKind dayKindOf(const QDate& date, const QStringList& holidayList)
{
    // Saturday counts as a weekday.
    if (date.dayOfWeek() == Qt::Sunday || isHoliday(holidayList, date))
        return DayKind::SundayOrHoliday;
    return DayKind::Weekday;
}

QString dayKindStatus(DayKind kind)
{
    return kind == DayKind::SundayOrHoliday ? QCoreApplication::translate("ReportDate", "日曜日") : QCoreApplication::translate("ReportDate", "平日");
}

QColor dayKindColour(DayKind kind)
{
    // Both read at least 4.5:1 on the date boxes' dark background.
    return kind == DayKind::SundayOrHoliday ? QColor(255, 64, 160) : QColor(0, 255, 255);
}

}  // namespace daylo
