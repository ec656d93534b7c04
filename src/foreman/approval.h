#pragma once
// A worker's day approved by a foreman as it was seen: the text of every report row of that
// worker and date is kept with the approval, so any later change (the office's edits
// included) shows. Approvals and reopenings are only ever added, never changed.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace daylo {

class Database;

// One worker and one report date ("yyyy/MM/dd").
struct WorkerDay {
    QString user, date;
    friend bool operator==(const WorkerDay&, const WorkerDay&) = default;
};

// A worker-day's report rows as read: quote() of every column, one text per row, by dialy_id.
// An empty day has none.
struct DaySnapshot {
    WorkerDay day;
    QList<qint64> ids;
    QStringList rowTexts;
};
DaySnapshot readDay(Database& db, const WorkerDay& day);

// Who approved a day, when and on which tablet.
struct ApprovalInfo {
    qint64 id = 0;
    QString approvedBy, approverName, approvedAt, tablet;
};

// Inside a write transaction the caller holds (a registration, correction, deletion, undo
// or crew row): the day's standing approval, or nothing when it is not approved (never
// approved, reopened, or the file has no approvals yet). Changes nothing.
std::optional<ApprovalInfo> approvalOfUnlocked(Database& db, const WorkerDay& day);
// What a worker is told when a write is refused for an approved day.
QString approvedDayMessage(const ApprovalInfo& approval);

// Approves every day as it was seen, in one write transaction: only when each of them,
// read again under the lock, is what was seen; otherwise nothing is stored and `changed`
// holds those days as they are now. A day already approved as it is now is left as it is
// (`alreadyApproved`), so two tablets approving together keep one approval.
struct ApprovalResult {
    bool stored = false;
    QList<DaySnapshot> changed;
    QList<WorkerDay> approved;
    QList<std::pair<WorkerDay, ApprovalInfo>> alreadyApproved;
};
ApprovalResult approveDays(Database& db, const QList<DaySnapshot>& seen, const QString& foreman,
                           const QString& tablet);

// Reopens (差戻し) the day's standing approval with a reason. Returns the problem (no reason,
// or the day is not approved now), nothing when the reopening is stored.
std::optional<QString> reopenDay(Database& db, const WorkerDay& day, const QString& foreman, const QString& tablet,
                                 const QString& reason);

// A worker-day's state as the foreman's grid and the office's view show it.
enum class ApprovalState { None, Approved, ChangedAfterApproval, Reopened };
struct DayApproval {
    WorkerDay day;
    ApprovalState state = ApprovalState::None;
    std::optional<ApprovalInfo> approval;
    QString reopenReason;
};
// The states of the days of `users` from `firstDate` to `lastDate` (both "yyyy/MM/dd") that
// were ever approved, read from the view daylo_v_day_status.
QList<DayApproval> approvalStates(Database& db, const QStringList& users, const QString& firstDate,
                                  const QString& lastDate);
DayApproval approvalState(Database& db, const WorkerDay& day);

}  // namespace daylo
