#include "entryhistory.h"

#include "daysummary.h"
#include "database.h"
#include "textfields.h"

#include <QSet>

namespace daylo {

namespace {

// Start texts compare as times of day: "13:00:00" is later than "9:30:00".
int startKey(const QString& start)
{
    return minutesOfTime(start).value_or(-1);
}

// The row of the last query (its column 0 the start text) with the latest start; on a tie
// the later row. -1 for no rows.
int latestStartRow(Database& db)
{
    int best = -1, bestKey = -2;
    for (int r = 0; r < int(db.resultRows().size()); ++r) {
        const int key = startKey(db.resultValue(r, 0));
        if (key >= bestKey) {
            best = r;
            bestKey = key;
        }
    }
    return best;
}

QString quotedName(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace

std::optional<WorkChoice> lastWorkOf(Database& db, const QString& user)
{
    // The latest date first; its rows are few, so the latest start is found here.
    const QString date = db.queryFirstRow(
        QStringLiteral("select max(work_date) from workdialy where user_id=? and daykind<10;"), 0, {user});
    const QString lastDate = fieldOf(date, 1);
    if (lastDate.isEmpty())
        return std::nullopt;
    db.queryRows(QStringLiteral("select starttime, wdata1, wdata2, wdata3 from workdialy where user_id=? "
                                "and work_date=? and daykind<10 order by dialy_id;"),
                 {user, lastDate});
    const int best = latestStartRow(db);
    if (best < 0)
        return std::nullopt;
    return WorkChoice{db.resultValue(best, 1), db.resultValue(best, 2), db.resultValue(best, 3)};
}

QList<WorkChoice> recentWorkOf(Database& db, const QString& user, int limit)
{
    // The newest rows are enough to find a handful of distinct choices.
    db.queryRows(QStringLiteral("select wdata1, wdata2, wdata3, work_date, starttime from workdialy "
                                "where user_id=? and daykind<10 order by work_date desc, dialy_id desc "
                                "limit 400;"),
                 {user});
    struct Row {
        WorkChoice choice;
        QString date;
        int start;
        int order;
    };
    QList<Row> rows;
    for (int r = 0; r < int(db.resultRows().size()); ++r) {
        rows.append({{db.resultValue(r, 0), db.resultValue(r, 1), db.resultValue(r, 2)},
                     db.resultValue(r, 3), startKey(db.resultValue(r, 4)), r});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.date != b.date)
            return a.date > b.date;
        return a.start > b.start;
    });
    QList<WorkChoice> out;
    for (const Row& row : rows) {
        if (!out.contains(row.choice))
            out.append(row.choice);
        if (out.size() >= limit)
            break;
    }
    return out;
}

std::optional<QString> lastEndOn(Database& db, const QString& user, const QString& date)
{
    db.queryRows(QStringLiteral("select starttime, endtime from workdialy where user_id=? and "
                                "work_date=? and daykind<10 order by dialy_id;"),
                 {user, date});
    const int last = latestStartRow(db);
    if (last < 0)
        return std::nullopt;
    return db.resultValue(last, 1);
}

StoredTimesCheck checkStoredTimes(Database& db, const QString& user, const QString& date, const QString& start,
                                  const QString& end)
{
    const auto span = spanOf(start, end);
    db.queryRows(QStringLiteral("select starttime, endtime from workdialy where user_id=? and "
                                "work_date=? and daykind<10;"),
                 {user, date});
    StoredTimesCheck check;
    for (int r = 0; r < int(db.resultRows().size()); ++r) {
        const QString otherStart = db.resultValue(r, 0);
        check.sameStart = check.sameStart || otherStart == start;
        const auto other = spanOf(otherStart, db.resultValue(r, 1));
        check.overlap = check.overlap || (span && other && overlap(*span, *other));
    }
    return check;
}

std::optional<JobDetails> jobDetailsOf(Database& db, const QString& jobNumber)
{
    db.queryRows(QStringLiteral("select order_id, works_title1 from project where project_number=? limit 1;"),
                 {jobNumber});
    if (db.resultRows().isEmpty())
        return std::nullopt;
    JobDetails job;
    job.customerId = db.resultValue(0, 0);
    job.title = db.resultValue(0, 1);
    db.queryRows(QStringLiteral("select * from customer where customer_id=? limit 1;"), {job.customerId});
    if (!db.resultRows().isEmpty())
        job.customer = db.resultValue(0, 1);
    return job;
}

std::optional<StoredRow> takeReportRow(Database& db, const ShownRow& shown)
{
    return db.inWriteTransaction([&]() -> std::optional<StoredRow> {
        const SqlParams keys{shown.dialyId, shown.user, shown.date, shown.start};
        StoredRow row;
        row.values = db.queryStoredRow(QStringLiteral("select * from workdialy where dialy_id=? and user_id=? "
                                                      "and work_date=? and starttime=? and daykind<10;"),
                                       keys);
        if (row.values.isEmpty())
            return std::nullopt;
        db.queryRows(QStringLiteral("select name from pragma_table_info('workdialy') order by cid;"));
        row.columns = QStringList(db.resultRows());
        for (QString& c : row.columns)
            c = fieldOf(c, 1);
        if (deleteReportRow(db, shown) == 0)
            return std::nullopt;
        return row;
    });
}

qint64 restoreReportRow(Database& db, const StoredRow& row)
{
    const qsizetype idColumn = row.columns.indexOf(QStringLiteral("dialy_id"));
    if (idColumn < 0 || row.columns.size() != row.values.size())
        throw AppError(QStringLiteral("削除した日報を元に戻せません。"));
    return db.inWriteTransaction([&] {
        QVariantList values = row.values;
        const bool taken = !db.queryFirstRow(QStringLiteral("select 1 from workdialy where dialy_id=?;"), 0,
                                             {values[idColumn]})
                                .isEmpty();
        if (taken)
            values[idColumn] = db.nextId(QStringLiteral("dialy_id"), QStringLiteral("workdialy"));
        QStringList names, marks;
        for (const QString& c : row.columns) {
            names << quotedName(c);
            marks << QStringLiteral("?");
        }
        db.exec(QStringLiteral("INSERT INTO workdialy(%1) VALUES(%2);").arg(names.join(u','), marks.join(u',')),
                values);
        return values[idColumn].toLongLong();
    });
}

}  // namespace daylo
