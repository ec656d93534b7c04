#include "store/indexes.h"

#include "store/database.h"
#include "core/textfields.h"

namespace daylo {

QStringList programIndexStatements()
{
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS daylo_workdialy_user_date ON workdialy(user_id, work_date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS daylo_workdialy_kind_content ON workdialy(wdata2, wdata3)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS daylo_workdialy_user_kind ON workdialy(user_id, wdata2, wdata3)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS daylo_workdialy_content ON workdialy(wdata3)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS daylo_order_item_order_kind ON order_item(order_id, item_kind)"),
    };
}

QStringList programIndexNames()
{
    return {QStringLiteral("daylo_workdialy_user_date"), QStringLiteral("daylo_workdialy_kind_content"),
            QStringLiteral("daylo_workdialy_user_kind"), QStringLiteral("daylo_workdialy_content"),
            QStringLiteral("daylo_order_item_order_kind")};
}

namespace {

// The statistics tables ANALYZE makes when they are missing (sqlite_stat4 only in some builds
// of the engine).
const QStringList& statisticsTables()
{
    static const QStringList tables = {QStringLiteral("sqlite_stat1"), QStringLiteral("sqlite_stat4")};
    return tables;
}

// A row of sqlite_stat1 that says the program made the statistics table named in idx. It names
// no table, so the engine passes over it. An ANALYZE of the whole file by the office program
// clears it: the table is the office's from then on.
const char16_t* const kMadeByProgram = u"daylo_created";

bool hasTable(Database& db, const QString& name)
{
    return !db.queryFirstRow(QStringLiteral("select 1 from sqlite_master where type='table' and name=?;"), 0, {name})
                .isEmpty();
}

QStringList missingStatisticsTables(Database& db)
{
    QStringList missing;
    for (const QString& table : statisticsTables()) {
        if (!hasTable(db, table))
            missing.append(table);
    }
    return missing;
}

qint64 rowCount(Database& db, const QString& table)
{
    return fieldOf(db.queryFirstRow(QStringLiteral("select count(*) from \"%1\";").arg(table), 0), 1).toLongLong();
}

// Removes the program's marks and drops each statistics table it made that is empty now.
void dropStatisticsTablesMadeByProgram(Database& db)
{
    if (!hasTable(db, QStringLiteral("sqlite_stat1")))
        return;
    const QString marker = QString::fromUtf16(kMadeByProgram);
    QStringList made;
    for (const QString& table : statisticsTables()) {
        if (!db.queryFirstRow(QStringLiteral("select 1 from sqlite_stat1 where tbl=? and idx=?;"), 0, {marker, table})
                 .isEmpty())
            made.append(table);
    }
    db.exec(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl=?"), {marker});
    // Rows of the office's own (an ANALYZE of its own since) keep a table.
    for (const QString& table : made) {
        if (hasTable(db, table) && rowCount(db, table) == 0)
            db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(table));
    }
}

}  // namespace

IndexState indexState(Database& db)
{
    IndexState state;
    state.total = int(programIndexNames().size());
    state.reportRows = fieldOf(db.queryFirstRow(QStringLiteral("select count(*) from workdialy;"), 0), 1).toLongLong();
    for (const QString& name : programIndexNames()) {
        if (!db.queryFirstRow(QStringLiteral("select 1 from sqlite_master where type='index' and name=?;"), 0, {name})
                 .isEmpty())
            ++state.present;
    }
    return state;
}

void createProgramIndexes(Database& db, const std::function<void(int, int)>& progress)
{
    const QStringList statements = programIndexStatements();
    const QStringList names = programIndexNames();
    const int total = int(statements.size());
    for (int i = 0; i < total; ++i) {
        if (progress)
            progress(i, total);
        db.inWriteTransaction([&] {
            const QStringList missing = missingStatisticsTables(db);
            db.exec(statements[i]);
            // Statistics of this index only, never the office's: the engine then skips over
            // repeated values when it lists the distinct work kinds and contents.
            db.exec(QStringLiteral("ANALYZE \"%1\"").arg(names[i]));
            // A statistics table made just now is the program's, to go with its indexes.
            for (const QString& table : missing) {
                if (hasTable(db, table)) {
                    db.exec(QStringLiteral("INSERT INTO sqlite_stat1(tbl, idx, stat) VALUES(?, ?, NULL)"),
                            {QString::fromUtf16(kMadeByProgram), table});
                }
            }
        });
    }
    if (progress)
        progress(total, total);
}

void dropProgramIndexes(Database& db)
{
    db.inWriteTransaction([&] {
        // Dropping an index drops its statistics rows with it.
        for (const QString& name : programIndexNames())
            db.exec(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(name));
        dropStatisticsTablesMadeByProgram(db);
    });
}

}  // namespace daylo
