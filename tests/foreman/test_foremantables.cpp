// The program's own objects in the shared file: made at the first write and never by a read,
// the office's tables untouched, and every one readable by the office's older engine.

#include "foremanfixture.h"
#include "foreman/approval.h"
#include "foreman/crewentry.h"
#include "foreman/foremantables.h"
#include "foreman/missinggrid.h"
#include "foreman/officelists.h"
#include "foreman/roles.h"

#include <QRegularExpression>

using namespace daylo;

namespace {

class ForemanTables : public test::ForemanFile {
protected:
    // The backslash escapes the underscore, which LIKE would otherwise match as any one character,
    // so only names that begin with the literal prefix "daylo_" are counted.
    QStringList programObjects() { return rows("select name from sqlite_master where name like 'daylo\\_%' escape '\\' order by name"); }
    // An object is kept only if neither its name nor its table carries the prefix, so the
    // program's index daylo_workdialy_user_date on the office table workdialy is left out. Any
    // change to an office object's SQL text gives a different string here.
    QStringList officeObjects() { return rows("select type||name||tbl_name||coalesce(sql,'') from sqlite_master where name not like 'daylo\\_%' escape '\\' and tbl_name not like 'daylo\\_%' escape '\\' order by name"); }
};

// What the office's engine of the 3.7 line cannot read in one object of sqlite_master, or
// nothing. `partial` and `expression` come from the index pragmas.
QString unreadableByOldEngine(const QString& type, const QString& tableName, const QString& sql, bool partial,
                              bool expression)
{
    // Each pattern is matched case-insensitively against the whole CREATE text, because
    // sqlite_master keeps the SQL as it was written.
    const auto has = [&](const char* pattern) {
        return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption)
            .match(sql)
            .hasMatch();
    };
    if (type == u"table") {
        // The first alternative catches a table option right after the closing parenthesis. The
        // other two catch an option inside a comma-separated list of options, as in ") STRICT,
        // WITHOUT ROWID".
        if (has("\\)\\s*(WITHOUT\\s+ROWID|STRICT)\\b|\\bWITHOUT\\s+ROWID\\s*(,|$)|,\\s*STRICT\\s*$"))
            return QStringLiteral("WITHOUT ROWID or STRICT");
        // The bare "AS (" form catches a generated column written without GENERATED ALWAYS, as in
        // "b integer as (a+1)".
        if (has("\\bGENERATED\\s+ALWAYS\\b|\\bAS\\s*\\("))
            return QStringLiteral("generated column");
    }
    if (type == u"index") {
        if (partial || has("\\)\\s*WHERE\\b"))
            return QStringLiteral("partial index");
        // The caller sets this when index_info reports a column number of -2, which is how SQLite
        // marks an expression in an index.
        if (expression)
            return QStringLiteral("expression index");
    }
    // OVER followed by a parenthesis or a window name, or a named WINDOW clause, marks a window
    // function in the view.
    if (type == u"view" && has("\\bOVER\\s*(\\(|\\w)|\\bWINDOW\\s+\\w+\\s+AS\\b"))
        return QStringLiteral("window function");
    // A trigger is judged by the table it is on, not by its own name, so a trigger on a daylo_
    // table passes.
    if (type == u"trigger" && !tableName.startsWith(u"daylo_"))
        return QStringLiteral("trigger on an office table");
    // An empty answer means the object is readable; the caller keeps only the non-empty answers.
    return QString();
}

// Every object of the file the old engine could not read: "name: why".
QStringList unreadableObjects(const QString& dbPath)
{
    QStringList found;
    // Every trigger is taken whatever its name, so an office trigger on an office table is
    // reported too. Rows come back joined by "|" and are split below, so any pipe inside the SQL
    // is turned into a space first to keep the four fields apart.
    for (const QString& row : test::plainQuery(
             dbPath, QStringLiteral("select type, name, tbl_name, replace(coalesce(sql,''),'|',' ') from sqlite_master "
                                    "where name like 'daylo\\_%' escape '\\' or type='trigger'"))) {
        // The fields are, in order: type, name, tbl_name and sql.
        const QStringList f = row.split(u'|');
        bool partial = false, expression = false;
        if (f[0] == u"index") {
            // index_list is asked for the index's table, which may be an office table. Only the
            // row for this index's own name sets the partial flag.
            for (const QString& index : test::plainQuery(dbPath, QStringLiteral("pragma index_list(\"%1\")").arg(f[2]))) {
                const QStringList i = index.split(u'|');  // seq, name, unique, origin, partial
                if (i.value(1) == f[1])
                    partial = i.value(4) == u"1";
            }
            // If any column of the index is reported as -2, the index counts as an expression
            // index; once set, the flag stays set.
            for (const QString& column : test::plainQuery(dbPath, QStringLiteral("pragma index_info(\"%1\")").arg(f[1])))
                expression = expression || column.split(u'|').value(1) == u"-2";
        }
        const QString why = unreadableByOldEngine(f[0], f[2], f[3], partial, expression);
        if (!why.isEmpty())
            found << f[1] + QStringLiteral(": ") + why;
    }
    return found;
}

// Everything the program can make: a foreman, a crew, an approval with a reopening, a crew's
// batch.
void makeEverything(Database& db)
{
    // setForeman answers only when it fails, so an empty answer means the foreman was stored.
    ASSERT_FALSE(setForeman(db, {QStringLiteral("010"), ForemanScope::department(1)}, QStringLiteral("2468"),
                            QStringLiteral("000")));
    setCrewMembers(db, addCrew(db, QStringLiteral("A班")), {QStringLiteral("001"), QStringLiteral("002")});
    const WorkerDay day{QStringLiteral("001"), QStringLiteral("2015/05/07")};
    // The day is approved and then reopened with a reason, so both the approval and its reopening
    // leave rows behind.
    ASSERT_TRUE(approveDays(db, {readDay(db, day)}, QStringLiteral("010"), QStringLiteral("tab1")).stored);
    ASSERT_FALSE(reopenDay(db, day, QStringLiteral("010"), QStringLiteral("tab1"), QStringLiteral("時間違い")));
    CrewBatch batch{QStringLiteral("b1"), QStringLiteral("010"), QStringLiteral("tab1"), false, {}};
    batch.rows.append(ReportRow{QStringLiteral("002"), day.date, QStringLiteral("8:00:00"), QStringLiteral("9:00:00"),
                                QStringLiteral("J1"), QStringLiteral("施工"), QStringLiteral("養生"), QString(), {}});
    ASSERT_EQ(storeCrewBatch(db, batch).outcome, CrewStored::Outcome::Stored);
}

TEST_F(ForemanTables, ReadsMakeNothingAndTheFirstWriteMakesEverythingBesideTheOfficesTables)
{
    // One office row for worker 001 on that date gives the reads something to find: readDay
    // returns one row text, and the missing grid returns one row.
    officeRow("001", "2015/05/07", "8:00:00", "12:00:00");
    // This is the office's schema before any program call; it is compared again after the writes.
    const QStringList office = officeObjects();
    const WorkerDay day{QStringLiteral("001"), QStringLiteral("2015/05/07")};
    // Every read the foreman's pages and the office's commands make.
    EXPECT_EQ(readDay(db_, day).rowTexts.size(), 1);
    EXPECT_FALSE(approvalOfUnlocked(db_, day));
    EXPECT_EQ(approvalState(db_, day).state, ApprovalState::None);
    EXPECT_FALSE(foremanOf(db_, QStringLiteral("010")));
    EXPECT_TRUE(foremen(db_).isEmpty());
    EXPECT_TRUE(crews(db_).isEmpty());
    EXPECT_TRUE(workersOf(db_, ForemanScope::crew(1)).isEmpty());
    EXPECT_TRUE(crewEntryOrigins(db_, day).isEmpty());
    EXPECT_TRUE(readApprovalEvents(db_, QDate(2015, 5, 1)).isEmpty());
    EXPECT_EQ(readMissingGrid(db_, {QStringLiteral("001")}, QDate(2015, 5, 7), false).rows.size(), 1);
    // Undoing an unknown batch undoes nothing, and must not create the batch table in order to
    // find that out.
    EXPECT_EQ(undoCrewBatch(db_, QStringLiteral("none")), 0);
    PinLockout lockout;
    // Even a PIN check for a worker who is no foreman is a read, and must leave the file without
    // any program object.
    EXPECT_EQ(checkForemanPin(db_, lockout, QStringLiteral("010"), QStringLiteral("1234")).result,
              PinAnswer::Result::NotForeman);
    EXPECT_EQ(programObjects(), QStringList());

    makeEverything(db_);
    // The list is sorted because programObjects orders its names.
    QStringList expected = foremanObjectNames();
    expected.sort();
    EXPECT_EQ(programObjects(), expected);
    // The office's objects exactly as they were, but the one index offered with the others.
    QStringList officeNow = officeObjects();
    EXPECT_EQ(officeNow, office);
    // This index is the one program object on an office table. officeObjects leaves it out by its
    // name, so its table is checked here directly.
    EXPECT_EQ(rows("select tbl_name from sqlite_master where name='daylo_workdialy_user_date'"),
              QStringList({"workdialy"}));
}

TEST_F(ForemanTables, EveryObjectIsReadableByTheOfficesOldEngine)
{
    makeEverything(db_);
    EXPECT_EQ(unreadableObjects(dbPath_), QStringList());
    // This keeps the empty list above from passing on a file where nothing was made.
    EXPECT_GE(programObjects().size(), foremanObjectNames().size());
}

TEST_F(ForemanTables, TheCheckFindsEachKindTheOldEngineCannotRead)
{
    // The check itself, on objects the program must never make.
    struct Case {
        const char* sql;
        const char* name;
        const char* why;
    } cases[] = {
        {"create table daylo_x1(a integer primary key, b) without rowid", "daylo_x1", "WITHOUT ROWID or STRICT"},
        {"create table daylo_x2(a integer, b text) strict", "daylo_x2", "WITHOUT ROWID or STRICT"},
        {"create table daylo_x3(a integer, b integer generated always as (a*2) virtual)", "daylo_x3", "generated column"},
        {"create table daylo_x4(a integer, b integer as (a+1))", "daylo_x4", "generated column"},
        {"create index daylo_x5 on workdialy(user_id) where daykind<10", "daylo_x5", "partial index"},
        {"create index daylo_x6 on workdialy(substr(work_date,1,7))", "daylo_x6", "expression index"},
        {"create view daylo_x7 as select user_id, row_number() over (order by dialy_id) from workdialy", "daylo_x7",
         "window function"},
        {"create trigger daylo_x8 after insert on workdialy begin select 1; end", "daylo_x8",
         "trigger on an office table"},
    };
    // Each case is created, must be the only finding, and is dropped before the next case, so
    // findings never pile up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        test::plainExec(dbPath_, QString::fromUtf8(c.sql));
        EXPECT_EQ(unreadableObjects(dbPath_), QStringList({QString::fromUtf8(c.name) + ": " + c.why}));
        // The second word of the CREATE text is the object's type, so "create table daylo_x1 ..."
        // is dropped by "drop table daylo_x1".
        const QString type = QString::fromUtf8(c.sql).section(u' ', 1, 1);
        test::plainExec(dbPath_, QStringLiteral("drop %1 %2").arg(type, QString::fromUtf8(c.name)));
    }
}

}  // namespace
