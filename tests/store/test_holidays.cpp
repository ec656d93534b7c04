#include "store/holidays.h"
#include "testutil.h"

using namespace daylo;

namespace {

class Holidays : public daylo::test::FreshDatabase {
protected:
    void add(const QString& date) { db_.exec("insert into holiday values(?, 0, '')", {date}); }
};

TEST_F(Holidays, OnlyTheYearsSlashedDatesAreLoadedInTextOrder)
{
    for (const char* d : {"2015/05/05", "2015-05-04", "2015/5/6", "2016/01/01", "2014/12/31",
                          "2015/01/01", "2015/12/31", "2015/11/23;x"}) {
        add(QString::fromUtf8(d));
    }
    const QStringList list = loadHolidays(db_, 2015);
    EXPECT_EQ(list, QStringList({"2015/01/01/", "2015/05/05/", "2015/11/23;x/", "2015/12/31/"}));
    EXPECT_TRUE(isHoliday(list, QDate(2015, 5, 5)));
    EXPECT_TRUE(isHoliday(list, QDate(2015, 12, 31)));
    EXPECT_FALSE(isHoliday(list, QDate(2015, 5, 4)));   // stored with hyphens
    // Without leading zeros the date sorts after "2015/12/31" as a text, so it is not loaded.
    EXPECT_FALSE(isHoliday(list, QDate(2015, 5, 6)));
    EXPECT_FALSE(isHoliday(list, QDate(2016, 1, 1)));   // another year
    EXPECT_FALSE(isHoliday(list, QDate(2015, 11, 23)));  // the stored text holds a ";"
    EXPECT_EQ(holidayKey(QDate(2015, 5, 5)), "2015/05/05/");
}

TEST_F(Holidays, AYearWithoutHolidaysGivesAnEmptyList)
{
    add("2015/05/05");
    EXPECT_TRUE(loadHolidays(db_, 2016).isEmpty());
}

}  // namespace
