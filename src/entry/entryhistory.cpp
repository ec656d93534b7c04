/*
 * Reads and changes a worker's report rows in workdialy: the latest and recent work choices, the
 * day's latest end, a new entry's clash with stored times and a job's details. It also holds the
 * take-and-restore pair that deletes a row and undoes the delete. takeReportRow keeps the row's
 * values, its column names and the count of rows still sharing its id. restoreReportRow needs that
 * count to decide whether the id can be reused. The Unlocked functions do the work without the
 * write transaction their wrappers open.
 */
#include "entry/entryhistory.h"

#include <QCoreApplication>

#include "entry/daysummary.h"
#include "store/database.h"
#include "core/textfields.h"

#include <QSet>

namespace daylo {

namespace {

// The worker's rows stored last first: a row waiting on the tablet (a negative dialy_id, the
// latest the most negative) came after every row it holds from the office's file.
const char* const kStoredLastFirst = "case when dialy_id<0 then 1 else 0 end desc, abs(dialy_id) desc";

// Start texts compare as times of day: "13:00:00" is later than "9:30:00".
int startKey(const QString& start)
{
    // An unreadable start gives -1, so it sorts after every real time in recentWorkOf's descending
    // sort.
    return minutesOfTime(start).value_or(-1);
}

// The rows that hold `id` as their dialy_id, whatever its storage class.
int countWithId(Database& db, const QVariant& id)
{
    // IS, unlike =, also matches when both sides are NULL.
    return db.queryFirstRow(QStringLiteral("select count(*) from workdialy where dialy_id IS ?;"), 0, {id})
        .chopped(1)
        .toInt();
}

}  // namespace

QString quotedIdentifier(const QString& name)
{
    // Embedded quotes are doubled, so a"b becomes "a""b" and stays one identifier.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void insertReportValues(Database& db, const QStringList& columns, const QVariantList& values)
{
    QStringList names, marks;
    for (const QString& c : columns) {
        names << quotedIdentifier(c);
        marks << QStringLiteral("?");
    }
    // columns and values must pair one to one, in order; each value is bound to its '?'.
    db.exec(QStringLiteral("INSERT INTO workdialy(%1) VALUES(%2);").arg(names.join(u','), marks.join(u',')),
            values);
}

// Every query here counts only rows with daykind below 10. With kStoredLastFirst, limit 1 picks
// the row stored last: ids 5, 7, -1, -3 order as -3, -1, 7, 5.
std::optional<WorkChoice> lastWorkOf(Database& db, const QString& user)
{
    // The office numbers rows upwards, so the highest id is the latest of its rows.
    const QueryResult last = db.query(QStringLiteral("select wdata1, wdata2, wdata3 from workdialy where user_id=? "
                                                     "and daykind<10 order by %1 limit 1;")
                                          .arg(QLatin1String(kStoredLastFirst)),
                                      {user});
    if (last.isEmpty())
        return std::nullopt;
    return WorkChoice{last.value(0, 0), last.value(0, 1), last.value(0, 2)};
}

QList<WorkChoice> recentWorkOf(Database& db, const QString& user, int limit)
{
    // The newest rows are enough to find a handful of distinct choices.
    const QueryResult newest = db.query(QStringLiteral("select wdata1, wdata2, wdata3, work_date, starttime from workdialy "
                                                       "where user_id=? and daykind<10 order by work_date desc, "
                                                       "%1 limit 400;")
                                            .arg(QLatin1String(kStoredLastFirst)),
                                        {user});
    struct Row {
        WorkChoice choice;
        QString date;
        int start;
        int order;
    };
    QList<Row> rows;
    for (int r = 0; r < newest.size(); ++r) {
        rows.append({{newest.value(r, 0), newest.value(r, 1), newest.value(r, 2)}, newest.value(r, 3),
                     startKey(newest.value(r, 4)), r});
    }
    // SQL orders starttime as text, where "9:30:00" comes after "13:00:00"; this re-sort orders by
    // minutes within each date, and stable_sort keeps the stored-last-first order among ties.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.date != b.date)
            return a.date > b.date;
        return a.start > b.start;
    });
    QList<WorkChoice> out;
    for (const Row& row : rows) {
        // WorkChoice equality drops repeats, keeping each choice at its newest place.
        if (!out.contains(row.choice))
            out.append(row.choice);
        if (out.size() >= limit)
            break;
    }
    return out;
}

std::optional<int> latestEndOn(Database& db, const QString& user, const QString& date)
{
    const QueryResult rows = db.query(QStringLiteral("select starttime, endtime from workdialy where user_id=? and "
                                                     "work_date=? and daykind<10;"),
                                      {user, date});
    std::optional<int> latest;
    for (int r = 0; r < rows.size(); ++r) {
        // Rows whose times do not parse are skipped; a span past midnight ends beyond 1440, so
        // 22:00-1:30 gives 1530.
        if (const auto span = spanOf(rows.value(r, 0), rows.value(r, 1)))
            latest = std::max(latest.value_or(span->end), span->end);
    }
    return latest;
}

std::optional<std::pair<QString, QString>> startChoiceAtOrAfter(int minutes)
{
    // The start selectors offer every hour and the minutes in steps of five.
    const int next = (minutes + 4) / 5 * 5;
    // Rounds up to five minutes: 483 (8:03) gives 485, so "8" and "05"; 1438 rounds to 1440 and
    // gives nothing, as does any end past midnight.
    if (minutes < 0 || next >= 24 * 60)
        return std::nullopt;
    return std::pair{QString::number(next / 60), QStringLiteral("%1").arg(next % 60, 2, 10, QChar(u'0'))};
}

StoredTimesCheck checkStoredTimes(Database& db, const QString& user, const QString& date, const QString& start,
                                  const QString& end)
{
    // If the new times do not parse, overlap stays false; sameStart compares raw texts, so
    // "9:00:00" and "09:00:00" differ.
    const auto span = spanOf(start, end);
    const QueryResult day = db.query(QStringLiteral("select starttime, endtime from workdialy where user_id=? and "
                                                    "work_date=? and daykind<10;"),
                                     {user, date});
    StoredTimesCheck check;
    for (int r = 0; r < day.size(); ++r) {
        const QString otherStart = day.value(r, 0);
        check.sameStart = check.sameStart || otherStart == start;
        const auto other = spanOf(otherStart, day.value(r, 1));
        check.overlap = check.overlap || (span && other && overlap(*span, *other));
    }
    return check;
}

std::optional<JobDetails> jobDetailsOf(Database& db, const QString& jobNumber)
{
    const QueryResult project = db.query(
        QStringLiteral("select order_id, works_title1 from project where project_number=? limit 1;"), {jobNumber});
    if (project.isEmpty())
        return std::nullopt;
    JobDetails job;
    job.customerId = project.value(0, 0);
    job.title = project.value(0, 1);
    // The name is the second column of select *; without a customer row it stays empty.
    const QueryResult customer =
        db.query(QStringLiteral("select * from customer where customer_id=? limit 1;"), {job.customerId});
    if (!customer.isEmpty())
        job.customer = customer.value(0, 1);
    return job;
}

std::optional<StoredRow> takeReportRow(Database& db, const ShownRow& shown)
{
    return db.inWriteTransaction([&] { return takeReportRowUnlocked(db, shown); });
}

std::optional<StoredRow> takeReportRowUnlocked(Database& db, const ShownRow& shown)
{
    StoredRow row;
    // Matching rowid together with the shown id, user, date and start finds the row only while it
    // is still the one listed; IS lets NULL fields match.
    row.values = db.queryStoredRow(QStringLiteral("select * from workdialy where rowid=? and dialy_id IS ? and "
                                                  "user_id IS ? and work_date IS ? and starttime IS ? and "
                                                  "daykind<10;"),
                                   {shown.rowid, shown.dialyId, shown.user, shown.date, shown.start});
    if (row.values.isEmpty())
        return std::nullopt;
    // Names in cid order, the order select * returned the values in, so columns[i] names
    // values[i].
    const QueryResult names =
        db.query(QStringLiteral("select name from pragma_table_info('workdialy') order by cid;"));
    for (int r = 0; r < names.size(); ++r)
        row.columns << names.value(r, 0);
    if (deleteReportRow(db, shown) != 1)
        return std::nullopt;
    // Counted after the delete: the twins still holding the id.
    row.sharingId = countWithId(db, shown.dialyId);
    return row;
}

qint64 restoreReportRow(Database& db, const StoredRow& row)
{
    return db.inWriteTransaction([&] { return restoreReportRowUnlocked(db, row); });
}

qint64 restoreReportRowUnlocked(Database& db, const StoredRow& row)
{
    const qsizetype idColumn = row.columns.indexOf(QStringLiteral("dialy_id"));
    if (idColumn < 0 || row.columns.size() != row.values.size())
        throw AppError(QCoreApplication::translate("EntryHistory", "削除した日報を元に戻せません。"));
    // With sharingId 1, one row still holding the id keeps it; a row stored under it since makes
    // the count 2, and nextId supplies a fresh one.
    QVariantList values = row.values;
    // Rows that shared the id when it was deleted (an office file may hold twins) do not
    // take it; a row stored under it since does.
    if (countWithId(db, values[idColumn]) != row.sharingId)
        values[idColumn] = db.nextId(QStringLiteral("dialy_id"), QStringLiteral("workdialy"));
    insertReportValues(db, row.columns, values);
    const QVariant& id = values[idColumn];
    // An id held as StoredText is read from its bytes, any other through toLongLong.
    return id.metaType() == QMetaType::fromType<StoredText>() ? id.value<StoredText>().bytes.toLongLong()
                                                              : id.toLongLong();
}

}  // namespace daylo
