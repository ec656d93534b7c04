#pragma once
// Registering a report entry and listing the day's entries, without widgets: the input
// checks, the stored row, and the texts of the day list.

#include "core/translation.h"
#include "entry/figures.h"
#include "store/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace daylo {

// What the report page holds when "登　録" is pressed.
struct EntryInput {
    bool durationMode = false;
    QString startHour, startMinute, endHour, endMinute;  // start/end selectors
    QString durationHours, durationMinutes;                // duration selectors
    QString job, workKind, workContent;
    QString jobTitle, kindTitle, contentTitle;   // captions of the three items
};

// Why an entry cannot be registered yet.
struct InputProblem {
    QString message;
    bool beep = false;
    bool missingTime = false;  // no time chosen: the keys can ask for it
};

// The time and text checks, in their order. A text of only spaces and control characters
// is missing; ideographic spaces count as text.
std::optional<InputProblem> checkEntryInput(const EntryInput& input);
bool isBlankText(const QString& text);

// "9:30:00": the hour text, ":", the minute text, ":00".
QString entryTimeText(const QString& hour, const QString& minute);

// The pseudo start hour of a duration entry among the day's start texts: the count + 1,
// or, when a deletion left that hour taken, one past the highest whole-hour start.
int pseudoStartHour(const QStringList& dayStarts);
// The same for the user's report rows of `date`, read now.
int durationStartHour(Database& db, const QString& user, const QString& date);
// The start (and end) text a duration entry stores: its pseudo start hour among the user's
// rows of `date` as they are now, on the hour. Every write of a duration entry asks this.
QString pseudoStartOf(Database& db, const QString& user, const QString& date);
// Whether the user already has a report row starting at `start` on `date`.
bool hasEntryAt(Database& db, const QString& user, const QString& date, const QString& start);

// The 21 values of a report row, in column order, every one a text.
struct ReportRow {
    QString user, date, start, end, job, workKind, workContent, notes;
    StoredFigures figures;
};
// Stores the row under the next free dialy_id, read and used in one write transaction;
// returns that id.
qint64 insertReportRow(Database& db, const ReportRow& row);
// The same inside a write transaction the caller holds.
qint64 insertReportRowUnlocked(Database& db, const ReportRow& row);

// A stored entry: its id, the start it was stored with, and its worker's day list read in
// the same write transaction before the commit.
struct StoredEntry {
    qint64 id = 0;
    QString start;
    QueryResult day;
};
// Stores the row under the next free id and lists its worker's day (queryDayList) in one
// write transaction: over a share the list then costs no locks and round trips of its own.
// A duration entry (`atPseudoStart`) takes its pseudo start hour there too, under the lock,
// so two tablets of one worker never store the same one.
StoredEntry storeReportRow(Database& db, ReportRow row, bool atPseudoStart);

// The report row a day list line showed: its place in the table and the values that
// identify it, each in the storage class it was read in.
struct ShownRow {
    QVariant rowid, dialyId, user, date, start;
};
// Deletes exactly the row the line showed: the same place, still holding the same id,
// worker, date and start (report rows only), so a stale line never deletes a row another
// tablet stored since, nor a twin row that shares its values. Returns the rows deleted (0
// when the row has changed or gone).
int deleteReportRow(Database& db, const ShownRow& row);

// The user's report rows of the date, joined with their jobs, by start text; each row
// keeps the keys of the report row it shows (shownRowOf).
QueryResult queryDayList(Database& db, const QString& user, const QString& date);
// The row a day list result row stands for.
ShownRow shownRowOf(const QueryResult& dayList, int row);
// What a day list line holds for a correction: its times and texts as stored.
struct LineContents {
    QString start, end, atime, job, workKind, workContent, notes;
};
LineContents lineContentsOf(const QueryResult& dayList, int row);
// The values of result row `row` of a day list query that its line and the day's totals
// use, at their column positions (the others empty).
QStringList dayListColumns(const QueryResult& dayList, int row);
// The start, end and duration texts of one result row of the day list query.
struct ListedTimes;
ListedTimes listedTimesOf(const QStringList& columns);
// The five cells of a day list line from the columns of one result row, its duration
// written in `language` (the source texts when none is named).
std::array<QString, 5> dayListCells(const QStringList& columns, const QString& recordRow,
                                    bool durationMode, const Translation* language = nullptr);

}  // namespace daylo
