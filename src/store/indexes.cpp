#include "indexes.h"

#include "database.h"
#include "textfields.h"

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
            db.exec(statements[i]);
            // Statistics of this index only: the engine then skips over repeated values when
            // it lists the distinct work kinds and contents.
            db.exec(QStringLiteral("ANALYZE \"%1\"").arg(names[i]));
        });
    }
    if (progress)
        progress(total, total);
}

void dropProgramIndexes(Database& db)
{
    for (const QString& name : programIndexNames())
        db.exec(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(name));
}

}  // namespace daylo
