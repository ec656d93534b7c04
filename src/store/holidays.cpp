#include "holidays.h"

#include "UsqliteDataModule.h"
#include "common.h"

namespace daylo {

QStringList LoadHolidays(TDataModule1& db, int year)
{
    const QString y = QString::number(year).rightJustified(4, u'0');
    db.QueryRows(QStringLiteral("select * from holiday where holiday_date>=? and holiday_date<=?;"),
                 {y + QStringLiteral("/01/01"), y + QStringLiteral("/12/31")});
    QStringList list;
    list.reserve(db.ResultRows().size());
    // The date column itself: a stray ";" in it must not turn it into another day.
    for (int r = 0; r < db.ResultRows().size(); ++r)
        list.append(db.ResultValue(r, 0) + u'/');
    return list;
}

QString HolidayKey(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd")) + u'/';
}

bool IsHoliday(const QStringList& holidayList, const QDate& date)
{
    return holidayList.contains(HolidayKey(date));
}

}  // namespace daylo
