// The database tool, run as a separate process the way ./run and an office would run it.

#include "demo.h"
#include "entry/filemarks.h"
#include "entry/localstore.h"
#include "jpholidays.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::plainQuery;
using daylo::test::readFile;
using daylo::test::writeFile;

namespace {

// Runs the built tool as its own process in a fresh temporary root, and collects its exit code and
// both output streams for each test.
class DayloDbTool : public daylo::test::TempEnvironment {
protected:
    struct Result {
        int exitCode;
        QString out;
        QString err;
    };
    // Points XDG_DATA_HOME into the temporary root so the tool's data folder, and the connection
    // file there, never touch the real user's.
    Result run(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", path("xdg"));
        return run(args, env);
    }
    // The working directory is the temporary root, so any file the tool makes from a relative name
    // lands there, where tests can look for it. A run over 60 seconds fails the test, but the
    // partial result is still returned.
    Result run(const QStringList& args, const QProcessEnvironment& env)
    {
        QProcess p;
        p.setWorkingDirectory(root());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DAYLO_DB_PATH), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // Where `connect` writes when run through the one-argument run, since that run sets the data
    // home to the xdg folder.
    QString connectionFile() { return path("xdg/quorvel/daylo_k5/conf/connect_tablet.conf"); }
};

// Every malformed command line must exit with 2 and print the usage text on stderr, whether the
// problem is an unknown command, a missing or extra path, an unknown option, or an option lacking
// its value or given a negative one.
TEST_F(DayloDbTool, UsageErrorsExitWithTwo)
{
    for (const QStringList& args :
         {QStringList{}, QStringList{"frobnicate"}, QStringList{"create"}, QStringList{"demo", "a", "b"},
          QStringList{"--frobnicate"}, QStringList{"bulk", "--reports"}, QStringList{"bulk", "--colour", "x", "p"},
          QStringList{"office", "--seconds", "-1", "p"}, QStringList{"index", "--drop"}, QStringList{"index", "a", "b"},
          QStringList{"demo", "--frobnicate"}, QStringList{"create", "-x"}, QStringList{"connect", "--db"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Usage: daylo-db")) << r.err.toStdString();
    }
    // Asked after a command too: help, never a file of that name.
    for (const QStringList& asked : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"help"},
                                     QStringList{"demo", "--help"}, QStringList{"create", "-h"}}) {
        const Result help = run(asked);
        EXPECT_EQ(help.exitCode, 0) << asked.join(' ').toStdString();
        EXPECT_TRUE(help.out.contains("connect PATH")) << asked.join(' ').toStdString();
        EXPECT_TRUE(help.out.contains("--version")) << asked.join(' ').toStdString();
    }
    // A help flag given after a command must not be taken as a path: no file whose name begins
    // with a dash may appear in the working directory.
    EXPECT_TRUE(QDir(root()).entryList({"-*"}, QDir::Files).isEmpty());
    const Result version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.trimmed(), "daylo-db 1.0.1.0");
}

TEST_F(DayloDbTool, CreateMakesTheSchemaAndRefusesAnExistingFile)
{
    const QString db = path("new.db3");
    // A fresh schema already holds five workdialy rows and an empty Title entry.
    const Result r = run({"create", db});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(plainQuery(db, "select count(*) from workdialy"), QStringList({"5"}));
    EXPECT_EQ(plainQuery(db, "select notes from text_conf where kind='Title'"), QStringList({""}));

    writeFile(path("keep.db3"), "precious");
    // An existing file is refused with exit code 1, and its bytes stay as they were.
    const Result again = run({"create", path("keep.db3")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("既にあります"))) << again.err.toStdString();
    EXPECT_EQ(readFile(path("keep.db3")), "precious");
}

TEST_F(DayloDbTool, CreateInAMissingFolderFailsWithOne)
{
    // Create makes no folders: a path in a missing folder fails with 1.
    const Result r = run({"create", path("missing/x.db3")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("データベースファイルを開けません")));
}

TEST_F(DayloDbTool, DemoAddsOfficeData)
{
    const QString db = path("demo.db3");
    const Result r = run({"demo", db});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList title = plainQuery(db, "select notes from text_conf where kind='Title'");
    ASSERT_EQ(title.size(), 1);
    // The Title notes are one text of key=value lines; each expected line must appear somewhere in
    // it.
    for (const char* line : {"[Project_Number]=仕事番号", "[TITLE12]=作業種別", "[TITLE13]=作業内容",
                             "[CLUB1]=工事部", "[Base_Wtanka]=1500"}) {
        EXPECT_TRUE(title.front().contains(QString::fromUtf8(line))) << line;
    }
    EXPECT_TRUE(plainQuery(db, "select notes from text_conf where kind='Time_Rule'")
                    .front()
                    .contains("[Over_Avr]="));
    EXPECT_TRUE(plainQuery(db, "select notes from text_conf where kind='Dialy_List1'")
                    .front()
                    .startsWith(QStringLiteral("打合\r\n")));
    EXPECT_GT(plainQuery(db, "select count(*) from user_list").front().toInt(), 4);
    EXPECT_GT(plainQuery(db, "select count(*) from project where status=1").front().toInt(), 0);
    // One year's national holidays (which they are, for a fixed year: DemoData below).
    EXPECT_EQ(plainQuery(db, "select count(distinct substr(holiday_date, 1, 4)), count(*) >= 16 from holiday"),
              QStringList({"1|1"}));
    EXPECT_EQ(plainQuery(db, "pragma integrity_check"), QStringList({"ok"}));

    // The sqlite3 command-line tool reads it too, as the office would.
    QProcess cli;
    // Read back through the sqlite3 command-line tool, so the file must be readable outside the
    // program's own code.
    cli.start("sqlite3", {db, "select count(*) from workdialy; select user_name from user_list "
                              "where user_id='004'; pragma table_info(workdialy);"});
    ASSERT_TRUE(cli.waitForFinished(30000)) << "the sqlite3 tool is missing";
    const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n');
    EXPECT_EQ(cli.exitCode(), 0);
    ASSERT_GE(lines.size(), 23);
    EXPECT_EQ(lines[0], "5");
    EXPECT_EQ(lines[1], QStringLiteral("山田　太郎"));
    // The fields are cid, name, type, notnull, default and pk, so dialy_id is the primary key.
    EXPECT_EQ(lines[2], "0|dialy_id|INTEGER|0||1");
    EXPECT_EQ(lines[22], "20|notes|TEXT|0||0");
}

TEST_F(DayloDbTool, ConnectPointsTheConnectionFileAndKeepsTheChoices)
{
    const Result first = run({"connect", path("a.db3")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // A first connect writes CRLF-separated lines, with both choices at 0.
    EXPECT_EQ(readFile(connectionFile()),
              ("[DATABASE]=" + path("a.db3") + "\r\n[INPUTMODE]=0\r\n[LISTOPTION]=0\r\n").toUtf8());
    writeFile(connectionFile(), "[DATABASE]=/old\r\n[INPUTMODE]=1\r\n[LISTOPTION]=3\r\n");
    // A later connect replaces only the DATABASE line; the INPUTMODE and LISTOPTION values already
    // in the file are kept.
    ASSERT_EQ(run({"connect", path("b.db3")}).exitCode, 0);
    EXPECT_EQ(readFile(connectionFile()),
              ("[DATABASE]=" + path("b.db3") + "\r\n[INPUTMODE]=1\r\n[LISTOPTION]=3\r\n").toUtf8());
    const Result paths = run({"paths"});
    EXPECT_TRUE(paths.out.contains(connectionFile())) << paths.out.toStdString();
}

TEST_F(DayloDbTool, ConnectRefusesAPathThatCannotBeStoredOrIsNoFile)
{
    ASSERT_EQ(run({"connect", path("good.db3")}).exitCode, 0);
    const QByteArray before = readFile(connectionFile());
    QDir().mkpath(path("afolder.db3"));
    // Each line of the connection file holds one value, so a path with a control character is
    // refused rather than written. A folder is refused as not a database file.
    struct Case {
        const char* name;
        QString path;
        const char* message;
    } cases[] = {
        {"a line break", path("first\nsecond.db3"), "制御文字"},
        {"a carriage return", path("first\rsecond.db3"), "制御文字"},
        {"a tab", path("a\tb.db3"), "制御文字"},
        {"a folder", path("afolder.db3"), "データベースファイルではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run({"connect", c.path});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        // A refused connect leaves the connection file byte for byte as the last good connect
        // wrote it, and prints nothing on stdout.
        EXPECT_EQ(readFile(connectionFile()), before);
    }
}

TEST_F(DayloDbTool, WithoutAHomeFolderTheDataFolderCommandsFailAndWriteNothing)
{
    // Without XDG_DATA_HOME the tool can only place its data folder from HOME. Each case gives
    // HOME a value that cannot serve.
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.remove("XDG_DATA_HOME");
    writeFile(path("afile"), "x");
    struct Case {
        const char* name;
        std::optional<QString> home;
    } cases[] = {
        {"unset", std::nullopt},
        {"empty", QString()},
        {"relative", QStringLiteral("relative/home")},
        {"a folder that does not exist", path("nowhere")},
        {"a file", path("afile")},
    };
    // The check on /.local at the end is made only when it was absent before, since an empty or
    // unset HOME could have led the tool there.
    const bool rootHadLocal = QFileInfo::exists("/.local");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = base;
        env.remove("HOME");
        if (c.home)
            env.insert("HOME", *c.home);
        // Both commands that need the data folder must fail with 1 and the same message.
        for (const QStringList& args : {QStringList{"connect", path("a.db3")}, QStringList{"paths"}}) {
            const Result r = run(args, env);
            EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("ホームフォルダーがないため"))) << r.err.toStdString();
        }
        // Commands given their own path need no data folder.
        const Result made = run({"create", path(QStringLiteral("%1.db3").arg(c.name))}, env);
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    }
    // A relative or missing HOME must not be created under the working directory.
    EXPECT_FALSE(QFileInfo::exists(path("relative")));
    EXPECT_FALSE(QFileInfo::exists(path("nowhere")));
    if (!rootHadLocal) {
        EXPECT_FALSE(QFileInfo::exists("/.local"));
    }
}

TEST(NationalHolidays, TheYear2026WithSubstituteAndSandwichedDays)
{
    QStringList days;
    // Formats each holiday as "MM/dd name" so that the whole year compares as one list.
    for (const NationalHoliday& h : japaneseNationalHolidays(2026))
        days.append(h.date.toString("MM/dd") + u' ' + h.name);
    // In 2026, May 3 is a Sunday. Its substitute skips May 4 and 5, which are holidays too, and
    // falls on May 6. September 22 lies between two holidays and becomes one itself.
    EXPECT_EQ(days, QStringList({"01/01 元日", "01/12 成人の日", "02/11 建国記念の日",
                                 "02/23 天皇誕生日", "03/20 春分の日", "04/29 昭和の日",
                                 "05/03 憲法記念日", "05/04 みどりの日", "05/05 こどもの日",
                                 "05/06 振替休日", "07/20 海の日", "08/11 山の日",
                                 "09/21 敬老の日", "09/22 国民の休日", "09/23 秋分の日",
                                 "10/12 スポーツの日", "11/03 文化の日", "11/23 勤労感謝の日"}));
    const auto has = [](int y, int m, int d) {
        for (const NationalHoliday& h : japaneseNationalHolidays(y)) {
            if (h.date == QDate(y, m, d))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has(2025, 2, 24));   // the Emperor's birthday on a Sunday moves to Monday
    EXPECT_TRUE(has(2024, 3, 20));   // equinox
    EXPECT_TRUE(has(2025, 9, 23));
    EXPECT_FALSE(has(2025, 9, 22));  // no sandwiched day that year
    // For 1999 the list is empty.
    EXPECT_TRUE(japaneseNationalHolidays(1999).isEmpty());
}

}  // namespace

namespace {

TEST_F(DayloDbTool, BulkIsDeterministicAndRealistic)
{
    const QStringList args = {"--reports", "3000", "--users", "20", "--jobs", "300", "--customers",
                              "40", "--years", "2", "--seed", "7", "--until", "2026-03-31"};
    // The same arguments and seed must give identical workdialy rows in two separate files.
    ASSERT_EQ(run(QStringList{"bulk"} + args + QStringList{path("a.db3")}).exitCode, 0);
    ASSERT_EQ(run(QStringList{"bulk"} + args + QStringList{path("b.db3")}).exitCode, 0);
    const QString all = "select * from workdialy order by dialy_id";
    EXPECT_EQ(plainQuery(path("a.db3"), all), plainQuery(path("b.db3"), all));
    const QString db = path("a.db3");
    // Only rows from dialy_id 5 up are counted, leaving aside the five rows a fresh schema holds;
    // --reports 3000 must add exactly that many.
    EXPECT_EQ(plainQuery(db, "select count(*) from workdialy where dialy_id >= 5"), QStringList({"3000"}));
    // Dates are text in yyyy/MM/dd form, so comparing them as strings orders them by date. Every
    // report must fall within the two years that end on --until.
    EXPECT_EQ(plainQuery(db, "select min(work_date) >= '2024/03/31', max(work_date) <= '2026/03/31' "
                             "from workdialy where dialy_id >= 5"),
              QStringList({"1|1"}));
    EXPECT_EQ(plainQuery(db, "select count(*) from project"), QStringList({"302"}));
    EXPECT_EQ(plainQuery(db, "select count(*) > 0 from workdialy where atime <> '0:00:00' and rtime > 0"),
              QStringList({"1"}));
    EXPECT_EQ(plainQuery(db, "select count(*) > 0 from workdialy where atime = '0:00:00' and "
                             "starttime <> endtime"),
              QStringList({"1"}));  // start/end rows too
    EXPECT_GT(plainQuery(db, "select count(*) from holiday").front().toInt(), 30);
    EXPECT_EQ(plainQuery(db, "pragma integrity_check"), QStringList({"ok"}));
    // A non-numeric count is a usage error (2). Bulk onto an existing file fails with 1.
    EXPECT_EQ(run({"bulk", "--reports", "x", path("c.db3")}).exitCode, 2);
    EXPECT_EQ(run({"bulk", path("a.db3")}).exitCode, 1);  // never over an existing file
}

TEST_F(DayloDbTool, IndexAddsAndDropsOnlyTheProgramsOwn)
{
    const QString db = path("office.db3");
    ASSERT_EQ(run({"create", db}).exitCode, 0);
    // The office's own index must outlive both the add and the drop.
    plainExec(db, "create index office_own on workdialy(work_date)");
    const QString indexes = "select name from sqlite_master where type='index' and name not like "
                            "'sqlite_autoindex%' order by name";
    // The whole schema table, row order included, is compared after the drop, so a leftover table
    // such as statistics would show.
    const QString schema = "select type, name, tbl_name, rootpage, sql from sqlite_master order by rowid";
    const QStringList schemaBefore = plainQuery(db, schema);
    ASSERT_EQ(run({"index", db}).exitCode, 0);
    const QStringList with = plainQuery(db, indexes);
    EXPECT_TRUE(with.contains("office_own"));
    EXPECT_TRUE(with.contains("daylo_workdialy_user_date"));
    // Every index besides the office's must carry the daylo_ prefix, which is how the drop tells
    // the program's own apart.
    for (const QString& name : with)
        EXPECT_TRUE(name == "office_own" || name.startsWith("daylo_")) << name.toStdString();
    ASSERT_EQ(run({"index", db}).exitCode, 0);  // a second time changes nothing
    EXPECT_EQ(plainQuery(db, indexes), with);
    ASSERT_EQ(run({"index", "--drop", db}).exitCode, 0);
    EXPECT_EQ(plainQuery(db, indexes), QStringList({"office_own"}));
    EXPECT_EQ(plainQuery(db, schema), schemaBefore);  // no statistics table left behind either
    // Index on a missing file fails with 1 and must not create the file.
    EXPECT_EQ(run({"index", path("missing.db3")}).exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(path("missing.db3")));
    EXPECT_EQ(run({"index", "--drop"}).exitCode, 2);
}

class DemoData : public daylo::test::FreshDatabase {};

TEST_F(DemoData, HoldsTheNationalHolidaysOfItsYear)
{
    plainExec(dbPath_, "delete from holiday");
    // The holiday table is emptied first, so only the rows addDemoData adds for the year of the
    // given date remain.
    addDemoData(db_, QDate(2026, 5, 7));
    // Japan's national holidays of 2026 as the cabinet office lists them.
    EXPECT_EQ(plainQuery(dbPath_, "select holiday_date || ' ' || holiday_notes from holiday order by holiday_date"),
              QStringList({"2026/01/01 元日", "2026/01/12 成人の日", "2026/02/11 建国記念の日",
                           "2026/02/23 天皇誕生日", "2026/03/20 春分の日", "2026/04/29 昭和の日",
                           "2026/05/03 憲法記念日", "2026/05/04 みどりの日", "2026/05/05 こどもの日",
                           "2026/05/06 振替休日", "2026/07/20 海の日", "2026/08/11 山の日",
                           "2026/09/21 敬老の日", "2026/09/22 国民の休日", "2026/09/23 秋分の日",
                           "2026/10/12 スポーツの日", "2026/11/03 文化の日", "2026/11/23 勤労感謝の日"}));
}

// A tablet's data folder holding entries kept for the shared file at `shared`.
class ToolOutbox : public DayloDbTool {
protected:
    // Makes the shared file and records its identity for the stores to bind to. Worker 003's rows
    // are deleted so stored() starts empty.
    void SetUp() override
    {
        DayloDbTool::SetUp();
        shared = path("site.db3");
        Database maker;
        maker.open(shared);
        identity = ensureFileIdentity(maker);
        maker.close();
        plainExec(shared, "delete from workdialy where user_id='003'");
    }
    // Each entry gets the next hour: with two contents, the first runs 8:00:00 to 9:00:00 and the
    // second 9:00:00 to 10:00:00, as hour is bumped between start and end.
    void keep(const QString& folder, const QStringList& contents)
    {
        QDir().mkpath(folder);
        LocalStore store(LocalStore::pathIn(folder));
        store.belongTo(shared, identity);
        int hour = 8;
        for (const QString& content : contents) {
            ReportRow row;
            row.user = "003", row.date = "2026/12/01", row.job = "J", row.workKind = "K", row.workContent = content;
            row.start = QString::number(hour) + ":00:00", row.end = QString::number(++hour) + ":00:00";
            store.queueInsert(row, false);
        }
    }
    // Sorted by content, so comparisons do not depend on the order in which entries were sent.
    QStringList stored() { return plainQuery(shared, "select wdata3 from workdialy where user_id='003' order by wdata3"); }
    QString shared, identity;
};

// `list` reads a store on a disk it may not write (a read-only mount: root writes through
// file modes), and `send` from there fails with what is left, losing nothing.
TEST_F(ToolOutbox, AStoreOnAReadOnlyDiskIsListedAndKept)
{
    keep(path("data"), {"a", "b"});
    // Sets up a read-only view of the data folder at "ro"; the test is skipped when no such view
    // can be made here.
    const daylo::test::ReadOnlyView view(path("data"), path("ro"));
    if (!view.failure().isEmpty())
        GTEST_SKIP() << view.failure().toStdString();
    const Result listed = run({"outbox", "list", "--data-folder", path("ro")});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.contains("insert 003 2026/12/01 8:00:00 9:00:00 J K a")) << listed.out.toStdString();
    EXPECT_TRUE(listed.out.contains("2 unsent")) << listed.out.toStdString();
    const Result sent = run({"outbox", "send", "--data-folder", path("ro")});
    EXPECT_EQ(sent.exitCode, 1);
    EXPECT_EQ(stored(), QStringList());
    // The writable original still holds both inserts after the failed send.
    EXPECT_EQ(run({"outbox", "list", "--data-folder", path("data")}).out.count(" insert "), 2);
}

// Entries wait for the file they were entered against: another file at its path gets none,
// and both commands say so, naming the file they wait for.
TEST_F(ToolOutbox, EntriesWaitForTheirOwnFile)
{
    keep(path("data"), {"a"});
    // Moves the real file aside and opens a new one at its path. The new file has no identity, so
    // the waiting entry must not go into it.
    QFile::rename(shared, path("theirs.db3"));
    Database other;
    other.open(shared);
    other.close();
    plainExec(shared, "delete from workdialy where user_id='003'");
    const Result listed = run({"outbox", "list", "--data-folder", path("data")});
    EXPECT_TRUE(listed.out.contains("another file (without an identity): they wait for their own file (" + identity))
        << listed.out.toStdString();
    const Result sent = run({"outbox", "send", "--data-folder", path("data")});
    EXPECT_EQ(sent.exitCode, 1);
    EXPECT_TRUE(sent.out.contains("1 still unsent for " + shared)) << sent.out.toStdString();
    EXPECT_EQ(stored(), QStringList());
    QFile::remove(shared);
    // With the file they were entered against back in place, the same send succeeds and the entry
    // arrives.
    QFile::rename(path("theirs.db3"), shared);
    EXPECT_EQ(run({"outbox", "send", "--data-folder", path("data")}).exitCode, 0);
    EXPECT_EQ(stored(), QStringList({"a"}));
}

// A store put aside as damaged: what can be read is listed, then taken into the tablet's
// outbox after what waits there and sent, once.
TEST_F(ToolOutbox, AStorePutAsideIsTakenInOnce)
{
    keep(path("aside"), {"a", "b"});
    keep(path("data"), {"c"});
    const QString aside = path("aside/put-aside.db3");
    // The store file is renamed away from where its folder's store is looked for, so it is reached
    // only through --from.
    ASSERT_TRUE(QFile::rename(LocalStore::pathIn(path("aside")), aside));
    const Result listed = run({"outbox", "list", "--from", aside});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_TRUE(listed.out.contains("2 unsent in " + aside)) << listed.out.toStdString();
    const Result sent = run({"outbox", "send", "--data-folder", path("data"), "--from", aside});
    EXPECT_EQ(sent.exitCode, 0) << sent.out.toStdString() << sent.err.toStdString();
    EXPECT_EQ(stored(), QStringList({"a", "b", "c"}));
    // In the order kept: the tablet's own first, then those taken in.
    EXPECT_EQ(plainQuery(shared, "select wdata3 from workdialy where user_id='003' order by dialy_id"),
              QStringList({"c", "a", "b"}));
    // Sending again with the same put-aside store fails with 1 and stores nothing twice.
    const Result again = run({"outbox", "send", "--data-folder", path("data"), "--from", aside});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(stored(), QStringList({"a", "b", "c"}));
}

}  // namespace
