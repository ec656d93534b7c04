/*
 * Tests the registration screen's rules without a window: the order in which an entry's problems
 * are reported, the texts of the day list's cells and of the keypad, the era of a report date and
 * the kind of a day, which rows the day list reads, when a shown row may be deleted, where a
 * duration entry is placed, and the pick lists' headers. Most tests run a table of cases through a
 * loop with a trace naming the case. The database tests start from a fresh database whose job rows
 * supply the fields joined into the day list.
 */
#include "entry/keypad.h"
#include "entry/officecaptions.h"
#include "entry/registration.h"
#include "entry/reportdate.h"
#include "testutil.h"

using namespace daylo;

namespace {

TEST(EntryChecks, TimeFirstThenTheThreeTextsInOrder)
{
    // A complete entry that each case changes in one place; the content caption is empty, so its
    // message begins with が.
    EntryInput base;
    base.startHour = "9", base.startMinute = "30", base.endHour = "17", base.endMinute = "00";
    base.job = "J", base.workKind = "K", base.workContent = "C";
    base.jobTitle = "仕事番号", base.kindTitle = "作業種別", base.contentTitle = "";
    struct Case {
        const char* name;
        std::function<void(EntryInput&)> change;
        const char* message;  // nullptr: accepted
        bool beep;
    } cases[] = {
        {"complete", [](EntryInput&) {}, nullptr, false},
        {"end minute missing", [](EntryInput& e) { e.endMinute.clear(); }, "時間が選択されていません。", false},
        {"time checked before texts", [](EntryInput& e) { e.startHour.clear(); e.job.clear(); },
         "時間が選択されていません。", false},
        {"job blank", [](EntryInput& e) { e.job = " \t\r\n"; }, "仕事番号が入力されていません", true},
        {"kind missing", [](EntryInput& e) { e.workKind.clear(); }, "作業種別が入力されていません", true},
        {"empty caption", [](EntryInput& e) { e.workContent.clear(); }, "が入力されていません", true},
        {"ideographic space is text", [](EntryInput& e) { e.workKind = "　"; }, nullptr, false},
        {"duration with minutes only",
         [](EntryInput& e) { e.durationMode = true; e.startHour.clear(); e.durationMinutes = "30"; }, nullptr, false},
        {"duration without either",
         [](EntryInput& e) { e.durationMode = true; }, "時間が選択されていません。", false},
    };
    for (const Case& c : cases) {
        EntryInput in = base;
        c.change(in);
        // The time is checked before the texts: with the start hour and the job both cleared only
        // the time is reported, and without a beep. A text holding only spaces, tabs or line
        // breaks is blank and beeps, but an ideographic space counts as text. In duration mode a
        // minute count alone is enough.
        const auto problem = checkEntryInput(in);
        if (!c.message) {
            EXPECT_FALSE(problem.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(problem.has_value()) << c.name;
        EXPECT_EQ(problem->message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(problem->beep, c.beep) << c.name;
    }
}

TEST(DayListTexts, DurationTextsFromTheNormalTime)
{
    struct Case {
        const char* atime;
        const char* text;
    } cases[] = {{"3:05:00", "3時間05分"}, {"3:00:00", "3時間"}, {"09:30:00", "09時間30分"},
                 {"", "時間分"},          {"0:05:00", "0時間05分"}};
    // In duration mode cell 1 is the stored atime from column 10: its hour is kept as written, so
    // 09 stays 09, and its minutes are shown only when not zero.
    for (const Case& c : cases) {
        QStringList columns(40);
        columns[10] = QString::fromUtf8(c.atime);
        EXPECT_EQ(dayListCells(columns, "", true)[1], QString::fromUtf8(c.text)) << c.atime;
    }
    QStringList columns(40);
    columns[3] = "9:30:00";
    columns[5] = "NA1";
    columns[6] = "kind";
    columns[7] = "content";
    columns[29] = "得意先";
    columns[35] = "仕事";
    // In start/end mode cell 1 is the start from column 3, and cell 2 joins the job number with
    // columns 29 and 35 by spaces; the notes' CR LF becomes a tab in cell 0.
    const auto cells = dayListCells(columns, "1;\r\n2;", false);
    EXPECT_EQ(cells[0], "1;\t2;");
    EXPECT_EQ(cells[1], "9:30:00");
    EXPECT_EQ(cells[2], "NA1 得意先 仕事");
    EXPECT_EQ(cells[3], "kind");
    EXPECT_EQ(cells[4], "content");
}

TEST(KeypadTexts, MinuteReadOutAndChoices)
{
    EXPECT_EQ(keypadMinuteText(3, 0), "30");
    EXPECT_EQ(keypadMinuteText(4, 7), "47");
    EXPECT_EQ(keypadMinuteText(0, 7), "07");
    EXPECT_EQ(keypadMinuteText(0, 0), "00");
    // A duration: every minute once, in order, in two digits; no "0" beside "00".
    const QStringList minutes = minuteChoices(true);
    ASSERT_EQ(minutes.size(), 60);
    for (int m = 0; m < 60; ++m)
        EXPECT_EQ(minutes[m], QString::asprintf("%02d", m));
    EXPECT_EQ(minutes.count(QStringLiteral("0")), 0);
    // Start and end: in fives.
    EXPECT_EQ(minuteChoices(false), QStringList({"00", "05", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55"}));
    // Duration hours start at 1, start/end hours run from 0 to 23.
    EXPECT_EQ(hourChoices(true).front(), "1");
    EXPECT_EQ(hourChoices(false).front(), "0");
    EXPECT_EQ(hourChoices(false).back(), "23");
}

TEST(ReportDates, TheEraOfTheDateItself)
{
    struct Case {
        QDate date;
        const char *era, *year;
    } cases[] = {
        {QDate(1989, 1, 7), "昭和", "64"},  {QDate(1989, 1, 8), "平成", "01"},
        {QDate(2015, 4, 7), "平成", "27"},  {QDate(2019, 4, 30), "平成", "31"},
        {QDate(2019, 5, 1), "令和", "01"},  {QDate(2026, 12, 16), "令和", "08"},
        {QDate(1970, 1, 1), "昭和", "45"},
    };
    // The era follows the date itself, so 7 January 1989 is still 昭和64 and the next day 平成01; the
    // year always has two digits.
    for (const Case& c : cases) {
        const EraDate e = japaneseEra(c.date);
        EXPECT_EQ(e.era, QString::fromUtf8(c.era)) << c.date.toString().toStdString();
        EXPECT_EQ(e.year, c.year);
    }
    EXPECT_EQ(reportDateText(QDate(2019, 5, 1)), "2019/05/01");
    EXPECT_EQ(weekdayCharacter(QDate(2015, 4, 7)), "火");
    // Holiday entries are written with a trailing slash; a Saturday stays a weekday.
    const QStringList holidays = {"2015/05/05/"};
    EXPECT_EQ(dayKindOf(QDate(2015, 5, 5), holidays), DayKind::SundayOrHoliday);
    EXPECT_EQ(dayKindOf(QDate(2015, 5, 9), holidays), DayKind::Weekday);   // Saturday
    EXPECT_EQ(dayKindOf(QDate(2015, 5, 10), holidays), DayKind::SundayOrHoliday);
}

class DayListQuery : public daylo::test::FreshDatabase {};

TEST_F(DayListQuery, OnlyTheUsersReportRowsOfTheDateInStartTextOrder)
{
    db_.exec("delete from workdialy");
    const auto add = [&](int id, const char* user, const char* date, const char* start, int kind) {
        db_.exec("insert into workdialy(dialy_id,user_id,work_date,starttime,wdata1,daykind) "
                    "values(?,?,?,?,'NA140617A',?)",
                    {id, QString::fromLatin1(user), QString::fromLatin1(date),
                     QString::fromLatin1(start), kind});
    };
    add(0, "001", "2015/05/07", "9:30:00", 0);
    add(1, "001", "2015/05/07", "10:00:00", 0);
    add(2, "001", "2015/05/07", "8:00:00", 10);  // not a report row
    add(3, "002", "2015/05/07", "7:00:00", 0);
    add(4, "001", "2015/05/08", "7:00:00", 0);
    // Only worker 001's rows of 05/07 with daykind 0 are listed, ordered by the start as text.
    const QueryResult list = queryDayList(db_, "001", "2015/05/07");
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.value(0, 0), "1");  // "10:00:00" sorts before "9:30:00"
    EXPECT_EQ(list.value(1, 0), "0");
    EXPECT_EQ(list.value(0, 29), QStringLiteral("テスト1株式会社"));
    // The keys stay out of the record row: its fields are the report's, then the job's.
    const int projectColumns =
        db_.queryFirstRow("select count(*) from pragma_table_info('project')", 0).chopped(1).toInt();
    // The record row joins the report's 21 fields and the project table's fields with semicolons,
    // so its count of semicolons grows with that table's columns.
    EXPECT_EQ(list.recordRows()[1].count(u';'), 21 + projectColumns);
    EXPECT_TRUE(hasEntryAt(db_, "001", "2015/05/07", "9:30:00"));
    EXPECT_FALSE(hasEntryAt(db_, "001", "2015/05/07", "8:00:00"));  // daykind 10 is no report
    // Only the row a line showed: its place, id, worker, date and start must all still match.
    const ShownRow shown = shownRowOf(list, 1);
    EXPECT_EQ(shown.dialyId, QVariant(qlonglong(0)));
    // Copies the shown row and replaces one of its five keys, picked in the order place, id,
    // worker, date, start.
    const auto changed = [&](int which, const QVariant& value) {
        ShownRow row = shown;
        QVariant* fields[] = {&row.rowid, &row.dialyId, &row.user, &row.date, &row.start};
        *fields[which] = value;
        return row;
    };
    const QVariant text = QVariant::fromValue(StoredText{"9:30:00"});
    // The cases run in order: every changed key deletes nothing, the exact row deletes one, and
    // deleting it again finds nothing.
    struct Case {
        const char* name;
        ShownRow row;
        int deleted;
    } cases[] = {
        {"another place", changed(0, shownRowOf(list, 0).rowid), 0},
        {"another id", changed(1, qlonglong(2)), 0},
        {"another worker", changed(2, QVariant::fromValue(StoredText{"002"})), 0},
        {"another date", changed(3, QVariant::fromValue(StoredText{"2015/05/08"})), 0},
        {"another start", changed(4, QVariant::fromValue(StoredText{"10:00:00"})), 0},
        {"no place", changed(0, QVariant()), 0},
        {"the start as a number", changed(4, 930), 0},
        {"the row itself", changed(4, text), 1},
        {"gone already", shown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(deleteReportRow(db_, c.row), c.deleted);
    }
    EXPECT_EQ(queryDayList(db_, "001", "2015/05/07").size(), 1);
}

// The hour is the count of starts plus one when no start holds that whole hour, otherwise one past
// the highest whole-hour start: 1:00 and 3:00 give 2 + 1 = 3, taken, so 4. Starts off the hour or
// unreadable still add to the count.
TEST(DurationEntries, ThePseudoStartIsTheNextFreePlace)
{
    struct Case {
        QStringList starts;
        int hour;
    } cases[] = {
        {{}, 1},
        {{"1:00:00", "2:00:00"}, 3},
        {{"1:00:00", "3:00:00"}, 4},  // 2:00 deleted: 3 is taken, so one past the highest
        {{"3:00:00"}, 2},             // count + 1 is free
        {{"2:00:00", "9:30:00"}, 3},
        {{"2:00:00", "9:30:00", "3:00:00"}, 4},  // 4 is free as the count + 1
        {{"1:00:00", "2:00:00", "3:00:00", "4:00:00", "8:00:00", "6:00:00", "7:00:00", "5:00:00"}, 9},
        {{"1:00:00", "2:00:00", "4:00:00", "17:00:00"}, 5},
        {{"1:00:00", "2:00:00", "3:00:00", "5:00:00"}, 6},
        {{"2:00:00", "x", "17:30:00"}, 4},
        {{"2:00:00", "3:00:00"}, 4},
        // Starts off the hour hold no pseudo start and push none.
        {{"3:00:00", "13:30:00"}, 4},
        {{"3:00:00", "14:00:30"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts.join(' ').toStdString());
        EXPECT_EQ(pseudoStartHour(c.starts), c.hour);
    }
}

// The pick lists' headers: the job's and the kind's are the office's captions, the content
// list's is always the program's own, whatever the office named the item.
TEST(OfficeCaptions, TheContentListsHeaderIsTheProgramsOwn)
{
    struct Case {
        OfficeCaption which;
        const char* stored;
        const char* header;
    } cases[] = {
        {OfficeCaption::Job, "工番", "工番"},
        {OfficeCaption::Job, "仕事番号", "仕事番号"},
        {OfficeCaption::WorkKind, "作業区分", "作業区分"},
        {OfficeCaption::WorkKind, "", ""},
        {OfficeCaption::WorkContent, "作業明細", "作業内容"},
        {OfficeCaption::WorkContent, "", "作業内容"},
        {OfficeCaption::WorkContent, "作業内容", "作業内容"},
    };
    // Only the content list replaces the stored caption, even an empty one, by 作業内容; the job's and
    // the kind's pass through unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(listHeaderCaption(c.which, QString::fromUtf8(c.stored)), QString::fromUtf8(c.header));
    }
}

}  // namespace

