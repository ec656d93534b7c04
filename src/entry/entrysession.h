#pragma once
// One worker's entry at the tablet, without widgets: who is logged in, the report date and
// its rates, the day's rows, the undo offer and the recent choices. It registers, deletes,
// undoes and repeats through a ReportSource, and signals every change so the pages can
// show it. Questions to the worker stay with the pages: the session says what would be
// stored and what the stored rows say about it, and stores when told to.

#include "entry/daysummary.h"
#include "entry/figures.h"
#include "entry/registration.h"
#include "entry/reportsource.h"
#include "store/settings.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <utility>
#include <variant>

namespace daylo {

// The user id of the administrator.
inline const QString kAdministratorId = QStringLiteral("000");

struct Worker {
    QString id, department, name;
    // The worker's own rate (in force when the file says so); nothing when the office set
    // it beyond what the program can hold.
    std::optional<Decimal> rate = Decimal();
    bool isAdministrator() const { return id == kAdministratorId; }
};

// An entry that passed its checks: the row it would store and what the stored rows of the
// day say about it.
struct PreparedEntry {
    ReportRow row;
    bool sameStart = false;  // a row of the day starts at the same time
    bool overlap = false;    // a row of the day shares time with it
    QString pseudoStartHour;  // duration entries: their place in the day
};

// What repeating earlier work fills in.
struct WorkProposal {
    WorkChoice choice;
    std::optional<JobDetails> job;
    std::optional<std::pair<QString, QString>> start;  // hour and minute texts
};

// A day list line loaded into the form for a correction.
struct LineEdit {
    ShownRow row;  // the row it replaces when registered
    WorkProposal work;
    LineContents contents;
};

class EntrySession : public QObject {
    Q_OBJECT

public:
    explicit EntrySession(ReportSource& source, QObject* parent = nullptr);

    // The office's settings and the year's holidays, read at start-up.
    void setOfficeSettings(const SystemSettings& settings, const QStringList& holidays);
    const SystemSettings& officeSettings() const { return settings_; }
    bool durationEntry() const { return settings_.durationEntry; }
    const QStringList& holidays() const { return holidays_; }
    ReportSource& source() { return source_; }
    // What the report page reads besides the entry: the notes' phrases, the worker's recent
    // notes, and a job by its number.
    QStringList phrases() { return source_.phrases(); }
    QStringList recentNotes(const QString& workerId) { return source_.recentNotes(workerId); }
    std::optional<JobDetails> jobDetails(const QString& number) { return source_.jobDetails(number); }

    void logIn(const Worker& worker);
    // Nobody: the tablet waits for the next worker.
    void logOut() { logIn(Worker{}); }
    const Worker& worker() const { return worker_; }
    bool loggedIn() const { return !worker_.id.isEmpty(); }

    void setReportDate(const QDate& date);
    QDate reportDate() const { return reportDate_; }
    QString reportDateText() const;
    // Otherwise the pages name the date wherever the worker could miss it.
    bool reportDateIsToday() const;
    // "12/16（水）".
    QString shortReportDate() const;
    DayKind dayKind() const;

    // The rate, factors and derived rates of the entry being made.
    const WorkFields& work() const { return work_; }
    // The rate in force for a worker's own rate (nobody: 0), as the file's settings choose.
    void setRateInForce(std::optional<Decimal> workerRate);

    // The worker's rows of the report date, read again.
    void reloadDay();
    int dayEntryCount() const { return int(dayRows_.size()); }
    // The cells of each day list line (the hidden record row first), written in `language`
    // (the source texts when none is named).
    QList<QStringList> dayLines(const Translation* language = nullptr) const;
    const DaySummary& daySummary() const { return summary_; }
    // The day list line (1 = the first) of the stored row with that id; 0 when none.
    int dayLineOf(qint64 id) const;

    // The checks, then the figures and the day's stored rows for an entry; stores nothing.
    std::variant<InputProblem, PreparedEntry> prepareEntry(const EntryInput& input, const QString& notes);
    // Stores a prepared entry and reads the day again; returns its id.
    qint64 storeEntry(const PreparedEntry& entry);

    enum class Deletion { NoRow, Deleted, Changed };
    // Deletes the row of day list line `line` (1 = the first) and offers its undo. A line
    // without a row deletes nothing; a row changed or gone since it was listed is left.
    // The day is read again in every case.
    Deletion deleteLine(int line);
    // The row line `line` shows now (none for a line without one): what a question about
    // the line speaks of, deleted by deleteRow even when the list is read again meanwhile.
    std::optional<ShownRow> rowOfLine(int line) const;
    Deletion deleteRow(const std::optional<ShownRow>& row);
    // The line's row and what it holds, for a correction; none for a line without a row.
    std::optional<LineEdit> lineForEdit(int line);
    // prepareEntry for a correction of `old`: the day's other rows answer the time
    // questions, and a duration entry keeps the old row's place in the day.
    std::variant<InputProblem, PreparedEntry> prepareReplacement(const EntryInput& input, const QString& notes,
                                                                 const LineEdit& old);
    // Deletes the old row as a deletion does and stores the new one in its place, in one
    // write, and offers the undo; the new row's id, none when the old row changed or is gone
    // (nothing stored). The day is read again in every case.
    std::optional<qint64> replaceRow(const ShownRow& old, const PreparedEntry& entry);

    bool undoOffered() const { return undo_.has_value(); }
    // The offer undoes a correction (not a deletion).
    bool undoIsCorrection() const { return undo_ && undo_->replacement.has_value(); }
    int undoSecondsLeft() const;
    // Stores the deleted row again while the offer lasts (a correction: takes the new row
    // first); the offer ends once stored. False when the new row had changed meanwhile.
    bool undoDeletion();
    void endUndoOffer();
    static constexpr int kUndoSeconds = 10;

    // The worker's row stored last, with the start after the day's latest end.
    std::optional<WorkProposal> repeatLastWork();
    // The worker's most recent distinct choices, kept for recentProposal().
    const QList<WorkChoice>& loadRecentWork();
    std::optional<WorkProposal> recentProposal(int index);

    // Whether the tablet shows the pay line at all (a tablet option).
    void setPayLineShown(bool shown);
    bool payLineShown() const { return payLineShown_; }
    // The line under the entry fields: a duration's pay, or the day's rates.
    QString payPreview(const QString& durationHours, const QString& durationMinutes) const;

signals:
    void workerChanged();
    void reportDateChanged();
    void rateChanged();
    void dayChanged();
    void undoOfferChanged(bool offered);

private:
    // Shows a day list read by a query of the worker's day.
    void showDay(const QueryResult& day);

    ReportSource& source_;
    SystemSettings settings_;
    QStringList holidays_;
    Worker worker_;
    QDate reportDate_;
    WorkFields work_;
    QList<ShownRow> dayRows_;
    QList<QStringList> dayColumns_;  // each listed row's columns and its record row
    QStringList dayRecords_;
    QList<LineContents> dayContents_;
    QList<ListedTimes> dayTimes_;
    QStringList dayStarts_;  // the listed rows' start texts
    DaySummary summary_;
    struct UndoOffer {
        StoredRow row;
        QDateTime until;
        std::optional<ShownRow> replacement;  // a correction's new row
    };
    void offerUndo(StoredRow row, std::optional<ShownRow> replacement);
    std::optional<UndoOffer> undo_;
    QTimer undoTimer_;
    QList<WorkChoice> recent_;
    bool payLineShown_ = true;
};

}  // namespace daylo
