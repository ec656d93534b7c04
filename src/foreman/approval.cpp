/*
 * Stores and reads foremen's approvals of worker-days. readDay snapshots a day's rows with daykind
 * below 10, in dialy_id order, with a text for each row. approveDays reads every shown day again
 * inside one write transaction and stores approvals only when all of them match. For each approval
 * it adds one header row and one row per report row. reopenDay adds a reopen row against the day's
 * standing approval, which is its latest approval with no reopen. approvalStates reads the states
 * of many users and dates from the view daylo_v_day_status.
 */
#include "foreman/approval.h"

#include "foreman/foremantables.h"
#include "entry/registration.h"
#include "entry/reportsource.h"
#include "store/database.h"

#include <QCoreApplication>

namespace daylo {

namespace {

// Rows come in dialy_id order, the order readDay uses, so the lists can be compared directly with
// a snapshot's rowTexts.
QStringList approvedTexts(Database& db, qint64 approvalId)
{
    const QueryResult rows = db.query(
        QStringLiteral("select row_text from daylo_day_approval_rows where approval_id=? order by dialy_id;"),
        {approvalId});
    QStringList texts;
    for (int r = 0; r < rows.size(); ++r)
        texts << rows.value(r, 0);
    return texts;
}

// Index i reads both ids and rowTexts, so the two lists must be the same length.
void storeApproval(Database& db, const DaySnapshot& day, const QString& foreman, const QString& tablet)
{
    db.exec(QStringLiteral("insert into daylo_day_approval(user_id, work_date, approved_by, approved_at, tablet) "
                           "values(?, ?, ?, ?, ?);"),
            {day.day.user, day.day.date, foreman, storedTimestamp(), tablet});
    // lastRowid is read right after the header insert and before any row insert, so it gives the
    // header's id.
    const qint64 id = lastRowid(db);
    for (qsizetype i = 0; i < day.ids.size(); ++i)
        db.exec(QStringLiteral("insert into daylo_day_approval_rows(approval_id, dialy_id, row_text) values(?, ?, ?);"),
                {id, day.ids[i], day.rowTexts[i]});
}

ApprovalState stateOf(const QString& state, const QString& changed)
{
    // "reopened" wins over the changed flag. Otherwise a flag of "1" means changed after approval,
    // and any other value means approved.
    if (state == u"reopened")
        return ApprovalState::Reopened;
    return changed == u"1" ? ApprovalState::ChangedAfterApproval : ApprovalState::Approved;
}

// The columns the two status reads take from the view, with the approver's name.
const QString kStatusColumns = QStringLiteral(
    "select s.user_id, s.work_date, s.state, s.changed_after_approval, s.approval_id, s.approved_by, "
    "coalesce((select user_name from user_list where user_id=s.approved_by), ''), s.approved_at, "
    "s.approved_tablet, coalesce(s.reason, '') from daylo_v_day_status s ");

// Columns are read in the order of kStatusColumns. The approval is always set here, and a missing
// name or reason comes back as an empty string.
DayApproval dayApprovalOf(const QueryResult& rows, int r)
{
    DayApproval d;
    d.day = {rows.value(r, 0), rows.value(r, 1)};
    d.state = stateOf(rows.value(r, 2), rows.value(r, 3));
    d.approval = ApprovalInfo{rows.value(r, 4).toLongLong(), rows.value(r, 5), rows.value(r, 6), rows.value(r, 7),
                              rows.value(r, 8)};
    d.reopenReason = rows.value(r, 9);
    return d;
}

}  // namespace

// Row texts come from reportRowTextSql on alias w. A day with no rows gives empty lists.
DaySnapshot readDay(Database& db, const WorkerDay& day)
{
    const QueryResult rows = db.query(
        QStringLiteral("select w.dialy_id, %1 from workdialy w where w.user_id=? and w.work_date=? and w.daykind<10 "
                       "order by w.dialy_id;")
            .arg(reportRowTextSql(QStringLiteral("w"))),
        {day.user, day.date});
    DaySnapshot snapshot{day, {}, {}};
    for (int r = 0; r < rows.size(); ++r) {
        snapshot.ids << rows.value(r, 0).toLongLong();
        snapshot.rowTexts << rows.value(r, 1);
    }
    return snapshot;
}

std::optional<ApprovalInfo> approvalOfUnlocked(Database& db, const WorkerDay& day)
{
    // With no foreman tables the answer is nothing, and no tables are created.
    if (!hasForemanTables(db))
        return std::nullopt;
    // Only the latest approval of the user and date is looked at. Once it is reopened, the day
    // counts as not approved even if older approvals exist.
    const QueryResult rows = db.query(
        QStringLiteral("select a.approval_id, a.approved_by, coalesce(u.user_name, ''), a.approved_at, a.tablet "
                       "from daylo_day_approval a left join user_list u on u.user_id=a.approved_by "
                       "where a.approval_id=(select max(approval_id) from daylo_day_approval where user_id=? and "
                       "work_date=?) and not exists(select 1 from daylo_day_reopen r where "
                       "r.approval_id=a.approval_id);"),
        {day.user, day.date});
    if (rows.isEmpty())
        return std::nullopt;
    return ApprovalInfo{rows.value(0, 0).toLongLong(), rows.value(0, 1), rows.value(0, 2), rows.value(0, 3),
                        rows.value(0, 4)};
}

QString approvedDayMessage(const ApprovalInfo& approval)
{
    // When user_list has no name, coalesce gives an empty one and the approver's id is shown
    // instead.
    const QString who = approval.approverName.isEmpty() ? approval.approvedBy : approval.approverName;
    return QCoreApplication::translate("Foreman", "この日は%1さんが承認済みです。変更するには%1さんに差戻しを頼んでください。")
        .arg(who);
}

ApprovalResult approveDays(Database& db, const QList<DaySnapshot>& seen, const QString& foreman,
                           const QString& tablet)
{
    return db.inWriteTransaction([&] {
        ApprovalResult result;
        // This first pass only reads. If any day differs, the function returns with stored false
        // and nothing written.
        for (const DaySnapshot& shown : seen) {
            DaySnapshot now = readDay(db, shown.day);
            if (now.ids != shown.ids || now.rowTexts != shown.rowTexts)
                result.changed.append(std::move(now));
        }
        if (!result.changed.isEmpty())
            return result;
        // Tables are created only after every day has matched.
        ensureForemanTablesUnlocked(db);
        for (const DaySnapshot& shown : seen) {
            const std::optional<ApprovalInfo> standing = approvalOfUnlocked(db, shown.day);
            // Only texts are compared. When a second tablet approves the same unchanged day, it
            // finds the first tablet's approval with equal texts and lists it under
            // alreadyApproved.
            if (standing && approvedTexts(db, standing->id) == shown.rowTexts) {
                result.alreadyApproved.append({shown.day, *standing});
                continue;
            }
            storeApproval(db, shown, foreman, tablet);
            result.approved.append(shown.day);
        }
        result.stored = true;
        return result;
    });
}

std::optional<QString> reopenDay(Database& db, const WorkerDay& day, const QString& foreman, const QString& tablet,
                                 const QString& reason)
{
    // A blank reason is refused before any transaction is opened.
    if (isBlankText(reason))
        return QCoreApplication::translate("Foreman", "差戻しの理由を選んでください。");
    return db.inWriteTransaction([&]() -> std::optional<QString> {
        const std::optional<ApprovalInfo> standing = approvalOfUnlocked(db, day);
        // A day that was never approved, or whose latest approval is already reopened, is refused,
        // so a second reopen of the same day fails here.
        if (!standing)
            return QCoreApplication::translate("Foreman", "この日は承認されていません。");
        // The reopen row points at the approval id, so approvalOfUnlocked no longer sees that
        // approval as standing.
        db.exec(QStringLiteral("insert into daylo_day_reopen(approval_id, reopened_by, reopened_at, tablet, reason) "
                               "values(?, ?, ?, ?, ?);"),
                {standing->id, foreman, storedTimestamp(), tablet, reason});
        return std::nullopt;
    });
}

QList<DayApproval> approvalStates(Database& db, const QStringList& users, const QString& firstDate,
                                  const QString& lastDate)
{
    QList<DayApproval> states;
    // No users, or no foreman tables, gives an empty list without a query.
    if (users.isEmpty() || !hasForemanTables(db))
        return states;
    QStringList marks;
    // The parameters start with the two dates for "between ? and ?", then one "?" per user. Users
    // {a, b} give "in (?,?)" with {first, last, a, b}.
    SqlParams params{firstDate, lastDate};
    for (const QString& user : users) {
        marks << QStringLiteral("?");
        params << user;
    }
    const QueryResult rows =
        db.query(kStatusColumns + QStringLiteral("where s.work_date between ? and ? and s.user_id in (%1);")
                                      .arg(marks.join(u',')),
                 params);
    for (int r = 0; r < rows.size(); ++r)
        states.append(dayApprovalOf(rows, r));
    return states;
}

DayApproval approvalState(Database& db, const WorkerDay& day)
{
    const QList<DayApproval> states = approvalStates(db, {day.user}, day.date, day.date);
    // A day with no row in the view is reported as None, with no approval and no reason.
    return states.isEmpty() ? DayApproval{day, ApprovalState::None, std::nullopt, QString()} : states.front();
}

}  // namespace daylo
