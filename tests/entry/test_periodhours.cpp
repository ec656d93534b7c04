// A worker's week and month without a window: the rows of a date range read in one query,
// each day's total as the day's summary counts it in both entry modes, empty days, Sundays
// and holidays, and the hours per job with their shares, against a table of stored rows
// whose totals were worked out by hand.

#include "entry/daysummary.h"
#include "entry/periodhours.h"
#include "entry/reportsource.h"

#include "testutil.h"

using namespace daylo;
using daylo::test::plainExec;

namespace {

struct StoredReport {
    const char* user;
    const char* date;
    const char* start;
    const char* end;
    const char* atime;
    const char* job;
    int daykind;
};

// Worker 001 around Thursday 2015-05-07 (the week is Monday 4 to Sunday 10 May).
const StoredReport kReports[] = {
    {"001", "2015/04/30", "09:00:00", "17:00:00", "8:00:00", "NA140617A", 0},   // the month before
    {"001", "2015/05/03", "09:00:00", "17:00:00", "8:00:00", "NA140617A", 0},   // Sunday, week before
    {"001", "2015/05/04", "08:00:00", "12:00:00", "4:00:00", "NA140617A", 0},   // a holiday
    {"001", "2015/05/06", "22:00:00", "02:00:00", "4:00:00", "NA140618A", 0},   // past midnight
    {"001", "2015/05/06", "13:00:00", "13:30:00", "0:30:00", "NA140617A", 0},
    {"001", "2015/05/07", "09:00:00", "12:00:00", "2:30:00", "NA140618A", 0},   // atime differs
    {"001", "2015/05/07", "13:00:00", "17:15:00", "4:15:00", "NA140617A", 0},
    {"001", "2015/05/08", "09:00:00", "18:00:00", "9:00:00", "NA140617A", 10},  // no report row
    {"001", "2015/05/09", "10:00:00", "11:45:00", "1:45:00", "XX999", 0},       // an unlisted job
    {"001", "2015/5/9", "10:00:00", "11:00:00", "1:00:00", "NA140617A", 0},     // no date the day list reads
    {"001", "2015/05/11", "09:00:00", "10:00:00", "1:00:00", "NA140618A", 0},   // the next week
    {"001", "2015/05/31", "08:00:00", "09:00:00", "1:00:00", "NA140617A", 0},
    {"001", "2015/06/01", "08:00:00", "09:00:00", "1:00:00", "NA140617A", 0},   // the month after
    {"002", "2015/05/07", "09:00:00", "18:00:00", "9:00:00", "NA140618A", 0},   // another worker
};
const QStringList kHolidays{QStringLiteral("2015/05/04/")};

struct Expected {
    bool duration;
    int week[7];  // Monday to Sunday, minutes
    int weekTotal;
    int monthTotal;
    // NA140617A, NA140618A, XX999 over the week and over the month
    int weekJobs[3];
    int monthJobs[3];
};

const Expected kModes[] = {
    // start/end: Thursday 3:00 + 4:15; Wednesday 4:00 past midnight + 0:30
    {false, {240, 0, 270, 435, 0, 105, 0}, 1050, 1650, {525, 420, 105}, {1065, 480, 105}},
    // durations: Thursday 2:30 + 4:15
    {true, {240, 0, 270, 405, 0, 105, 0}, 1020, 1620, {525, 390, 105}, {1065, 450, 105}},
};

class PeriodHoursTest : public daylo::test::FreshDatabase, public ::testing::WithParamInterface<Expected> {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        plainExec(dbPath_, "delete from workdialy");
        int id = 1;
        for (const StoredReport& r : kReports) {
            plainExec(dbPath_, QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,"
                                              "atime,wdata1,wdata2,wdata3,daykind) values(%1,'%2','%3','%4','%5',"
                                              "'%6','%7','施工','本堂補修',%8)")
                                   .arg(id++)
                                   .arg(r.user, r.date, r.start, r.end, r.atime, r.job)
                                   .arg(r.daykind));
        }
    }
};

TEST_P(PeriodHoursTest, WeekAndMonthTotalsMatchTheStoredRows)
{
    const Expected& e = GetParam();
    DatabaseSource source(db_);
    const HoursOverview hours = readHoursAround(source, "001", QDate(2015, 5, 7), e.duration, kHolidays);

    ASSERT_EQ(hours.week.days.size(), 7);
    EXPECT_EQ(hours.week.range.first, QDate(2015, 5, 4));
    EXPECT_EQ(hours.week.range.last, QDate(2015, 5, 10));
    for (int i = 0; i < 7; ++i) {
        const DayHours& d = hours.week.days[i];
        EXPECT_EQ(d.date, QDate(2015, 5, 4 + i));
        EXPECT_EQ(d.minutes, e.week[i]) << "day " << i;
        // Tuesday, Friday (its only row is no report) and Sunday have nothing stored.
        EXPECT_EQ(d.entries == 0, i == 1 || i == 4 || i == 6) << "day " << i;
    }
    EXPECT_EQ(hours.week.days[3].entries, 2);
    EXPECT_EQ(hours.week.totalMinutes, e.weekTotal);
    // The holiday and the Sunday as the calendar marks them; Saturday is a weekday.
    EXPECT_EQ(hours.week.days[0].kind, DayKind::SundayOrHoliday);
    EXPECT_EQ(hours.week.days[5].kind, DayKind::Weekday);
    EXPECT_EQ(hours.week.days[6].kind, DayKind::SundayOrHoliday);
    EXPECT_EQ(hours.week.days[1].kind, DayKind::Weekday);

    ASSERT_EQ(hours.month.days.size(), 31);
    EXPECT_EQ(hours.month.range.first, QDate(2015, 5, 1));
    EXPECT_EQ(hours.month.totalMinutes, e.monthTotal);
    EXPECT_EQ(hours.month.day(QDate(2015, 5, 3))->minutes, 480);
    EXPECT_EQ(hours.month.day(QDate(2015, 5, 31))->minutes, 60);
    EXPECT_EQ(hours.month.day(QDate(2015, 5, 2))->entries, 0);
    EXPECT_EQ(hours.month.day(QDate(2015, 6, 1)), nullptr);

    // The hours per job, largest first, with the job's listed name.
    const auto checkJobs = [](const PeriodHours& period, const int (&minutes)[3]) {
        const QString numbers[] = {"NA140617A", "NA140618A", "XX999"};
        const QString names[] = {"五重塔補修工事", "金堂初層内部塗装工事", ""};
        ASSERT_EQ(period.jobs.size(), 3);
        for (const JobHours& job : period.jobs) {
            const auto at = std::find(std::begin(numbers), std::end(numbers), job.number) - std::begin(numbers);
            ASSERT_LT(at, 3) << job.number.toStdString();
            EXPECT_EQ(job.minutes, minutes[at]) << job.number.toStdString();
            EXPECT_EQ(job.name, names[at]);
        }
        for (qsizetype i = 1; i < period.jobs.size(); ++i)
            EXPECT_GE(period.jobs[i - 1].minutes, period.jobs[i].minutes);
    };
    checkJobs(hours.week, e.weekJobs);
    checkJobs(hours.month, e.monthJobs);
}

INSTANTIATE_TEST_SUITE_P(BothEntryModes, PeriodHoursTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return info.param.duration ? "Duration" : "StartEnd"; });

TEST(WeekAndMonthRanges, RunMondayToSundayAndFirstToLast)
{
    struct Case {
        QDate date, monday, sunday, first, last;
    } cases[] = {
        {{2015, 5, 7}, {2015, 5, 4}, {2015, 5, 10}, {2015, 5, 1}, {2015, 5, 31}},
        {{2015, 5, 4}, {2015, 5, 4}, {2015, 5, 10}, {2015, 5, 1}, {2015, 5, 31}},   // a Monday
        {{2015, 5, 10}, {2015, 5, 4}, {2015, 5, 10}, {2015, 5, 1}, {2015, 5, 31}},  // a Sunday
        {{2016, 2, 1}, {2016, 2, 1}, {2016, 2, 7}, {2016, 2, 1}, {2016, 2, 29}},    // leap February
        {{2015, 1, 1}, {2014, 12, 29}, {2015, 1, 4}, {2015, 1, 1}, {2015, 1, 31}},  // across the year
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weekAround(c.date).first, c.monday) << c.date.toString().toStdString();
        EXPECT_EQ(weekAround(c.date).last, c.sunday);
        EXPECT_EQ(monthAround(c.date).first, c.first);
        EXPECT_EQ(monthAround(c.date).last, c.last);
    }
}

class PeriodRowsAcrossTheYear : public daylo::test::FreshDatabase {};

TEST_F(PeriodRowsAcrossTheYear, TheWeekTakesDecemberAndTheMonthOnlyJanuary)
{
    plainExec(dbPath_, "delete from workdialy");
    plainExec(dbPath_, "insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,atime,wdata1,daykind) "
                       "values(1,'001','2014/12/29','9:00:00','11:00:00','2:00:00','NA140617A',0),"
                       "(2,'001','2015/01/02','9:00:00','10:00:00','1:00:00','NA140617A',0),"
                       "(3,'001','2015/01/31','9:00:00','9:45:00','0:45:00','NA140618A',0),"
                       "(4,'001','2014/12/28','9:00:00','17:00:00','8:00:00','NA140617A',0)");
    DatabaseSource source(db_);
    EXPECT_EQ(source.periodRows("001", "2014/12/29", "2015/01/31").size(), 3);
    const HoursOverview hours = readHoursAround(source, "001", QDate(2015, 1, 1), false, {});
    EXPECT_EQ(hours.week.totalMinutes, 180);
    EXPECT_EQ(hours.week.days[0].minutes, 120);
    EXPECT_EQ(hours.month.totalMinutes, 105);
    EXPECT_EQ(hours.month.jobs.size(), 2);
    EXPECT_EQ(hours.month.jobs[0].number, "NA140617A");
}

TEST(JobShares, AreWholePercentRoundedHalfUp)
{
    struct Case {
        int minutes, total, percent;
    } cases[] = {{525, 1050, 50}, {390, 1020, 38}, {105, 1020, 10}, {1, 3, 33}, {2, 3, 67},
                 {1, 8, 13}, {1, 200, 1}, {1, 201, 0}, {10, 10, 100}, {0, 10, 0}, {5, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(sharePercent(c.minutes, c.total), c.percent) << c.minutes << "/" << c.total;
}

TEST(JobHoursOrder, EqualHoursGoByJobNumber)
{
    const QList<PeriodRow> rows = {
        {"2015/05/05", "9:00:00", "10:00:00", "1:00:00", "B2", "b"},
        {"2015/05/05", "10:00:00", "11:00:00", "1:00:00", "A1", "a"},
        {"2015/05/06", "8:00:00", "11:00:00", "3:00:00", "C3", "c"},
    };
    const PeriodHours week = summarizePeriod(weekAround(QDate(2015, 5, 5)), rows, false, {});
    ASSERT_EQ(week.jobs.size(), 3);
    EXPECT_EQ(week.jobs[0].number, "C3");
    EXPECT_EQ(week.jobs[1].number, "A1");
    EXPECT_EQ(week.jobs[2].number, "B2");
    EXPECT_EQ(week.totalMinutes, 300);
}

// The office may switch between duration and start/end entry at any time: rows of both kinds
// then stand side by side, and each counts by what it holds in either mode.
TEST(MixedEntryRows, CountByWhatEachRowHoldsInEitherMode)
{
    struct Case {
        const char* name;
        QList<ListedTimes> rows;
        int minutes;
        int spans;  // rows counted by their start and end
    } cases[] = {
        {"a start/end row and a duration", {{"9:00:00", "16:45:00", "0:00:00"}, {"8:00:00", "8:00:00", "1:30:00"}},
         555, 1},
        {"a start/end row without atime", {{"13:00:00", "14:00:00", ""}}, 60, 1},
        {"a duration at its pseudo start", {{"10:00:00", "10:00:00", "2:00:00"}}, 120, 0},
        {"past midnight beside durations",
         {{"22:00:00", "1:00:00", "0:00:00"}, {"1:00:00", "1:00:00", "0:45:00"}, {"2:00:00", "2:00:00", "3:15:00"}},
         420, 1},
        {"nothing readable", {{"", "", ""}, {"9:00:00", "", "0:00:00"}}, 0, 0},
    };
    const DateRange week = weekAround(QDate(2015, 5, 7));
    for (const Case& c : cases) {
        QList<PeriodRow> rows;
        for (const ListedTimes& t : c.rows)
            rows.append({"2015/05/07", t.start, t.end, t.atime, "NA140617A", ""});
        for (const bool duration : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (duration ? " (duration mode)" : " (start/end mode)"));
            const DaySummary day = summarizeDay(c.rows, duration);
            EXPECT_EQ(day.totalMinutes, c.minutes);
            EXPECT_EQ(day.spans.size(), c.spans);
            const PeriodHours hours = summarizePeriod(week, rows, duration, {});
            EXPECT_EQ(hours.totalMinutes, c.minutes);
            EXPECT_EQ(hours.day(QDate(2015, 5, 7))->minutes, c.minutes);
            ASSERT_EQ(hours.jobs.size(), 1);
            EXPECT_EQ(hours.jobs[0].minutes, c.minutes);
        }
    }
    const QList<ListedTimes> headline = cases[0].rows;
    EXPECT_EQ(daySummaryText(summarizeDay(headline, true)), "本日合計 9時間15分（2件）");
}

}  // namespace
