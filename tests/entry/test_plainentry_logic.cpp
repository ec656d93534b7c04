// The plain entry's logic without a window: the keyed duration, a date named short, the
// total of a day that is not today, and the notes' phrases on an office's file.

#include "entry/daysummary.h"
#include "entry/keypad.h"
#include "entry/phrases.h"
#include "entry/reportdate.h"

#include "testutil.h"

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::plainQuery;

namespace {

// Each case keys a start and an end; an end before the start, as 22:30 to 1:00, counts on past
// midnight to 2時間30分, equal times give 0時間0分, and any part held at -1 leaves the text empty
// instead of giving a wrong sum.
TEST(KeyedDuration, FromTheStartToTheEndPastMidnightAndOnlyWhenWhole)
{
    struct Case {
        int sh, sm, eh, em;
        const char* text;
    } cases[] = {
        {8, 0, 12, 15, "＝ 4時間15分"}, {22, 30, 1, 0, "＝ 2時間30分"}, {9, 5, 9, 5, "＝ 0時間0分"},
        {0, 0, 23, 55, "＝ 23時間55分"}, {8, -1, 12, 15, ""},         {8, 0, -1, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyedDurationText(c.sh, c.sm, c.eh, c.em), QString::fromUtf8(c.text)) << c.sh << ":" << c.sm;
}

// daySummaryText names the total as today's until otherDay is set, and then by that date's month
// and day without the weekday; 255 minutes reads 4時間15分.
TEST(OtherDay, NamedShortWithItsWeekdayAndInTheDaysTotal)
{
    EXPECT_EQ(shortDateText(QDate(2026, 12, 16)), "12/16（水）");
    EXPECT_EQ(shortDateText(QDate(2015, 5, 3)), "5/3（日）");
    DaySummary summary;
    summary.totalMinutes = 255;
    summary.count = 2;
    EXPECT_EQ(daySummaryText(summary), "本日合計 4時間15分（2件）");
    summary.otherDay = QDate(2026, 12, 16);
    EXPECT_EQ(daySummaryText(summary), "12/16の合計 4時間15分（2件）");
}

// The fixture builds a file as an office would leave it: the report table, text_conf with one
// caption row, and none of the program's tables, then opens it as an existing database.
class Phrases : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        // A file of the office's own making: its report table only, no table of ours.
        file_ = path(QStringLiteral("office.db3"));
        daylo::test::writeFile(file_, {});  // an empty file is an empty database
        plainExec(file_, "create table workdialy(dialy_id,user_id,work_date,starttime,endtime,daykind,notes)");
        plainExec(file_, "create table text_conf(kind,notes)");
        plainExec(file_, "insert into text_conf values('Title','[Project_Number]=仕事番号')");
        db_.openExisting(file_);
    }
    // Every object's type, name and SQL, sorted by name, so comparing two listings shows any table
    // a call added or altered.
    QStringList schema() { return plainQuery(file_, "select type||':'||name||':'||sql from sqlite_master order by name"); }
    QString file_;
    Database db_;
};

TEST_F(Phrases, AreNoneUntilTheFirstSaveWhichMakesTheProgramsOwnTableOnly)
{
    const QStringList before = schema();
    EXPECT_TRUE(readPhrases(db_).isEmpty());
    EXPECT_EQ(schema(), before) << "reading makes nothing";
    // The save drops the empty and whitespace-only entries but keeps markup and the CR LF inside a
    // note exactly as given.
    savePhrases(db_, {"雨天のため中止", "", " \t", "<b>材料待ち</b>", "二行\r\nのメモ"});
    EXPECT_EQ(readPhrases(db_), QStringList({"雨天のため中止", "<b>材料待ち</b>", "二行\r\nのメモ"}));
    QStringList after = schema();
    ASSERT_EQ(after.size(), before.size() + 1);
    // Taking out the one new table, daylo_phrases, must leave the listing as it was before the
    // save.
    after.removeIf([](const QString& s) { return s.startsWith("table:daylo_phrases:"); });
    EXPECT_EQ(after, before) << "the office's tables are as they were";
    EXPECT_EQ(plainQuery(file_, "select notes from text_conf"), QStringList({"[Project_Number]=仕事番号"}));
    // A second save replaces the list whole.
    savePhrases(db_, {"朝礼"});
    EXPECT_EQ(readPhrases(db_), QStringList({"朝礼"}));
    // One that fails before its commit leaves the list as it was.
    EXPECT_THROW(savePhrases(db_, {"途中"}, [] { throw std::runtime_error("given up"); }), std::runtime_error);
    EXPECT_EQ(readPhrases(db_), QStringList({"朝礼"}));
}

TEST_F(Phrases, TheLastFiveDifferentNotesOfTheWorkerNewestFirst)
{
    // Worker 003's notes over three dates: 一 twice, a NULL and a blank note, another worker's
    // note, a negative id on the newest date, and a daykind 10 row.
    const char* rows[] = {
        "1,'003','2015/05/01','8:00:00','9:00:00',0,'一'",   "2,'003','2015/05/01','9:00:00','10:00:00',0,'二'",
        "3,'003','2015/05/01','10:00:00','11:00:00',0,'一'", "4,'003','2015/05/01','11:00:00','12:00:00',0,NULL",
        "5,'003','2015/05/01','12:00:00','13:00:00',0,'  '", "6,'004','2015/05/01','8:00:00','9:00:00',0,'他人'",
        "7,'003','2015/05/02','8:00:00','9:00:00',0,'三'",   "8,'003','2015/05/02','9:00:00','10:00:00',0,'四'",
        "9,'003','2015/05/02','10:00:00','11:00:00',0,'五'", "10,'003','2015/05/02','11:00:00','12:00:00',0,'六'",
        "-3,'003','2015/05/03','8:00:00','9:00:00',0,'端末'", "11,'003','2015/05/03','8:00:00','9:00:00',10,'消'",
    };
    for (const char* r : rows)
        plainExec(file_, QStringLiteral("insert into workdialy values(%1)").arg(QString::fromUtf8(r)));
    // Newest first: 端末 on 05/03 leads despite its id of -3, the daykind 10 row 消 is left out, and
    // five is the limit when none is passed.
    EXPECT_EQ(recentNotesOf(db_, "003"), QStringList({"端末", "六", "五", "四", "三"}));
    // With room for ten only seven notes exist; the blank and NULL are skipped, 一 appears once,
    // and it ranks before 二 because its later row, id 3 at 10:00, is newer than 二's.
    EXPECT_EQ(recentNotesOf(db_, "003", 10), QStringList({"端末", "六", "五", "四", "三", "一", "二"}));
    EXPECT_TRUE(recentNotesOf(db_, "005").isEmpty());
}

}  // namespace
