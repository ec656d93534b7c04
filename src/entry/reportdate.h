#pragma once
// The report date: its era display, its stored text and its day kind.

#include "entry/figures.h"

#include <QDate>
#include <QStringList>

namespace daylo {

struct EraDate {
    QString era;   // "令和", "平成", "昭和"
    QString year;  // two digits: "08" for 2026
};

// The era of the date itself: Reiwa from 2019-05-01, Heisei from 1989-01-08, Showa before.
EraDate japaneseEra(const QDate& date);
// "yyyy/MM/dd": the work_date of the entries.
QString reportDateText(const QDate& date);

// Whether a report may be dated `date`: from the first era the date line shows (昭和) up to a
// year after `today`. A date beyond (a draft's 9999/12/31) is nobody's workday.
bool isReportableDate(const QDate& date, const QDate& today);
// "日", "月", ... "土".
QString weekdayCharacter(const QDate& date);
// "12/16（水）": a date named short, with its weekday.
QString shortDateText(const QDate& date);
// Sunday, or a holiday of the loaded year.
DayKind dayKindOf(const QDate& date, const QStringList& holidayList);
// "日曜日" or "平日".
QString dayKindStatus(DayKind kind);
// The colour of the date digits: RGB (255, 64, 160) on Sundays and holidays, else aqua.
QColor dayKindColour(DayKind kind);

}  // namespace daylo
