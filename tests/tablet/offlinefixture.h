/*
 * Builds a tablet's parts over a shared SQLite file in a temporary test folder, and gives the
 * Offline tests helpers to drop and restore that file and to make and read entries. TabletParts
 * wires a ShareLine and a LocalStore into a TabletSource, with an EntrySession over it.
 * Offline::SetUp makes the share and data folders and the shared file before any test calls
 * tablet(). Renaming the share folder away makes sharedPath_ unreachable, while awayPath() still
 * reaches the file directly.
 */
#pragma once
// A tablet's parts over a shared file in a test folder whose share can drop (the file's
// folder moved away and back), and the worker's entries as a registration makes them.

#include "entry/entrysession.h"
#include "entry/localstore.h"
#include "entry/outboxsender.h"
#include "store/settings.h"
#include "tablet/tabletsource.h"

#include "testutil.h"

#include <QDir>

#include <memory>

namespace daylo::test {

using namespace daylo;

inline const char* const kTitleOptions = "[Project_Number]=仕事番号\r\n[TITLE12]=作業種別\r\n[TITLE13]=作業内容\r\n"
                            "[Base_Wtanka]=1500\r\n";
inline const char* const kTimeRule = "[Over_Avr]=1.25\r\n[Night_Avr]=1.5\r\n[Morning_Avr]=1.2\r\n"
                        "[S_Day_Avr]=1.35\r\n[S_Over_Avr]=1.6\r\n[S_Night_Avr]=1.6\r\n"
                        "[S_Morning_Avr]=1.35\r\n[Digit]=0\r\n[Round]=0\r\n";
inline const char* const kDuration = "[Admin_Opt5]=True\r\n";
// Leaves out dialy_id and user_id, so rows stored by different workers under different ids compare
// equal in rowsOf.
inline const QString kColumnsButId = QStringLiteral(
    "work_date,starttime,endtime,wdata1,wdata2,wdata3,w_tanka,rtime,atime,ztime,ntime,mtime,ktime,daykind,"
    "r_tanka,z_tanka,n_tanka,m_tanka,notes");

// The parts of a tablet that an entry goes through, over a line to the shared file.
struct TabletParts {
    TabletParts(const QString& sharedPath, const QString& dataFolder, bool duration)
        : store(LocalStore::pathIn(dataFolder)), source(line, store), session(source)
    {
        // Opens the line's own Database through call; the path is captured by value.
        line.call([sharedPath](Database& db, ShareCall&) { db.open(sharedPath); });
        source.setDatabasePath(sharedPath);
        SystemSettings settings;
        // Duration entry is switched on only by appending kDuration to the title text.
        applyTitleText(settings, QString::fromUtf8(kTitleOptions) + (duration ? kDuration : ""));
        applyTimeRuleText(settings, QString::fromUtf8(kTimeRule));
        session.setOfficeSettings(settings, {});
        // The report date comes from testNow, so the rows that the tests insert by that date fall
        // on the session's day.
        session.setReportDate(daylo::test::testNow().date());
    }
    // Members are built in this order, whatever the initializer list says: source needs line and
    // store already built, and session needs source, so reordering them would hand over unbuilt
    // objects.
    ShareLine line;
    LocalStore store;
    TabletSource source;
    EntrySession session;
};

class Offline : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        QDir(root()).mkpath(QStringLiteral("share"));
        QDir(root()).mkpath(QStringLiteral("data"));
        sharedPath_ = path(QStringLiteral("share/site.db3"));
        // Opening once with Database makes the file, so that the delete below finds its workdialy
        // table.
        Database maker;
        maker.open(sharedPath_);
        maker.close();
        // Workers 002, 003 and 004, the ones the tests log in as, start with no rows.
        plainExec(sharedPath_, "delete from workdialy where user_id in ('002','003','004')");
    }
    TabletParts& tablet(bool duration = false)
    {
        // Each call builds fresh parts and destroys any earlier ones, so a looping test can start
        // over.
        tablet_ = std::make_unique<TabletParts>(sharedPath_, dataFolder(), duration);
        // The cache is filled while the share is still reachable.
        tablet_->source.refreshCache();
        return *tablet_;
    }
    QString dataFolder() const { return path(QStringLiteral("data")); }
    // ASSERT_TRUE inside a helper returns only from the helper, not from the test.
    void dropShare() { ASSERT_TRUE(QDir(root()).rename(QStringLiteral("share"), QStringLiteral("away"))); }
    void bringBack() { ASSERT_TRUE(QDir(root()).rename(QStringLiteral("away"), QStringLiteral("share"))); }
    QString awayPath() const { return path(QStringLiteral("away/site.db3")); }
    // In duration mode the entry is always 2 h 30 min; otherwise the times are whole hours, e.g.
    // "13", "15" gives 13:00 to 15:00.
    static EntryInput input(bool duration, const char* start = "9", const char* end = "10",
                            const char* content = "C")
    {
        EntryInput in;
        in.durationMode = duration;
        if (duration) {
            in.durationHours = "2", in.durationMinutes = "30";
        } else {
            in.startHour = start, in.startMinute = "00", in.endHour = end, in.endMinute = "00";
        }
        in.job = "J", in.workKind = "K", in.workContent = content;
        in.jobTitle = "仕事番号", in.kindTitle = "作業種別", in.contentTitle = "作業内容";
        return in;
    }
    static qint64 registerEntry(EntrySession& session, const EntryInput& in)
    {
        auto prepared = session.prepareEntry(in, QString());
        // std::get throws if prepareEntry returned anything but a PreparedEntry, which fails the
        // calling test.
        return session.storeEntry(std::get<PreparedEntry>(prepared));
    }
    // Worker 003's row from 9 to 10 on `date`, as a registration makes it.
    static ReportRow nineToTen(const QString& date, const QString& content)
    {
        ReportRow row;
        row.user = QStringLiteral("003");
        row.date = date;
        row.start = QStringLiteral("9:00:00");
        row.end = QStringLiteral("10:00:00");
        row.job = QStringLiteral("J");
        row.workKind = QStringLiteral("K");
        row.workContent = content;
        return row;
    }
    QStringList rowsOf(const QString& file, const QString& user)
    {
        // The user is spliced into the SQL text, so it must be a plain id such as "003".
        return plainQuery(file, "select " + kColumnsButId + " from workdialy where user_id='" + user +
                                    "' order by starttime");
    }
    QString sharedPath_;
    std::unique_ptr<TabletParts> tablet_;
};

}  // namespace daylo::test
