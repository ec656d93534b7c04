/*
 * Tests the Database wrapper against a fresh database: how query results turn into ";"-terminated
 * text, how key columns stay apart, how nextId gets its number, how values are bound, how errors
 * and reopening behave, and how program indexes are made when a lock interrupts. Each test works
 * through db_. The plainQuery and plainExec calls open dbPath_ on their own connection, so they
 * act like another program on the same file. That is how the tests show that no read is left open
 * and that changes made elsewhere are seen.
 */
#include "store/database.h"
#include "store/indexes.h"
#include "testutil.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <limits>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::plainQuery;

namespace {

// The fixture adds a table t whose columns have no declared type, so each test can store integers,
// reals, texts and blobs as they are.
class DataModule : public daylo::test::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        db_.exec("create table t(a, b, c)");
    }
};

TEST_F(DataModule, QueryFieldListRendersTheFirstRow)
{
    db_.exec("insert into t values(?,?,?)", {QStringLiteral("a"), QVariant(), QStringLiteral("c")});
    db_.exec("insert into t values('second', 2, 3)");
    const QString sql = QStringLiteral("select a, b, c from t order by rowid");
    // With -1 every column is rendered and each is followed by ";", so the NULL in b gives an
    // empty value: "a;" + ";" + "c;" is "a;;c;". Only the first row counts; "second" never
    // appears.
    EXPECT_EQ(db_.queryFirstRow(sql, -1), "a;;c;");
    EXPECT_EQ(db_.queryFirstRow(sql, 0), "a;");
    EXPECT_EQ(db_.queryFirstRow(sql, 1), ";");  // NULL: an empty value and its ";"
    EXPECT_EQ(db_.queryFirstRow(sql, 2), "c;");
    // A column past the last (3) or below -1 (-2) gives an empty text, not an error; a query with
    // no row does the same.
    EXPECT_EQ(db_.queryFirstRow(sql, 3), "");
    EXPECT_EQ(db_.queryFirstRow(sql, -2), "");
    EXPECT_EQ(db_.queryFirstRow("select a from t where a=?", 0, {QStringLiteral("none")}), "");
}

TEST_F(DataModule, ValuesAreRenderedAsPlainText)
{
    db_.exec("insert into t values(?,?,?)", {15000, 1234.5, QStringLiteral("0012")});
    db_.exec("insert into t values(?,?,?)", {-7, 2.0, QStringLiteral("語;\r\n")});
    const QueryResult first = db_.query("select a, b, c from t order by rowid");
    // The integer 15000 has no decimals, 2.0 becomes "2", and "0012" keeps its zeros because it
    // was bound as text.
    EXPECT_EQ(first.recordRows(), QStringList({"15000;1234.5;0012;", "-7;2;語;\r\n;"}));
    // The separate column values keep a ";" inside a value where it belongs.
    EXPECT_EQ(first.values(1), QStringList({"-7", "2", "語;\r\n"}));
    // NULL and empty texts are empty values; a blob reads as the file's UTF-16 text.
    db_.exec("insert into t values(NULL,'',x'41004200')");
    const QueryResult kept = db_.query("select a, b, c from t order by rowid");
    EXPECT_EQ(kept.recordRows().at(2), ";;AB;");
    // Each result is the caller's: a later query leaves it as it was.
    db_.query("select 1");
    EXPECT_EQ(first.size(), 2);
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept.value(1, 2), QStringLiteral("語;\r\n"));
    EXPECT_EQ(kept.value(2, 0), "");
    EXPECT_EQ(kept.value(2, 2), "AB");
    // A row or column out of range reads as an empty text, like NULL, so a missing cell can't be
    // told from an empty one by its value.
    EXPECT_EQ(kept.value(3, 0), "");
    EXPECT_EQ(kept.value(0, 3), "");
}

TEST_F(DataModule, KeyColumnsStayOutOfTheRecordRowsWithTheirStorageClass)
{
    db_.exec("insert into t values(1,2,3)");
    EXPECT_EQ(db_.query("select * from t").size(), 1);
    EXPECT_TRUE(db_.query("select * from t where a=?", {99}).isEmpty());
    db_.exec("insert into t values(4,'x',x'FF00')");
    // The third argument 2 keeps the last two columns (c and rowid) out of the record rows; they
    // are read as keys with their storage class, so columnCount() is 2.
    const QueryResult keyed = db_.query("select a, b, c, rowid from t order by rowid", {}, 2);
    EXPECT_EQ(keyed.columnCount(), 2);
    EXPECT_EQ(keyed.recordRows(), QStringList({"1;2;", "4;x;"}));
    EXPECT_EQ(keyed.key(1, 0), QVariant(QByteArray("\xFF\x00", 2)));  // a blob stays a blob
    EXPECT_EQ(keyed.key(1, 1), QVariant(qlonglong(2)));
    // Past the last row or past the last key column, key() gives an invalid QVariant.
    EXPECT_FALSE(keyed.key(2, 0).isValid());
    EXPECT_FALSE(keyed.key(0, 2).isValid());
}

TEST_F(DataModule, NextIdIsMaxPlusOneOrZero)
{
    db_.exec("delete from workdialy");
    // With no rows the result is 0, not 1; after ids 0 to 4 it is 5, the maximum plus one.
    EXPECT_EQ(db_.nextId("dialy_id", "workdialy"), 0);
    for (int id = 0; id < 5; ++id)
        db_.exec("insert into workdialy(dialy_id) values(?)", {id});
    EXPECT_EQ(db_.nextId("dialy_id", "workdialy"), 5);
    db_.exec("insert into t(a) values('text')");
    // When the column's maximum is not an integer, the result is 0.
    EXPECT_EQ(db_.nextId("a", "t"), 0);  // a value that is not an integer
    // A column name carrying a second statement throws DbError, and the table still holds its row,
    // so the drop never ran.
    EXPECT_THROW(db_.nextId("a); drop table t; --", "t"), DbError);
    EXPECT_EQ(plainQuery(dbPath_, "select count(*) from t"), QStringList({"1"}));
}

TEST_F(DataModule, NoNextIdAfterTheLargestNumber)
{
    db_.exec("insert into workdialy(dialy_id) values(9223372036854775806)");
    // 9223372036854775806 + 1 is the largest qint64 and is still given; once that value is stored,
    // the next call throws AppError with the message below instead of wrapping.
    EXPECT_EQ(db_.nextId("dialy_id", "workdialy"), std::numeric_limits<qint64>::max());
    db_.exec("insert into workdialy(dialy_id) values(9223372036854775807)");
    try {
        db_.nextId("dialy_id", "workdialy");
        ADD_FAILURE() << "wrapped past the largest id";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), "番号の上限に達しました。管理者に連絡してください。");
    }
}

TEST_F(DataModule, BoundValuesAreStoredAsTyped)
{
    const QString nasty = QStringLiteral("x'); drop table t; -- \"; 🙂\r\n\t\x01");
    db_.exec("insert into t values(?,?,?)", {nasty, nasty, nasty});
    // A bound value comes back unchanged whatever quotes, semicolons, control characters or emoji
    // it holds; queryFirstRow adds its ";" after it.
    EXPECT_EQ(db_.queryFirstRow("select a from t where b=?", 0, {nasty}), nasty + u';');
    EXPECT_EQ(plainQuery(dbPath_, "select count(*) from t"), QStringList({"1"}));
}

TEST_F(DataModule, ExecSqlReportsChangedRowsAndRefusesTwoStatements)
{
    db_.exec("insert into t values(1,2,3)");
    db_.exec("insert into t values(1,2,3)");
    // exec returns the number of changed rows: both identical rows are deleted, so 2.
    EXPECT_EQ(db_.exec("delete from t where a=?", {1}), 2);
    // Two statements in one text are refused before either runs; the empty table below shows the
    // insert left nothing.
    EXPECT_THROW(db_.exec("insert into t values(1,2,3); delete from t"), DbError);
    EXPECT_TRUE(plainQuery(dbPath_, "select * from t").isEmpty());
    // Fewer values than placeholders also throws.
    EXPECT_THROW(db_.exec("insert into t values(?,?,?)", {1}), DbError);  // too few values
}

TEST_F(DataModule, EngineErrorsCarryCodeAndMessage)
{
    try {
        db_.query("select * from no_such_table");
        FAIL();
    } catch (const DbError& e) {
        // code() is the engine's result code and engineMessage() its text, which what() contains
        // as well.
        EXPECT_EQ(e.code(), SQLITE_ERROR);
        EXPECT_EQ(e.engineMessage(), "no such table: no_such_table");
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("no such table"));
    }
}

TEST_F(DataModule, ConnectionReopensOnDemandWithTheProgramsSettings)
{
    db_.close();
    EXPECT_FALSE(db_.isOpen());
    // A query on a closed Database opens the file again and applies the settings checked below.
    db_.query("select 1");
    EXPECT_TRUE(db_.isOpen());
    EXPECT_EQ(db_.queryFirstRow("pragma synchronous", 0), "3;");  // EXTRA
    EXPECT_EQ(db_.queryFirstRow("pragma journal_mode", 0), "delete;");
    EXPECT_EQ(db_.queryFirstRow("pragma foreign_keys", 0), "1;");
    EXPECT_EQ(db_.queryFirstRow("pragma temp_store", 0), "1;");  // FILE
    EXPECT_EQ(db_.queryFirstRow("pragma cache_size", 0), "10000;");
    EXPECT_EQ(db_.queryFirstRow("pragma locking_mode", 0), "normal;");
}

TEST_F(DataModule, AVanishedFileIsAnErrorNotANewEmptyDatabase)
{
    db_.close();
    ASSERT_TRUE(QFile::remove(dbPath_));
    // Reopening never creates the file: a query on the removed path throws, and the path stays
    // absent.
    EXPECT_THROW(db_.query("select 1"), DbError);
    EXPECT_FALSE(QFileInfo::exists(dbPath_));
}

TEST_F(DataModule, BusyHookBracketsEveryCall)
{
    QStringList calls;
    db_.setBusyHook([&](bool on) { calls.append(on ? "on" : "off"); });
    db_.query("select 1");
    EXPECT_THROW(db_.exec("bad sql"), DbError);
    // The hook gets true before and false after each call, also when the call throws, so two calls
    // give on, off, on, off.
    EXPECT_EQ(calls, QStringList({"on", "off", "on", "off"}));
}

TEST_F(DataModule, NoReadStaysOpenAfterAQuery)
{
    db_.exec("insert into t values(1,2,3)");
    // Each text twice: the second call runs a statement kept from the first.
    for (int i = 0; i < 2; ++i) {
        // If a read were left open, the exclusive transaction below would fail and the count would
        // not reach 3: one row from exec plus two from plainExec.
        db_.queryFirstRow("select * from t", -1);
        db_.query("select * from t where a>?", {0});
        // Another program can commit at once: no shared lock is left behind.
        plainExec(dbPath_, "begin exclusive; insert into t values(4,5,6); commit;");
    }
    EXPECT_EQ(plainQuery(dbPath_, "select count(*) from t"), QStringList({"3"}));
}

TEST_F(DataModule, KeptStatementsTakeNewValuesAndTheOfficeProgramsChanges)
{
    db_.exec("insert into t values(1,2,3)");
    db_.exec("insert into t values(4,5,6)");
    const QString byA = QStringLiteral("select b from t where a=?");
    EXPECT_EQ(db_.queryFirstRow(byA, 0, {1}), "2;");
    EXPECT_EQ(db_.queryFirstRow(byA, 0, {4}), "5;");
    EXPECT_EQ(db_.queryFirstRow(byA, 0, {9}), "");
    // A missing value throws, yet the kept statement still takes new values on the next call.
    EXPECT_THROW(db_.queryFirstRow(byA, 0, {}), DbError);  // refused; the next call is not spoiled
    EXPECT_EQ(db_.queryFirstRow(byA, 0, {1}), "2;");
    // The office program changes the table; the same text sees the new shape.
    EXPECT_EQ(db_.query("select * from t order by a").recordRows().first(), "1;2;3;");
    plainExec(dbPath_, "alter table t add column d; update t set d='x';");
    // After the alter table, the same select text returns column d, so a kept statement follows
    // the new shape of the table.
    EXPECT_EQ(db_.query("select * from t order by a").recordRows().first(), "1;2;3;x;");
    // Closing lets the file go; the next call opens it again.
    db_.close();
    EXPECT_FALSE(db_.isOpen());
    EXPECT_EQ(db_.queryFirstRow(byA, 0, {4}), "5;");
}

}  // namespace

namespace {

TEST_F(DataModule, EachIndexIsAllOrNothingWhenALockCutsTheWorkShort)
{
    // A 20 ms busy timeout makes the program give up soon while the office holds the write lock.
    sqlite3_busy_timeout(db_.handle(), 20);
    sqlite3* office = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath_.toUtf8().constData(), &office), SQLITE_OK);
    // The office takes the lock while the third index is about to be made.
    EXPECT_THROW(createProgramIndexes(db_,
                                      [&](int done, int) {
                                          // The callback gets the count of indexes done; at 2 the
                                          // office begins an immediate transaction, so the third
                                          // index can't get the lock and the call throws DbError.
                                          if (done == 2)
                                              sqlite3_exec(office, "begin immediate", nullptr, nullptr, nullptr);
                                      }),
                 DbError);
    sqlite3_exec(office, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(office);
    const QStringList names = programIndexNames();
    for (int i = 0; i < names.size(); ++i) {
        const bool there = !plainQuery(dbPath_, "select 1 from sqlite_master where name='" + names[i] + "'").isEmpty();
        // Only the first two indexes exist: the third left nothing half made, and the file still
        // passes the integrity check.
        EXPECT_EQ(there, i < 2) << names[i].toStdString();
    }
    EXPECT_EQ(plainQuery(dbPath_, "pragma integrity_check"), QStringList({"ok"}));
    // Done again, it makes the rest.
    sqlite3_busy_timeout(db_.handle(), 5000);
    // With the lock gone and a longer timeout, a second run makes the remaining indexes, so
    // indexState counts them all as present.
    createProgramIndexes(db_);
    EXPECT_EQ(indexState(db_).present, int(names.size()));
}

}  // namespace
