#include "store/holidays.h"

#include "store/database.h"
#include "core/textfields.h"

namespace daylo {

QStringList loadHolidays(Database& db, int year)
{
    const QString y = QString::number(year).rightJustified(4, u'0');
    const QueryResult days = db.query(QStringLiteral("select * from holiday where holiday_date>=? and holiday_date<=?;"),
                                      {y + QStringLiteral("/01/01"), y + QStringLiteral("/12/31")});
    QStringList list;
    list.reserve(days.size());
    // The date column itself: a stray ";" in it must not turn it into another day.
    for (int r = 0; r < days.size(); ++r)
        list.append(days.value(r, 0) + u'/');
    return list;
}

QString holidayKey(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd")) + u'/';
}

bool isHoliday(const QStringList& holidayList, const QDate& date)
{
    return holidayList.contains(holidayKey(date));
}

}  // namespace daylo
