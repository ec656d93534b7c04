/*
 * Checks, stores and deletes a worker's report rows in workdialy and builds the day list's lines
 * from them. checkEntryInput validates the form before anything is written. storeReportRow then,
 * in a single write transaction, picks a pseudo start when asked, inserts the row under the next
 * dialy_id and re-reads the day list, so the list shown matches what was committed. The day list
 * query returns every report and job column followed by five key columns. shownRowOf takes those
 * keys so that a delete removes exactly the row that was shown, and the other helpers build each
 * line's cells.
 */
#include "entry/registration.h"

#include <QCoreApplication>

#include "store/database.h"
#include "entry/daysummary.h"
#include "core/textfields.h"

#include <algorithm>

namespace daylo {

namespace {
// Result columns of the day list query: the 21 report columns, then the job's.
constexpr int kStartTime = 3;
constexpr int kWdata1 = 5, kWdata2 = 6, kWdata3 = 7;
constexpr int kAtime = 10;
constexpr int kNotes = 20;
// The project's columns begin after the 21 report columns, so its indexes count from 21.
constexpr int kOrderName = 21 + 8, kWorksTitle1 = 21 + 14;
// After the record columns: rowid, dialy_id, user_id, work_date, starttime.
constexpr int kDayListKeys = 5;
}  // namespace

bool isBlankText(const QString& text)
{
    for (QChar c : text) {
        // Any character above U+0020 makes the text non-blank: spaces and control characters do
        // not, but a non-ASCII space such as U+3000 counts as text.
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

std::optional<InputProblem> checkEntryInput(const EntryInput& in)
{
    const QString noTime = QCoreApplication::translate("Registration", "時間が選択されていません。");
    // In duration mode either field may be empty, but not both; in start/end mode all four fields
    // are needed.
    if (in.durationMode) {
        if (in.durationHours.isEmpty() && in.durationMinutes.isEmpty())
            return InputProblem{noTime, false, true};
    } else if (in.startHour.isEmpty() || in.startMinute.isEmpty() || in.endHour.isEmpty() ||
               in.endMinute.isEmpty()) {
        return InputProblem{noTime, false, true};
    }
    // The fields are checked in this order, so only the first blank among job, kind and content is
    // reported, named by its title.
    const std::pair<const QString*, const QString*> texts[] = {
        {&in.job, &in.jobTitle}, {&in.workKind, &in.kindTitle}, {&in.workContent, &in.contentTitle}};
    for (const auto& [text, title] : texts) {
        if (isBlankText(*text))
            return InputProblem{QCoreApplication::translate("Registration", "%1が入力されていません").arg(*title), true};
    }
    return std::nullopt;
}

QString entryTimeText(const QString& hour, const QString& minute)
{
    // No padding is added: "9" and "05" give "9:05:00".
    return hour + u':' + minute + QStringLiteral(":00");
}

int pseudoStartHour(const QStringList& dayStarts)
{
    // With n entries the next hour tried is n+1. When that hour is taken, one past the highest
    // whole hour in the form h:00:00 is used, so starts "3:00:00" and "7:00:00" give 8.
    const int next = int(dayStarts.size()) + 1;
    if (!dayStarts.contains(entryTimeText(QString::number(next), QStringLiteral("00"))))
        return next;
    int highest = 0;
    for (const QString& start : dayStarts) {
        const QStringList parts = start.split(u':');
        bool ok = false;
        const int hour = parts.value(0).toInt(&ok);
        if (ok && parts.size() == 3 && parts[1] == u"00" && parts[2] == u"00")
            highest = std::max(highest, hour);
    }
    return highest + 1;
}

int durationStartHour(Database& db, const QString& user, const QString& date)
{
    // Only the day's report rows (daykind<10) count, the same rows that the day list shows.
    const QueryResult rows = db.query(QStringLiteral("select starttime from workdialy where user_id=? and "
                                                     "work_date=? and daykind<10;"),
                                      {user, date});
    QStringList starts;
    for (int r = 0; r < rows.size(); ++r)
        starts << rows.value(r, 0);
    return pseudoStartHour(starts);
}

QString pseudoStartOf(Database& db, const QString& user, const QString& date)
{
    return entryTimeText(QString::number(durationStartHour(db, user, date)), QStringLiteral("00"));
}

bool hasEntryAt(Database& db, const QString& user, const QString& date, const QString& start)
{
    return !db.queryFirstRow(QStringLiteral("select dialy_id from workdialy where daykind<10 and "
                                             "user_id=? and work_date=? and starttime=?;"),
                              0, {user, date, start})
                .isEmpty();
}

qint64 insertReportRow(Database& db, const ReportRow& r)
{
    // The next id is read under the write lock, so another program numbering its rows the
    // same way cannot take the id between the read and the insert.
    return db.inWriteTransaction([&] { return insertReportRowUnlocked(db, r); });
}

qint64 insertReportRowUnlocked(Database& db, const ReportRow& r)
{
    // The id is read with the same lock as the insert, so this must run inside a write
    // transaction, as insertReportRow and storeReportRow provide.
    const qint64 id = db.nextId(QStringLiteral("dialy_id"), QStringLiteral("workdialy"));
    const StoredFigures& f = r.figures;
    // daykind is written as "0", below the 10 that every query here filters on, so the row shows
    // in the day list and in the totals.
    db.exec(QStringLiteral(
                   "INSERT INTO workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,"
                   "wdata2,wdata3,w_tanka,rtime,atime,ztime,ntime,mtime,ktime,daykind,r_tanka,"
                   "z_tanka,n_tanka,m_tanka,notes) "
                   "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);"),
               {QString::number(id), r.user, r.date, r.start, r.end, r.job, r.workKind, r.workContent,
                f.w_tanka, f.rtime, f.atime, f.ztime, f.ntime, f.mtime, f.ktime,
                QStringLiteral("0"), f.r_tanka, f.z_tanka, f.n_tanka, f.m_tanka, r.notes});
    return id;
}

StoredEntry storeReportRow(Database& db, ReportRow row, bool atPseudoStart)
{
    return db.inWriteTransaction([&] {
        // Start and end are both set to the pseudo start, chosen inside the transaction so that it
        // sees every row committed before it.
        if (atPseudoStart)
            row.start = row.end = pseudoStartOf(db, row.user, row.date);
        StoredEntry stored;
        stored.id = insertReportRowUnlocked(db, row);
        stored.start = row.start;
        // The day list is read before the commit, so it already includes the new row.
        stored.day = queryDayList(db, row.user, row.date);
        return stored;
    });
}

int deleteReportRow(Database& db, const ShownRow& row)
{
    // A row without a rowid deletes nothing.
    if (!row.rowid.isValid())
        return 0;
    // Every shown key must still match, and IS also matches nulls, so a row changed or replaced
    // since it was shown is left alone and 0 is returned.
    return db.exec(QStringLiteral("delete from workdialy where rowid=? and dialy_id IS ? and user_id IS ? and "
                                  "work_date IS ? and starttime IS ? and daykind<10;"),
                   {row.rowid, row.dialyId, row.user, row.date, row.start});
}

QueryResult queryDayList(Database& db, const QString& user, const QString& date)
{
    // The five key columns come last and are passed as keys (kDayListKeys); rows are ordered by
    // starttime as text.
    return db.query(QStringLiteral("select *, workdialy.rowid, workdialy.dialy_id, workdialy.user_id, "
                                   "workdialy.work_date, workdialy.starttime from workdialy left join project on "
                                   "workdialy.wdata1=project.project_number where "
                                   "workdialy.user_id=? and workdialy.daykind<10 and "
                                   "workdialy.work_date=? order by workdialy.starttime;"),
                    {user, date}, kDayListKeys);
}

ShownRow shownRowOf(const QueryResult& dayList, int row)
{
    return {dayList.key(row, 0), dayList.key(row, 1), dayList.key(row, 2), dayList.key(row, 3),
            dayList.key(row, 4)};
}

LineContents lineContentsOf(const QueryResult& dayList, int row)
{
    return {dayList.value(row, kStartTime), dayList.value(row, kStartTime + 1), dayList.value(row, kAtime),
            dayList.value(row, kWdata1),    dayList.value(row, kWdata2),        dayList.value(row, kWdata3),
            dayList.value(row, kNotes)};
}

QStringList dayListColumns(const QueryResult& dayList, int row)
{
    // Only the values a line and the day's totals show: a null text costs nothing.
    QStringList columns(kWorksTitle1 + 1);
    // Only these eight columns are filled, in a list sized to the highest index, so columns.value
    // uses the same indexes as the query result.
    for (int c : {kStartTime, kStartTime + 1, kWdata1, kWdata2, kWdata3, kAtime, kOrderName, kWorksTitle1})
        columns[c] = dayList.value(row, c);
    return columns;
}

ListedTimes listedTimesOf(const QStringList& columns)
{
    return {columns.value(kStartTime), columns.value(kStartTime + 1), columns.value(kAtime)};
}

std::array<QString, 5> dayListCells(const QStringList& columns, const QString& recordRow,
                                    bool durationMode, const Translation* language)
{
    // Without a translation the Japanese texts are used.
    const Translation& words = language ? *language : Translation::of(QStringLiteral("ja"));
    std::array<QString, 5> cells;
    cells[0] = replaceAll(recordRow, QStringLiteral("\r\n"), QStringLiteral("\t"));
    if (durationMode) {
        const QString atime = columns.value(kAtime);
        const QString hours = splitPart(atime, u':', 1);
        const QString minutes = splitPart(atime, u':', 2);
        // Parts 1 and 2 of atime are taken as hours and minutes; when the minutes are "00", only
        // the hours are shown.
        cells[1] = minutes != u"00" ? words.text("Registration", QT_TRANSLATE_NOOP("Registration", "%1時間%2分")).arg(hours, minutes)
                                    : words.text("Registration", QT_TRANSLATE_NOOP("Registration", "%1時間")).arg(hours);
    } else {
        cells[1] = columns.value(kStartTime);
    }
    // The job cell joins the job number, order name and job title with spaces; the last two are
    // empty when no project matched.
    cells[2] = columns.value(kWdata1) + u' ' + columns.value(kOrderName) + u' ' +
               columns.value(kWorksTitle1);
    cells[3] = columns.value(kWdata2);
    cells[4] = columns.value(kWdata3);
    return cells;
}

}  // namespace daylo
