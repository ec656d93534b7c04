/*
 * Plans, prices, stores, undoes and serializes a foreman's crew entry, in which one piece of work
 * becomes one report row for each chosen worker. planCrewEntry builds the confirm grid from the
 * user list, and judgeCrewLine re-checks one line against stored rows and approvals.
 * priceCrewBatch turns the ticked lines into a CrewBatch with a fresh id, using the same checks
 * and figure steps a worker's own entry uses. storeCrewBatch writes the batch in one write
 * transaction and records each row's quoted text in daylo_crew_entry. That record is what
 * undoCrewBatch and crewEntryOrigins compare against, and the batch id is what blocks a second
 * store of the same batch.
 */
#include "foreman/crewentry.h"

#include "foreman/foremantables.h"
#include "entry/entryhistory.h"
#include "entry/figures.h"
#include "entry/reportdate.h"
#include "store/database.h"
#include "store/settings.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace daylo {

namespace {

// A worker's name and rate text exactly as user_list holds them, keyed by user id in usersById.
struct UserRow {
    QString name, rate;
};

// Reads the whole user list in one query, so planning does not query once per member. A duplicate
// user_id keeps the last row read, because QHash::insert replaces.
QHash<QString, UserRow> usersById(Database& db)
{
    // The columns as the user list reads them: user_id, user_name, ..., w_gtanka (the rate).
    const QueryResult rows = db.query(QStringLiteral("select user_id, user_name, w_gtanka from user_list;"));
    QHash<QString, UserRow> users;
    for (int r = 0; r < rows.size(); ++r)
        users.insert(rows.value(r, 0), {rows.value(r, 1), rows.value(r, 2)});
    return users;
}

// Takes the job, kind, content and duration from the crew's shared work but the start and end from
// the line, because each line's times can be changed on the grid. The captions come from the
// settings so that the check's messages use the configured titles.
EntryInput inputOf(const CrewWork& work, const CrewLine& line, const SystemSettings& settings)
{
    EntryInput in;
    in.durationMode = work.durationMode;
    in.startHour = line.startHour;
    in.startMinute = line.startMinute;
    in.endHour = line.endHour;
    in.endMinute = line.endMinute;
    in.durationHours = work.durationHours;
    in.durationMinutes = work.durationMinutes;
    in.job = work.job;
    in.workKind = work.workKind;
    in.workContent = work.workContent;
    in.jobTitle = settings.jobCaption;
    in.kindTitle = settings.kindCaption;
    in.contentTitle = settings.contentCaption;
    return in;
}

// The figures exactly as a worker's own registration computes them (EntrySession): the rate
// in force, the day kind's factors, the derived rates, then the entry's figures.
StoredFigures figuresFor(const CrewWork& work, const QString& rateText, const SystemSettings& settings,
                         DayKind kind)
{
    WorkFields fields;
    // The rate is parsed again from the user list text rather than taken from the line's Decimal,
    // so the stored figures rest on the column as it was read at planning.
    applyRateInForce(fields, settings, userRateOf(rateText));
    selectFactors(fields, settings, kind);
    computeDerivedRates(fields, settings);
    computeEntryFigures(fields, work.durationMode, work.durationHours, work.durationMinutes);
    return storedFormOf(fields);
}

}  // namespace

// Clears both flags first, so a stale clash does not survive a change of times or duration mode.
// Stored times are checked only in start/end mode. The approval is read again on every call, so a
// day approved after planning shows up when the line is judged again.
void judgeCrewLine(Database& db, const CrewPlan& plan, CrewLine& line)
{
    const QString date = reportDateText(plan.date);
    line.overlap = line.sameStart = false;
    if (!plan.work.durationMode) {
        const StoredTimesCheck stored =
            checkStoredTimes(db, line.user, date, entryTimeText(line.startHour, line.startMinute),
                             entryTimeText(line.endHour, line.endMinute));
        line.overlap = stored.overlap;
        line.sameStart = stored.sameStart;
    }
    line.approval = approvalOfUnlocked(db, {line.user, date});
}

CrewPlan planCrewEntry(Database& db, const SystemSettings& settings, const QStringList& holidays, const QDate& date,
                       const CrewWork& work, const QList<CrewMember>& members)
{
    CrewPlan plan{date, work, {}};
    // Computed once from the plan's date, so every line carries the same holiday flag.
    const bool holiday = dayKindOf(date, holidays) == DayKind::SundayOrHoliday;
    // All of the member reads run in one read transaction, so every line reflects the same state
    // of the file.
    db.inReadTransaction([&] {
        const QHash<QString, UserRow> users = usersById(db);
        for (const CrewMember& member : members) {
            const auto it = users.constFind(member.user);
            // A member missing from the user list is dropped without a trace, so plan.lines can be
            // shorter than members.
            if (it == users.cend())
                continue;
            CrewLine line;
            line.user = member.user;
            line.name = it->name;
            WorkFields fields;
            // The rate is applied here only to show the value in force and to flag it as out of
            // range. The figures are priced later, in figuresFor.
            applyRateInForce(fields, settings, userRateOf(it->rate));
            line.rate = fields.rate;
            line.rateOutOfRange = fields.rateOutOfRange;
            line.rateColumn = it->rate;
            line.startHour = work.startHour;
            line.startMinute = work.startMinute;
            line.endHour = work.endHour;
            line.endMinute = work.endMinute;
            line.holiday = holiday;
            judgeCrewLine(db, plan, line);
            // Judging comes first, so line.approval is known before the tick is decided.
            line.ticked = !member.absent && !line.approval;
            plan.lines.append(line);
        }
    });
    return plan;
}

std::variant<InputProblem, CrewBatch> priceCrewBatch(const CrewPlan& plan, const SystemSettings& settings,
                                                     const QStringList& holidays, const QString& foreman,
                                                     const QString& tablet)
{
    // A new UUID is made on every call, and storeCrewBatch's duplicate check uses this id. Pricing
    // the same plan twice therefore yields two distinct batches.
    CrewBatch batch{QUuid::createUuid().toString(QUuid::WithoutBraces), foreman, tablet, plan.work.durationMode, {}};
    // One day kind for the plan's date is used for every row's factors.
    const DayKind kind = dayKindOf(plan.date, holidays);
    for (const CrewLine& line : plan.lines) {
        // Unticked lines are skipped, so the rows follow the ticked lines in plan order.
        if (!line.ticked)
            continue;
        // The first failing line ends pricing. Its message is prefixed with the worker's name and
        // a full-width colon, for example the name, then "：", then the check's message.
        if (const auto problem = checkEntryInput(inputOf(plan.work, line, settings)))
            return InputProblem{line.name + QStringLiteral("：") + problem->message, problem->beep, problem->missingTime};
        ReportRow row;
        row.user = line.user;
        row.date = reportDateText(plan.date);
        // In duration mode start and end stay empty here. storeCrewBatch fills them when the batch
        // is atPseudoStart.
        if (!plan.work.durationMode) {
            row.start = entryTimeText(line.startHour, line.startMinute);
            row.end = entryTimeText(line.endHour, line.endMinute);
        }
        row.job = plan.work.job;
        row.workKind = plan.work.workKind;
        row.workContent = plan.work.workContent;
        row.notes = plan.work.notes;
        try {
            // The planning flag is raised as the same exception, so it and any RateOutOfRange
            // thrown while computing the figures both end as one problem, with beep true and
            // missingTime false.
            if (line.rateOutOfRange)
                throw RateOutOfRange();
            row.figures = figuresFor(plan.work, line.rateColumn, settings, kind);
        } catch (const RateOutOfRange& e) {
            return InputProblem{line.name + QStringLiteral("：") + e.message(), true, false};
        }
        batch.rows.append(row);
    }
    // Every failing line returns earlier, so reaching here with no rows means no line was ticked.
    if (batch.rows.isEmpty())
        return InputProblem{QCoreApplication::translate("Foreman", "入力する人を選んでください。"), true, false};
    return batch;
}


namespace {

// Ordering by rowid gives insertion order, which is the batch's order because storeCrewBatch
// inserts one entry per row in turn. Undone entries are included, so an undone batch still counts
// as already stored.
QList<qint64> storedIdsOf(Database& db, const QString& batchId)
{
    const QueryResult rows =
        db.query(QStringLiteral("select dialy_id from daylo_crew_entry where batch_id=? order by rowid;"), {batchId});
    QList<qint64> ids;
    for (int r = 0; r < rows.size(); ++r)
        ids << rows.value(r, 0).toLongLong();
    return ids;
}

// Each worker-day is checked once. The message comes from the first approved day in row order, and
// later approved days are only listed. message must point to a string, which callers pass empty.
QList<WorkerDay> approvedDaysOf(Database& db, const CrewBatch& batch, QString* message)
{
    QList<WorkerDay> days;
    for (const ReportRow& row : batch.rows) {
        const WorkerDay day{row.user, row.date};
        if (days.contains(day))
            continue;
        if (const auto approval = approvalOfUnlocked(db, day)) {
            days.append(day);
            if (message->isEmpty())
                *message = approvedDayMessage(*approval);
        }
    }
    return days;
}

}  // namespace

// The duplicate check can only find anything once the tables exist. A refusal returns before any
// write with outcome left at its default, Refused. The tables are made only after both checks
// pass, at the first real write.
CrewStored storeCrewBatch(Database& db, const CrewBatch& batch, ApprovedDays approved)
{
    return db.inWriteTransaction([&] {
        CrewStored stored;
        if (hasForemanTables(db)) {
            stored.ids = storedIdsOf(db, batch.id);
            if (!stored.ids.isEmpty()) {
                // The earlier ids are returned and nothing is written. This also applies to a
                // batch that was undone.
                stored.outcome = CrewStored::Outcome::AlreadyStored;
                return stored;
            }
        }
        if (approved == ApprovedDays::Refuse) {
            stored.approvedDays = approvedDaysOf(db, batch, &stored.message);
            // Nothing has been written at this point, and outcome stays Refused from its default.
            if (!stored.approvedDays.isEmpty())
                return stored;
        }
        ensureForemanTablesUnlocked(db);
        const QString at = storedTimestamp();
        // Each row is copied by value, so the pseudo start can be set without touching the batch.
        for (ReportRow row : batch.rows) {
            // Each row's start hour is read inside this write transaction, after the batch's
            // earlier rows have been inserted. Start and end are both set to that hour with
            // minutes "00".
            if (batch.atPseudoStart)
                row.start = row.end =
                    entryTimeText(QString::number(durationStartHour(db, row.user, row.date)), QStringLiteral("00"));
            const qint64 id = insertReportRowUnlocked(db, row);
            // The row's text as stored: a deleted id that comes back is another row.
            db.exec(QStringLiteral("insert into daylo_crew_entry(dialy_id, batch_id, entered_by, entered_at, tablet, "
                                   "user_id, work_date, row_text) select ?, ?, ?, ?, ?, ?, ?, %1 from workdialy w "
                                   "where w.dialy_id=?;")
                        .arg(reportRowTextSql(QStringLiteral("w"))),
                    {id, batch.id, batch.foreman, at, batch.tablet, row.user, row.date, id});
            stored.ids << id;
        }
        stored.outcome = CrewStored::Outcome::Stored;
        return stored;
    });
}

// Returns 0 without opening a transaction when no foreman tables exist. Rows already undone are
// not selected again, so undoing the same batch a second time deletes nothing and returns 0.
int undoCrewBatch(Database& db, const QString& batchId)
{
    if (!hasForemanTables(db))
        return 0;
    return db.inWriteTransaction([&] {
        const QueryResult rows = db.query(
            QStringLiteral("select dialy_id, user_id, work_date, row_text from daylo_crew_entry where batch_id=? and "
                           "undone_at is null;"),
            {batchId});
        for (int r = 0; r < rows.size(); ++r) {
            // Any approved day aborts before the first delete, so either all eligible rows go or
            // none do, and -1 is returned.
            if (approvalOfUnlocked(db, {rows.value(r, 1), rows.value(r, 2)}))
                return -1;
        }
        // The count can be smaller than the number of entries, because a row whose stored text no
        // longer matches is kept.
        int deleted = 0;
        for (int r = 0; r < rows.size(); ++r) {
            // Only the row as stored: a row the office changed, or another under its id, stays.
            deleted += db.exec(QStringLiteral("delete from workdialy where dialy_id=? and %1=?;")
                                   .arg(reportRowTextSql(QStringLiteral("workdialy"))),
                               {rows.value(r, 0).toLongLong(), rows.value(r, 3)});
        }
        // The batch stays known, so the same batch arriving again from an outbox is not stored.
        db.exec(QStringLiteral("update daylo_crew_entry set undone_at=? where batch_id=? and undone_at is null;"),
                {storedTimestamp(), batchId});
        return deleted;
    });
}

// A foreman missing from the user list is shown by their entered_by id. Undone entries are
// excluded.
QHash<qint64, QString> crewEntryOrigins(Database& db, const WorkerDay& day)
{
    QHash<qint64, QString> origins;
    if (!hasForemanTables(db))
        return origins;
    // The row must still be the one entered: a deleted id reused by another row is not.
    const QueryResult rows = db.query(
        QStringLiteral("select c.dialy_id, coalesce(u.user_name, c.entered_by) from daylo_crew_entry c "
                       "join workdialy w on w.dialy_id=c.dialy_id and c.row_text=%1 "
                       "left join user_list u on u.user_id=c.entered_by where c.user_id=? and c.work_date=? and "
                       "c.undone_at is null;")
            .arg(reportRowTextSql(QStringLiteral("w"))),
        {day.user, day.date});
    for (int r = 0; r < rows.size(); ++r)
        origins.insert(rows.value(r, 0).toLongLong(), rows.value(r, 1));
    return origins;
}

QString crewOriginText(const QString& foremanName)
{
    // The foreman's name is inserted into the translated template at %1.
    return QCoreApplication::translate("Foreman", "班長 %1が入力").arg(foremanName);
}


namespace {

// The row's texts in column order, the figures' too: every one is stored as a text.
QStringList rowTexts(const ReportRow& r)
{
    const StoredFigures& f = r.figures;
    return {r.user,  r.date,  r.start, r.end,   r.job,   r.workKind, r.workContent, r.notes,   f.w_tanka, f.rtime,
            f.atime, f.ztime, f.ntime, f.mtime, f.ktime, f.r_tanka,  f.z_tanka,     f.n_tanka, f.m_tanka};
}

// Must equal the number of texts rowTexts returns, and the highest index rowOfTexts reads plus one
// (0 to 18).
constexpr int kRowTexts = 19;

// Reads purely by position: texts 0 to 7 are the row's fields and 8 to 18 are the figures, in the
// same order rowTexts writes them. t must hold at least kRowTexts items.
ReportRow rowOfTexts(const QStringList& t)
{
    return {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7],
            StoredFigures{t[8], t[9], t[10], t[11], t[12], t[13], t[14], t[15], t[16], t[17], t[18]}};
}

}  // namespace

// Each row is written as a bare array of strings with no column names, so the position of each
// text is the whole contract between the two ends. The output is compact JSON.
QByteArray crewBatchPayload(const CrewBatch& batch)
{
    QJsonArray rows;
    for (const ReportRow& row : batch.rows)
        rows.append(QJsonArray::fromStringList(rowTexts(row)));
    const QJsonObject o{{QStringLiteral("batch"), batch.id},
                        {QStringLiteral("foreman"), batch.foreman},
                        {QStringLiteral("tablet"), batch.tablet},
                        {QStringLiteral("pseudoStart"), batch.atPseudoStart},
                        {QStringLiteral("rows"), rows}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Rejects a parse error, a non-object, an empty batch id, a missing rows array, and any row that
// is not exactly kRowTexts strings. A missing foreman or tablet becomes empty and a missing
// pseudoStart becomes false. An empty rows array yields a batch with no rows.
std::optional<CrewBatch> crewBatchFromPayload(const QByteArray& payload)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    CrewBatch batch{o.value(QStringLiteral("batch")).toString(), o.value(QStringLiteral("foreman")).toString(),
                    o.value(QStringLiteral("tablet")).toString(), o.value(QStringLiteral("pseudoStart")).toBool(), {}};
    if (batch.id.isEmpty() || !o.value(QStringLiteral("rows")).isArray())
        return std::nullopt;
    for (const QJsonValue& value : o.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray texts = value.toArray();
        // A row that is not an array converts to an empty array, so it is rejected here as well.
        if (texts.size() != kRowTexts)
            return std::nullopt;
        QStringList t;
        for (const QJsonValue& text : texts) {
            if (!text.isString())
                return std::nullopt;
            t << text.toString();
        }
        batch.rows.append(rowOfTexts(t));
    }
    return batch;
}

}  // namespace daylo
