#pragma once
// The holidays of one year, kept as "yyyy/MM/dd/" texts for lookup by date.

#include <QDate>
#include <QStringList>

namespace daylo {

class Database;

// The stored holiday dates of `year` (texts between "Y/01/01" and "Y/12/31"), each
// followed by "/", in text order. Database errors go to the caller.
QStringList loadHolidays(Database& db, int year);

// The lookup key of a date: "yyyy/MM/dd/".
QString holidayKey(const QDate& date);
bool isHoliday(const QStringList& holidayList, const QDate& date);

}  // namespace daylo
