#pragma once
// Japan's national holidays of a year under the present law (from 2020 on): the fixed
// days, the Monday holidays, the equinoxes, substitute holidays and sandwiched days.

#include <QDate>
#include <QList>
#include <QString>

namespace daylo {

struct NationalHoliday {
    QDate date;
    QString name;
};

// The holidays of `year` in date order. Years outside 2000-2099 give an empty list
// (the equinox formula is not valid there).
QList<NationalHoliday> japaneseNationalHolidays(int year);

}  // namespace daylo
