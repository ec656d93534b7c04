#include "registration.h"

#include "UsqliteDataModule.h"
#include "common.h"

namespace daylo {

namespace {
// Result columns of the day list query: the 21 report columns, then the job's.
constexpr int kStartTime = 3;
constexpr int kWdata1 = 5, kWdata2 = 6, kWdata3 = 7;
constexpr int kAtime = 10;
constexpr int kOrderName = 21 + 8, kWorksTitle1 = 21 + 14;
}  // namespace

bool IsBlankText(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

std::optional<InputProblem> CheckEntryInput(const EntryInput& in)
{
    const QString noTime = QStringLiteral("時間が選択されていません。");
    if (in.durationMode) {
        if (in.NHour.isEmpty() && in.Ntime.isEmpty())
            return InputProblem{noTime, false};
    } else if (in.shour.isEmpty() || in.stime.isEmpty() || in.ehour.isEmpty() ||
               in.etime.isEmpty()) {
        return InputProblem{noTime, false};
    }
    const std::pair<const QString*, const QString*> texts[] = {
        {&in.wdata1, &in.wtitle1}, {&in.wdata2, &in.wtitle2}, {&in.wdata3, &in.wtitle3}};
    for (const auto& [text, title] : texts) {
        if (IsBlankText(*text))
            return InputProblem{*title + QStringLiteral("が入力されていません"), true};
    }
    return std::nullopt;
}

QString EntryTimeText(const QString& hour, const QString& minute)
{
    return hour + u':' + minute + QStringLiteral(":00");
}

bool HasEntryAt(TDataModule1& db, const QString& user, const QString& date, const QString& start)
{
    return !db.QueryFieldList(QStringLiteral("select dialy_id from workdialy where daykind<10 and "
                                             "user_id=? and work_date=? and starttime=?;"),
                              0, {user, date, start})
                .isEmpty();
}

qint64 InsertReportRow(TDataModule1& db, const ReportRow& r)
{
    // The next id is read under the write lock, so another program numbering its rows the
    // same way cannot take the id between the read and the insert.
    db.ExecSql(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const qint64 id = InsertReportRowUnlocked(db, r);
        db.ExecSql(QStringLiteral("COMMIT"));
        return id;
    } catch (...) {
        try {
            db.ExecSql(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // no transaction left to roll back
        }
        throw;
    }
}

qint64 InsertReportRowUnlocked(TDataModule1& db, const ReportRow& r)
{
    const qint64 id = db.NextId(QStringLiteral("dialy_id"), QStringLiteral("workdialy"));
    const StoredFigures& f = r.figures;
    db.ExecSql(QStringLiteral(
                   "INSERT INTO workdialy(dialy_id,user_id,work_date,starttime,endtime,wdata1,"
                   "wdata2,wdata3,w_tanka,rtime,atime,ztime,ntime,mtime,ktime,daykind,r_tanka,"
                   "z_tanka,n_tanka,m_tanka,notes) "
                   "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);"),
               {QString::number(id), r.user, r.date, r.start, r.end, r.wdata1, r.wdata2, r.wdata3,
                f.w_tanka, f.rtime, f.atime, f.ztime, f.ntime, f.mtime, f.ktime,
                QStringLiteral("0"), f.r_tanka, f.z_tanka, f.n_tanka, f.m_tanka, r.notes});
    return id;
}

ShownRow ShownRowOf(const QString& recordRow)
{
    return {FieldOf(recordRow, 1), FieldOf(recordRow, 2), FieldOf(recordRow, 3), FieldOf(recordRow, 4)};
}

int DeleteReportRow(TDataModule1& db, const ShownRow& row)
{
    return db.ExecSql(QStringLiteral("delete from workdialy where dialy_id=? and user_id=? and "
                                     "work_date=? and starttime=? and daykind<10;"),
                      {row.dialyId, row.user, row.date, row.start});
}

void QueryDayList(TDataModule1& db, const QString& user, const QString& date)
{
    db.QueryRows(QStringLiteral("select * from workdialy left join project on "
                                "workdialy.wdata1=project.project_number where "
                                "workdialy.user_id=? and workdialy.daykind<10 and "
                                "workdialy.work_date=? order by workdialy.starttime;"),
                 {user, date});
}

std::array<QString, 5> DayListCells(const QStringList& columns, const QString& recordRow,
                                    bool durationMode)
{
    std::array<QString, 5> cells;
    cells[0] = ReplaceAll(recordRow, QStringLiteral("\r\n"), QStringLiteral("\t"));
    if (durationMode) {
        const QString atime = columns.value(kAtime);
        const QString hours = SplitPart(atime, u':', 1);
        const QString minutes = SplitPart(atime, u':', 2);
        cells[1] = minutes != u"00" ? hours + QStringLiteral("時間") + minutes + QStringLiteral("分")
                                    : hours + QStringLiteral("時間");
    } else {
        cells[1] = columns.value(kStartTime);
    }
    cells[2] = columns.value(kWdata1) + u' ' + columns.value(kOrderName) + u' ' +
               columns.value(kWorksTitle1);
    cells[3] = columns.value(kWdata2);
    cells[4] = columns.value(kWdata3);
    return cells;
}

}  // namespace daylo
