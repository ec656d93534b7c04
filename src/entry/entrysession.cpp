#include "entry/entrysession.h"

#include "core/clock.h"
#include "core/textfields.h"
#include "entry/reportdate.h"

#include <QCoreApplication>

namespace daylo {

EntrySession::EntrySession(ReportSource& source, QObject* parent) : QObject(parent), source_(source)
{
    undoTimer_.setSingleShot(true);
    connect(&undoTimer_, &QTimer::timeout, this, &EntrySession::endUndoOffer);
}

void EntrySession::setOfficeSettings(const SystemSettings& settings, const QStringList& holidays)
{
    settings_ = settings;
    holidays_ = holidays;
    if (reportDate_.isValid())
        selectFactors(work_, settings_, dayKind());
}

void EntrySession::logIn(const Worker& worker)
{
    endUndoOffer();  // another worker's deletion is not this one's to undo
    recent_.clear();
    worker_ = worker;
    // The base rate or the worker's own, as the office's settings choose: either way the
    // rate in force is set here, not left to whoever set the settings.
    setRateInForce(worker.rate);
    emit workerChanged();
    reloadDay();
}

void EntrySession::setReportDate(const QDate& date)
{
    reportDate_ = date;
    selectFactors(work_, settings_, dayKind());
    emit reportDateChanged();
}

QString EntrySession::reportDateText() const
{
    return daylo::reportDateText(reportDate_);
}

bool EntrySession::reportDateIsToday() const
{
    return !reportDate_.isValid() || reportDate_ == currentClock().today();
}

QString EntrySession::shortReportDate() const
{
    return shortDateText(reportDate_);
}

DayKind EntrySession::dayKind() const
{
    return dayKindOf(reportDate_, holidays_);
}

void EntrySession::setRateInForce(std::optional<Decimal> workerRate)
{
    applyRateInForce(work_, settings_, workerRate);
    emit rateChanged();
}

void EntrySession::reloadDay()
{
    showDay(source_.dayRows(worker_.id, reportDateText()));
}

void EntrySession::showDay(const QueryResult& result)
{
    dayRows_.clear();
    dayColumns_.clear();
    dayRecords_.clear();
    dayContents_.clear();
    dayStarts_.clear();
    QList<ListedTimes> times;
    for (int i = 0; i < result.size(); ++i) {
        const QStringList columns = dayListColumns(result, i);
        times.append(listedTimesOf(columns));
        dayStarts_.append(times.back().start);
        dayColumns_.append(columns);
        dayRecords_.append(result.recordRows()[i]);
        dayRows_.append(shownRowOf(result, i));
        dayContents_.append(lineContentsOf(result, i));
    }
    summary_ = summarizeDay(times, settings_.durationEntry);
    dayTimes_ = times;
    if (!reportDateIsToday())
        summary_.otherDay = reportDate_;
    emit dayChanged();
}

QList<QStringList> EntrySession::dayLines(const Translation* language) const
{
    const Translation& words = language ? *language : Translation::of(QStringLiteral("ja"));
    QList<QStringList> lines;
    for (qsizetype i = 0; i < dayColumns_.size(); ++i) {
        auto cells = dayListCells(dayColumns_[i], dayRecords_[i], settings_.durationEntry, &words);
        // A row kept on the tablet until the shared file can be reached again.
        if (isUnsentId(dayRows_[i].dialyId.toLongLong()))
            cells[2] = words.text("daylo::EntrySession", QT_TRANSLATE_NOOP("daylo::EntrySession", "未送信")) + u' ' + cells[2];
        lines.append(QStringList(cells.begin(), cells.end()));
    }
    return lines;
}

std::variant<InputProblem, PreparedEntry> EntrySession::prepareEntry(const EntryInput& input,
                                                                      const QString& notes)
{
    if (const auto problem = checkEntryInput(input))
        return *problem;
    // A date no report can have (a restored 9999/12/31) is never stored.
    if (reportDate_.isValid() && !isReportableDate(reportDate_, currentClock().today()))
        return InputProblem{QCoreApplication::translate("EntrySession", "%1 の日報は登録できません。日付を選び直してください。")
                                .arg(reportDateText()),
                            true};
    computeDerivedRates(work_, settings_);
    PreparedEntry entry;
    ReportRow& row = entry.row;
    const QString user = worker_.id, date = reportDateText();
    if (input.durationMode) {
        // Its place in the listed day, or the next free one after a deletion. Storing finds
        // it again under the write lock, where another tablet's entry of the worker counts.
        entry.pseudoStartHour = QString::number(pseudoStartHour(dayStarts_));
        row.start = row.end = entryTimeText(entry.pseudoStartHour, QStringLiteral("00"));
    } else {
        row.start = entryTimeText(input.startHour, input.startMinute);
        row.end = entryTimeText(input.endHour, input.endMinute);
        const StoredTimesCheck stored = source_.checkTimes(user, date, row.start, row.end);
        entry.sameStart = stored.sameStart;
        entry.overlap = stored.overlap;
    }
    computeEntryFigures(work_, input.durationMode, input.durationHours, input.durationMinutes);
    row.user = user;
    row.date = date;
    row.job = input.job;
    row.workKind = input.workKind;
    row.workContent = input.workContent;
    row.notes = storedNoteText(notes);
    row.figures = storedFormOf(work_);
    return entry;
}

qint64 EntrySession::storeEntry(const PreparedEntry& entry)
{
    const StoredEntry stored = source_.insert(entry.row, !entry.pseudoStartHour.isEmpty());
    showDay(stored.day);
    return stored.id;
}

int EntrySession::dayLineOf(qint64 id) const
{
    // The last of twins: an office row may share the id, the new one is stored after it.
    for (qsizetype i = dayRows_.size() - 1; i >= 0; --i) {
        bool ok = false;
        if (dayRows_[i].dialyId.toLongLong(&ok) == id && ok)
            return int(i) + 1;
    }
    return 0;
}

EntrySession::Deletion EntrySession::deleteLine(int line)
{
    return deleteRow(rowOfLine(line));
}

std::optional<ShownRow> EntrySession::rowOfLine(int line) const
{
    if (line < 1 || line > dayRows_.size())
        return std::nullopt;
    return dayRows_[line - 1];
}

EntrySession::Deletion EntrySession::deleteRow(const std::optional<ShownRow>& row)
{
    if (!row) {
        reloadDay();
        return Deletion::NoRow;
    }
    ReportSource::Taken taken = source_.take(*row, worker_.id, reportDateText());
    if (!taken.row) {
        showDay(taken.day);
        return Deletion::Changed;
    }
    offerUndo(std::move(*taken.row), std::nullopt);
    showDay(taken.day);
    return Deletion::Deleted;
}

void EntrySession::offerUndo(StoredRow row, std::optional<ShownRow> replacement)
{
    undo_ = UndoOffer{std::move(row), currentClock().now().addSecs(kUndoSeconds), std::move(replacement)};
    undoTimer_.start(kUndoSeconds * 1000);
    emit undoOfferChanged(true);
}

int EntrySession::undoSecondsLeft() const
{
    if (!undo_)
        return 0;
    return int(qMax<qint64>(0, (currentClock().now().msecsTo(undo_->until) + 999) / 1000));
}

std::optional<LineEdit> EntrySession::lineForEdit(int line)
{
    if (line < 1 || line > dayRows_.size())
        return std::nullopt;
    const LineContents& contents = dayContents_[line - 1];
    const WorkChoice choice{contents.job, contents.workKind, contents.workContent};
    return LineEdit{dayRows_[line - 1], WorkProposal{choice, source_.jobDetails(choice.job), std::nullopt}, contents};
}

std::variant<InputProblem, PreparedEntry> EntrySession::prepareReplacement(const EntryInput& input,
                                                                            const QString& notes, const LineEdit& old)
{
    auto prepared = prepareEntry(input, notes);
    auto* entry = std::get_if<PreparedEntry>(&prepared);
    if (!entry)
        return prepared;
    if (input.durationMode) {
        entry->row.start = old.contents.start;
        entry->row.end = old.contents.end;
        entry->pseudoStartHour.clear();
        return prepared;
    }
    // The row corrected does not count: only the day's other listed rows ask.
    entry->sameStart = entry->overlap = false;
    const std::optional<DaySpan> span = spanOf(entry->row.start, entry->row.end);
    for (qsizetype i = 0; i < dayRows_.size(); ++i) {
        if (dayRows_[i].rowid == old.row.rowid)
            continue;
        entry->sameStart = entry->sameStart || dayTimes_[i].start == entry->row.start;
        const std::optional<DaySpan> other = spanOf(dayTimes_[i].start, dayTimes_[i].end);
        entry->overlap = entry->overlap || (span && other && overlap(*span, *other));
    }
    return prepared;
}

std::optional<qint64> EntrySession::replaceRow(const ShownRow& old, const PreparedEntry& entry)
{
    ReportSource::Replaced replaced = source_.replace(old, entry.row);
    showDay(replaced.day);
    if (!replaced.old)
        return std::nullopt;
    // The new row as the list shows it, for the undo: by its place in the table where that is
    // known (an office's id may be a text), else by its id.
    int line = 0;
    for (qsizetype i = 0; replaced.rowid != 0 && i < dayRows_.size() && line == 0; ++i) {
        if (dayRows_[i].rowid.toLongLong() == replaced.rowid)
            line = int(i) + 1;
    }
    offerUndo(std::move(*replaced.old), rowOfLine(line > 0 ? line : dayLineOf(replaced.id)));
    return replaced.id;
}

bool EntrySession::undoDeletion()
{
    if (!undo_)
        return true;
    if (currentClock().now() > undo_->until) {
        endUndoOffer();  // the offer had run out
        return true;
    }
    // A correction goes back whole: its new row out, the old one in, as each was.
    if (undo_->replacement) {
        ReportSource::Taken taken = source_.take(*undo_->replacement, worker_.id, reportDateText());
        if (!taken.row) {
            endUndoOffer();
            showDay(taken.day);
            return false;
        }
    }
    // A failed store (a busy office program) throws before anything is committed: the offer
    // stays for another press. After a store the offer is gone, so a row is never stored twice.
    const ReportSource::Restored restored = source_.restore(undo_->row, worker_.id, reportDateText());
    endUndoOffer();
    showDay(restored.day);
    return true;
}

void EntrySession::endUndoOffer()
{
    undoTimer_.stop();
    if (!undo_)
        return;
    undo_.reset();
    emit undoOfferChanged(false);
}

std::optional<WorkProposal> EntrySession::repeatLastWork()
{
    const std::optional<WorkChoice> last = source_.lastWork(worker_.id);
    if (!last)
        return std::nullopt;
    WorkProposal proposal{*last, source_.jobDetails(last->job), std::nullopt};
    // The next entry usually starts where the day's work ended so far.
    if (!settings_.durationEntry) {
        if (const std::optional<int> end = source_.latestEnd(worker_.id, reportDateText()))
            proposal.start = startChoiceAtOrAfter(*end);
    }
    return proposal;
}

const QList<WorkChoice>& EntrySession::loadRecentWork()
{
    recent_ = source_.recentWork(worker_.id);
    return recent_;
}

std::optional<WorkProposal> EntrySession::recentProposal(int index)
{
    if (index < 0 || index >= recent_.size())
        return std::nullopt;
    const WorkChoice& choice = recent_[index];
    return WorkProposal{choice, source_.jobDetails(choice.job), std::nullopt};
}

void EntrySession::setPayLineShown(bool shown)
{
    if (shown == payLineShown_)
        return;
    payLineShown_ = shown;
    emit rateChanged();
}

QString EntrySession::payPreview(const QString& durationHours, const QString& durationMinutes) const
{
    // A rate the office set out of range: the line says so, and registering refuses.
    if (work_.rateOutOfRange)
        return RateOutOfRange().message();
    try {
        if (settings_.durationEntry)
            return durationPayPreview(work_, settings_, durationHours, durationMinutes);
        return dayRatesPreview(work_, settings_, dayKind());
    } catch (const RateOutOfRange& e) {
        return e.message();
    }
}

}  // namespace daylo
