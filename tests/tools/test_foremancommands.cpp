// The foreman's lists as the office prints them, on a file made by the tool as the office
// program would make it: who has not entered, and a month's approvals as CSV.

#include "foreman/approval.h"
#include "testutil.h"

#include <QProcess>
#include <QProcessEnvironment>

using namespace daylo;
using daylo::test::plainExec;

namespace {

// Each test runs against a fresh file that the tool creates in SetUp and that is then seeded with
// known workers and rows; run() starts the tool as a separate process.
class ForemanCommands : public daylo::test::TempEnvironment {
protected:
    struct Result {
        int exitCode;
        QByteArray out;
        QString err;
    };
    // Waits up to 60 seconds; a timeout fails the test but still returns what the process gave.
    // Standard output stays raw bytes so the byte order mark and the CRLF endings are compared
    // exactly.
    Result run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", path("xdg"));
        env.insert("LANG", "C");  // names come out in UTF-8 whatever the locale
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DAYLO_DB_PATH), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
    }
    void SetUp() override
    {
        TempEnvironment::SetUp();
        file = path("office.db3");
        // The tool must create the file first; its rows are then replaced, so every count below
        // depends only on these.
        ASSERT_EQ(run({"create", file}).exitCode, 0);
        // 002 works 8:00 to 12:30 on 2015/05/07 with no break, which gives the 4:30 shown later,
        // and 003 works 8:00 to 17:00, which gives 9:00. 001 and 010 have no row that day. Only
        // 003 has 2 in the last user_list column, and only 003 is listed for --office 2.
        plainExec(file, "delete from workdialy; delete from user_list;"
                        "insert into user_list values('001','佐藤','',0,1800,1);"
                        "insert into user_list values('002','Nguyễn Văn An','',0,2050,1);"
                        "insert into user_list values('003','王 伟','',0,1650,2);"
                        "insert into user_list values('010','班長 田中','',0,2500,1);"
                        "insert into workdialy(dialy_id,user_id,work_date,starttime,endtime,atime,daykind) values"
                        "(1,'002','2015/05/07','8:00:00','12:30:00','0:00:00',0),"
                        "(2,'003','2015/05/07','8:00:00','17:00:00','0:00:00',0),"
                        "(3,'002','2015/05/06','8:00:00','9:00:00','0:00:00',0)");
    }
    QString file;
};

TEST_F(ForemanCommands, MissingListsTheWorkersWithoutARowFirst)
{
    Database db;
    db.openExisting(file);
    ASSERT_TRUE(approveDays(db, {readDay(db, {"002", "2015/05/07"})}, "010", "tab1").stored);
    db.close();
    // Snapshot of every schema object, compared at the end to show that listing creates no table,
    // index or view.
    const QStringList objects = test::plainQuery(file, "select name from sqlite_master order by name");
    const Result all = run({"missing", "--date", "2015-05-07", file});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    // The header counts workers without a row over all workers, 2 of 4 here. Those without a row
    // come first, marked ×, then the rest with their worked time and 承認 once approved. Both date
    // spellings are accepted.
    EXPECT_EQ(QString::fromUtf8(all.out).split('\n'),
              QStringList({"2015/05/07\t2/4", "001\t佐藤\t×\t", "010\t班長 田中\t×\t", "002\tNguyễn Văn An\t4:30\t承認",
                           "003\t王 伟\t9:00\t", ""}));
    const Result office = run({"missing", "--date", "2015/05/07", "--office", "2", file});
    // Office 2 holds only 003, who has a row, so the count is 0 of 1.
    EXPECT_EQ(QString::fromUtf8(office.out), "2015/05/07\t0/1\n003\t王 伟\t9:00\t\n");
    // Reading makes nothing.
    EXPECT_EQ(test::plainQuery(file, "select name from sqlite_master order by name"), objects);
}

TEST_F(ForemanCommands, ApprovalsOfAMonthAsCsvWithAByteOrderMark)
{
    Database db;
    db.openExisting(file);
    ASSERT_TRUE(approveDays(db, {readDay(db, {"002", "2015/05/07"}), readDay(db, {"001", "2015/05/07"})}, "010", "tab1")
                    .stored);
    // The reason contains a comma, so the CSV must quote that field.
    ASSERT_FALSE(reopenDay(db, {"001", "2015/05/07"}, "010", "tab2", "入力漏れ, 再確認"));
    ASSERT_TRUE(approveDays(db, {readDay(db, {"002", "2015/04/30"})}, "010", "tab1").stored);  // another month
    db.close();
    // Editing the approved row outside the library makes 002's state_now read 承認後に変更あり instead of
    // 承認.
    plainExec(file, "update workdialy set endtime='13:00:00' where dialy_id=1");  // changed after approval

    const Result csv = run({"approvals", "--month", "2015-05", "--csv", file});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    ASSERT_TRUE(csv.out.startsWith("\xEF\xBB\xBF"));
    // After the three-byte mark, lines end in CRLF. The final CRLF leaves an empty last piece, so
    // the five pieces are the header, three May events and that empty one.
    const QStringList lines = QString::fromUtf8(csv.out.mid(3)).split("\r\n");
    ASSERT_EQ(lines.size(), 5) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], "user_id,user_name,work_date,event,by_id,by_name,at,tablet,reason,state_now");
    // Events appear in the order they were recorded, not by user id. 001's approval row already
    // shows the later 差戻し as its state_now.
    EXPECT_EQ(lines[1], "002,Nguyễn Văn An,2015/05/07,承認,010,班長 田中,2015-05-07 10:00:00,tab1,,承認後に変更あり");
    EXPECT_EQ(lines[2], "001,佐藤,2015/05/07,承認,010,班長 田中,2015-05-07 10:00:00,tab1,,差戻し");
    EXPECT_EQ(lines[3], "001,佐藤,2015/05/07,差戻し,010,班長 田中,2015-05-07 10:00:00,tab2,\"入力漏れ, 再確認\",差戻し");
    EXPECT_EQ(lines[4], "");

    const Result plain = run({"approvals", "--month", "2015-04", file});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(plain.out).startsWith("2015/04/30\t002\tNguyễn Văn An\t承認\t班長 田中"))
        << plain.out.toStdString();
    // A month with no events still yields the mark and the header line.
    EXPECT_EQ(run({"approvals", "--month", "2015-06", "--csv", file}).out,
              QByteArray("\xEF\xBB\xBFuser_id,user_name,work_date,event,by_id,by_name,at,tablet,reason,state_now\r\n"));
}

TEST_F(ForemanCommands, WrongUsageAndAMissingFile)
{
    // Each case breaks one rule: no --date, month 13, no file, a non-numeric office, no --month, a
    // malformed month, or an unknown option.
    for (const QStringList& args : {QStringList{"missing", file}, QStringList{"missing", "--date", "2015-13-01", file},
                                    QStringList{"missing", "--date", "2015-05-07"},
                                    QStringList{"missing", "--date", "2015-05-07", "--office", "x", file},
                                    QStringList{"approvals", file}, QStringList{"approvals", "--month", "2015-5x", file},
                                    QStringList{"approvals", "--month", "2015-05", "--colour", file}}) {
        const Result r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Usage: daylo-db")) << r.err.toStdString();
    }
    // A file that does not exist gives exit 1 rather than 2, and the listing must not create it.
    const Result missing = run({"missing", "--date", "2015-05-07", path("none.db3")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(path("none.db3")));
}

}  // namespace
