#pragma once
// What a worker did before, for repeating it in one tap, and a deleted report row kept so
// its deletion can be undone. Rows are stored exactly as a registration stores them.

#include "entry/registration.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

namespace daylo {

class Database;

// A job, work kind and work content as one choice.
struct WorkChoice {
    QString job, workKind, workContent;
    friend bool operator==(const WorkChoice&, const WorkChoice&) = default;
};

// The job, kind and content of the worker's report row stored last: the latest row waiting
// on the tablet (negative ids), else the highest id.
std::optional<WorkChoice> lastWorkOf(Database& db, const QString& user);
// The worker's most recent distinct choices, newest first, at most `limit`.
QList<WorkChoice> recentWorkOf(Database& db, const QString& user, int limit = 8);
// The latest end among the worker's entries of `date`, in minutes after midnight (beyond
// 1440 for an entry that runs past midnight); nothing without an entry of readable times.
std::optional<int> latestEndOn(Database& db, const QString& user, const QString& date);
// The first start the selectors offer at or after `minutes` after midnight, as hour and
// minute texts ("13", "50"); nothing at or past the day's end.
std::optional<std::pair<QString, QString>> startChoiceAtOrAfter(int minutes);

// What the worker's entries of the date say about a new start/end entry, from one query:
// one starts at the same start text, or one shares time with it (touching ends do not).
struct StoredTimesCheck {
    bool sameStart = false;
    bool overlap = false;
};
StoredTimesCheck checkStoredTimes(Database& db, const QString& user, const QString& date, const QString& start,
                                  const QString& end);

// The customer and title of a job, as the job list shows them.
struct JobDetails {
    QString customerId, customer, title;
};
std::optional<JobDetails> jobDetailsOf(Database& db, const QString& jobNumber);

// A report row as stored: its column names and values, each in its storage class.
struct StoredRow {
    QStringList columns;
    QVariantList values;
    int sharingId = 0;  // other rows that held its dialy_id once it was deleted
    qint64 queuedDeletion = 0;  // the tablet's queued deletion of it, when taken offline
};
// Deletes the row the line showed (as deleteReportRow) and returns it as it was stored;
// nothing when the row has changed or gone. One write transaction.
std::optional<StoredRow> takeReportRow(Database& db, const ShownRow& row);
// Stores a taken row again, every column as it was: under its own dialy_id when that is
// still free, else under the next one. Returns the id used. One write transaction.
qint64 restoreReportRow(Database& db, const StoredRow& row);
// A table or column name as SQL writes it: in double quotes, a quote inside doubled.
QString quotedIdentifier(const QString& name);
// Inserts one report row of `columns` holding `values`, each bound in its storage class.
void insertReportValues(Database& db, const QStringList& columns, const QVariantList& values);
// The same two inside a write transaction the caller holds.
std::optional<StoredRow> takeReportRowUnlocked(Database& db, const ShownRow& row);
qint64 restoreReportRowUnlocked(Database& db, const StoredRow& row);

}  // namespace daylo
