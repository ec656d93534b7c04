/*
 * Serves the office's lists. readMissingList builds a one-day missing grid for every worker, or
 * for one office's workers. readApprovalEvents lists a month's approvals and reopenings together,
 * each paired with the day's current status from the day status view. approvalEventsCsv writes
 * those events as CSV with quoted fields and CRLF line ends.
 */
#include "foreman/officelists.h"

#include "foreman/foremantables.h"
#include "entry/reportdate.h"
#include "store/database.h"

namespace daylo {

MissingGrid readMissingList(Database& db, const QDate& date, std::optional<int> office, bool durationMode)
{
    // Workers come in rowid order, filtered by office only when one is given.
    const QueryResult rows =
        office ? db.query(QStringLiteral("select user_id from user_list where office=? order by rowid;"), {*office})
               : db.query(QStringLiteral("select user_id from user_list order by rowid;"));
    QStringList users;
    for (int r = 0; r < rows.size(); ++r)
        users << rows.value(r, 0);
    // A one-day grid ending on date, so its single cell is that date and workers with nothing
    // entered come first.
    return readMissingGrid(db, users, date, durationMode, 1);
}

QList<ApprovalEvent> readApprovalEvents(Database& db, const QDate& month)
{
    QList<ApprovalEvent> events;
    // A file without foreman tables yields an empty list, and reading never creates them.
    if (!hasForemanTables(db))
        return events;
    const QDate first(month.year(), month.month(), 1);
    // Runs from the first to the last day of the month. Adding a month and then subtracting a day
    // handles every month length, including February.
    const QString from = reportDateText(first), to = reportDateText(first.addMonths(1).addDays(-1));
    // Approvals and reopenings in one list, each reopening after the approval it ends.
    const QueryResult rows = db.query(
        QStringLiteral(
            "select e.user_id, coalesce((select user_name from user_list where user_id=e.user_id), ''), e.work_date, "
            "e.reopening, e.by_id, coalesce((select user_name from user_list where user_id=e.by_id), ''), e.at, "
            "e.tablet, coalesce(e.reason, ''), s.state, s.changed_after_approval from ("
            "select a.approval_id as approval_id, 0 as reopening, a.user_id as user_id, a.work_date as work_date, "
            "a.approved_by as by_id, a.approved_at as at, a.tablet as tablet, null as reason "
            "from daylo_day_approval a where a.work_date between ?1 and ?2 "
            "union all select r.approval_id, 1, a.user_id, a.work_date, r.reopened_by, r.reopened_at, r.tablet, r.reason "
            "from daylo_day_reopen r join daylo_day_approval a on a.approval_id=r.approval_id "
            "where a.work_date between ?1 and ?2) e "
            "left join daylo_v_day_status s on s.user_id=e.user_id and s.work_date=e.work_date "
            "order by e.approval_id, e.reopening;"),
        {from, to});
    for (int r = 0; r < rows.size(); ++r) {
        // The reopening column is compared as the text "1" because values are read back as
        // strings.
        ApprovalEvent e{rows.value(r, 0), rows.value(r, 1), rows.value(r, 2), rows.value(r, 3) == u"1",
                        rows.value(r, 4), rows.value(r, 5), rows.value(r, 6), rows.value(r, 7), rows.value(r, 8),
                        ApprovalState::None};
        const QString state = rows.value(r, 9);
        // Reopened takes precedence, then changed after approval, then approved. A day with no
        // status row reads None. The state belongs to the day's latest approval, not necessarily
        // to this event's.
        e.current = state == u"reopened"                ? ApprovalState::Reopened
                    : rows.value(r, 10) == u"1"         ? ApprovalState::ChangedAfterApproval
                    : state == u"approved"              ? ApprovalState::Approved
                                                        : ApprovalState::None;
        events.append(e);
    }
    return events;
}

// A field is quoted only when it holds a comma, a quote, CR or LF, with inner quotes doubled: a"b
// becomes "a""b".
QString csvField(const QString& value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray approvalEventsCsv(const QList<ApprovalEvent>& events)
{
    QStringList lines;
    lines << QStringLiteral("user_id,user_name,work_date,event,by_id,by_name,at,tablet,reason,state_now");
    for (const ApprovalEvent& e : events) {
        const QString event = e.reopening ? QStringLiteral("差戻し") : QStringLiteral("承認");
        const QString now = e.current == ApprovalState::Approved               ? QStringLiteral("承認")
                            : e.current == ApprovalState::ChangedAfterApproval ? QStringLiteral("承認後に変更あり")
                            : e.current == ApprovalState::Reopened             ? QStringLiteral("差戻し")
                                                                               : QString();
        QStringList fields{e.user, e.userName, e.date, event, e.by, e.byName, e.at, e.tablet, e.reason, now};
        for (QString& f : fields)
            f = csvField(f);
        lines << fields.join(u',');
    }
    // A header line comes first, lines are joined with CRLF, and the text ends with a final CRLF.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + QByteArray("\r\n");
}

}  // namespace daylo
