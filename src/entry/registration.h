#pragma once
// Registering a report entry and listing the day's entries, without widgets: the input
// checks, the stored row, and the texts of the day list.

#include "figures.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace daylo {

class Database;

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
};

// The time and text checks, in their order. A text of only spaces and control characters
// is missing; ideographic spaces count as text.
std::optional<InputProblem> checkEntryInput(const EntryInput& input);
bool isBlankText(const QString& text);

// "9:30:00": the hour text, ":", the minute text, ":00".
QString entryTimeText(const QString& hour, const QString& minute);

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

// The columns that identify the report row a day list line showed.
struct ShownRow {
    QString dialyId, user, date, start;
};
// The row a day list line stands for, read from the record row the line keeps.
ShownRow shownRowOf(const QString& recordRow);
// Deletes the report row the line showed: same id, worker, date and start (report rows
// only), so a stale line never deletes a row another tablet stored under a reused id.
// Returns the rows deleted (0 when the row has changed or gone).
int deleteReportRow(Database& db, const ShownRow& row);

// The user's report rows of the date, joined with their jobs, by start text. Fills the
// data module's resultRows and resultColumns.
void queryDayList(Database& db, const QString& user, const QString& date);
// The values of result row `row` of the last day list query that its line and the day's
// totals use, at their column positions (the others empty).
QStringList dayListColumns(Database& db, int row);
// The start, end and duration texts of one result row of the day list query.
struct ListedTimes;
ListedTimes listedTimesOf(const QStringList& columns);
// The five cells of a day list line from the columns of one result row.
std::array<QString, 5> dayListCells(const QStringList& columns, const QString& recordRow,
                                    bool durationMode);

}  // namespace daylo
