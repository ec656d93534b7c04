#pragma once
// The crew's work entered once (班で入力): one job, kind, content and times for a crew or
// some of its members, judged and priced per worker as that worker's own registration would
// be, stored as ordinary report rows in one write, with who entered them and in which batch.

#include "foreman/approval.h"
#include "entry/registration.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace daylo {

class Database;
struct SystemSettings;

// What the foreman enters once.
struct CrewWork {
    QString job, workKind, workContent, notes;
    bool durationMode = false;
    QString startHour, startMinute, endHour, endMinute;  // start/end mode
    QString durationHours, durationMinutes;              // duration mode
};

struct CrewMember {
    QString user;
    bool absent = false;  // marked absent by the foreman: never ticked
};

// One worker's line of the confirm grid.
struct CrewLine {
    QString user, name;
    bool ticked = true;
    Decimal rate;  // the worker's rate in force
    bool rateOutOfRange = false;
    QString rateColumn;  // the worker's own rate as the user list holds it
    QString startHour, startMinute, endHour, endMinute;  // this worker's, changeable
    bool overlap = false, sameStart = false, holiday = false;
    std::optional<ApprovalInfo> approval;  // the day is approved: not ticked, would be refused
};

struct CrewPlan {
    QDate date;
    CrewWork work;
    QList<CrewLine> lines;
};

// The confirm grid for `members` (in their order; ids not in the user list left out). Nothing
// is ticked for an absent worker or an approved day.
CrewPlan planCrewEntry(Database& db, const SystemSettings& settings, const QStringList& holidays, const QDate& date,
                       const CrewWork& work, const QList<CrewMember>& members);
// Judges a line again after its start or end changed.
void judgeCrewLine(Database& db, const CrewPlan& plan, CrewLine& line);

// The ticked lines priced: one action, stored once whatever happens (its id is kept with the
// rows), so it can wait in a tablet's outbox as a whole.
struct CrewBatch {
    QString id, foreman, tablet;
    bool atPseudoStart = false;  // duration entries take their pseudo start under the lock
    QList<ReportRow> rows;
};
// Checks the entry (as a worker's registration checks it) and prices each ticked line with its
// worker's rate; the problem of the first line that cannot be stored otherwise. `titles`
// are the captions of job, kind and content for the messages.
std::variant<InputProblem, CrewBatch> priceCrewBatch(const CrewPlan& plan, const SystemSettings& settings,
                                                     const QStringList& holidays, const QString& foreman,
                                                     const QString& tablet);

struct CrewStored {
    enum class Outcome { Stored, AlreadyStored, Refused } outcome = Outcome::Refused;
    QList<qint64> ids;              // the rows' ids, in the batch's order
    QList<WorkerDay> approvedDays;  // Refused: the approved days
    QString message;                // Refused: what the foreman is told
};
// What a batch does with a day approved meanwhile: refused at the tablet, but stored when it
// arrives from the outbox (the day then shows as changed after approval).
enum class ApprovedDays { Refuse, StoreAnyway };
// Stores every row of the batch in one write transaction, or none: a batch stored before is
// not stored again.
CrewStored storeCrewBatch(Database& db, const CrewBatch& batch, ApprovedDays approved = ApprovedDays::Refuse);

// A batch as one outbox action's payload (JSON), and back; nothing for a payload that is not one.
QByteArray crewBatchPayload(const CrewBatch& batch);
std::optional<CrewBatch> crewBatchFromPayload(const QByteArray& payload);

// The seconds a batch can be undone after storing.
inline constexpr int kCrewUndoSeconds = 10;
// Deletes the batch's rows that are still as stored, in one write; none when one of their
// days is approved now (returns -1 then). Returns the rows deleted. The batch stays known as
// undone: sent again, it is not stored.
int undoCrewBatch(Database& db, const QString& batchId);

// Who entered which of the worker's rows of a date as a crew's work: dialy_id to the
// foreman's name (their id when not in the user list).
QHash<qint64, QString> crewEntryOrigins(Database& db, const WorkerDay& day);
// 「班長 ○○が入力」
QString crewOriginText(const QString& foremanName);

}  // namespace daylo
