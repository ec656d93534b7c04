/*
 * Builds the missing-entry grid: one row for each requested worker and one cell for each date up
 * to the given day. Inside one read transaction it reads the report rows' times for the whole
 * range, the workers' names, and the approval states, all keyed by user id and date joined with a
 * newline. Each cell then takes its total minutes from summarizeDay, its row count, and its
 * approval state. Workers with nothing on the last date are moved to the front. Two helpers turn a
 * cell's hours and an approval state into display text.
 */
#include "foreman/missinggrid.h"

#include "entry/daysummary.h"
#include "entry/reportdate.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace daylo {

namespace {

// For example, 3 gives "?,?,?". It is used for the user-id IN lists.
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(u',');
}

// The report rows' times of every worker and date of the grid.
QHash<QString, QList<ListedTimes>> timesByDay(Database& db, const QStringList& users, const QString& first,
                                              const QString& last)
{
    SqlParams params;
    for (const QString& user : users)
        params << user;
    params << first << last;
    // One query covers every worker and date. Rows are grouped under user id + '\n' + work_date,
    // and the daykind bound is the same filter the day status view uses.
    const QueryResult rows = db.query(
        QStringLiteral("select user_id, work_date, starttime, endtime, atime from workdialy where user_id in (%1) "
                       "and work_date between ? and ? and daykind<10;")
            .arg(placeholders(int(users.size()))),
        params);
    QHash<QString, QList<ListedTimes>> times;
    for (int r = 0; r < rows.size(); ++r)
        times[rows.value(r, 0) + u'\n' + rows.value(r, 1)].append(
            {rows.value(r, 2), rows.value(r, 3), rows.value(r, 4)});
    return times;
}

// A user missing from user_list has no entry here, so that worker's row gets an empty name.
QHash<QString, QString> namesOf(Database& db, const QStringList& users)
{
    SqlParams params;
    for (const QString& user : users)
        params << user;
    const QueryResult rows = db.query(
        QStringLiteral("select user_id, user_name from user_list where user_id in (%1);").arg(placeholders(int(users.size()))),
        params);
    QHash<QString, QString> names;
    for (int r = 0; r < rows.size(); ++r)
        names.insert(rows.value(r, 0), rows.value(r, 1));
    return names;
}

}  // namespace

MissingGrid readMissingGrid(Database& db, const QStringList& users, const QDate& lastDate, bool durationMode, int days)
{
    MissingGrid grid;
    // The dates run oldest first: days = 3 gives lastDate-2, lastDate-1, lastDate.
    for (int i = days - 1; i >= 0; --i)
        grid.dates << lastDate.addDays(-i);
    // With no users only the dates are returned, so no query is ever built with an empty IN ().
    if (users.isEmpty())
        return grid;
    const QString first = reportDateText(grid.dates.front()), last = reportDateText(lastDate);
    return db.inReadTransaction([&] {
        const QHash<QString, QList<ListedTimes>> times = timesByDay(db, users, first, last);
        QStringList dateTexts;
        for (const QDate& date : grid.dates)
            dateTexts << reportDateText(date);
        const QHash<QString, QString> names = namesOf(db, users);
        QHash<QString, ApprovalState> states;
        // Approval states are keyed exactly like the times, so one key finds both.
        for (const DayApproval& d : approvalStates(db, users, first, last))
            states.insert(d.day.user + u'\n' + d.day.date, d.state);
        for (const QString& user : users) {
            GridRow row{user, names.value(user), {}};
            for (qsizetype i = 0; i < grid.dates.size(); ++i) {
                const QString key = user + u'\n' + dateTexts[i];
                const auto it = times.constFind(key);
                // A day with no rows counts 0 minutes and 0 entries and is shown as none.
                const int minutes = it == times.cend() ? 0 : summarizeDay(*it, durationMode).totalMinutes;
                row.cells.append({minutes, it == times.cend() ? 0 : int(it->size()),
                                  states.value(key, ApprovalState::None)});
            }
            grid.rows.append(std::move(row));
        }
        // Today's column: the workers who have entered nothing come first.
        std::stable_partition(grid.rows.begin(), grid.rows.end(),
                              [](const GridRow& r) { return r.cells.back().entries == 0; });
        return grid;
    });
}

// Hours and zero-padded minutes: 450 gives "7:30" and 65 gives "1:05". A day with rows but 0
// minutes shows "0:00", not "×".
QString gridHoursText(const GridCell& cell)
{
    if (cell.entries == 0)
        return QStringLiteral("×");
    return QStringLiteral("%1:%2").arg(cell.minutes / 60).arg(cell.minutes % 60, 2, 10, QChar(u'0'));
}

// ApprovalState::None and any value not listed yield an empty string.
QString approvalStateText(ApprovalState state)
{
    switch (state) {
    case ApprovalState::Approved:
        return QCoreApplication::translate("Foreman", "承認");
    case ApprovalState::ChangedAfterApproval:
        return QCoreApplication::translate("Foreman", "承認後に変更あり");
    case ApprovalState::Reopened:
        return QCoreApplication::translate("Foreman", "差戻し");
    case ApprovalState::None:
        break;
    }
    return QString();
}

}  // namespace daylo
