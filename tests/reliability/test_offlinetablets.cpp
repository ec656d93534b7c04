// Four tablets with local stores beside the office program while the share drops and comes
// back (the file's folder moved away and back), each tablet killed with SIGKILL at random
// moments, also while it sends its outbox. Between a kill and the restart the office often
// corrects the tablet's newest row (its start or its date) or deletes it: a send cut after its
// commit must still count as sent. Afterwards every acknowledged entry is in the shared file
// exactly once with its values (none that the office deleted), nothing else changed, and the
// file is whole.
//
// Longer: DAYLO_TABLET_SECONDS=60 build/bin/test_reliability --gtest_filter='OfflineTablets.*'

#include "store/database.h"
#include "testutil.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <random>

using namespace daylo;
using daylo::test::plainQuery;

namespace {

int runMilliseconds()
{
    const int seconds = qEnvironmentVariableIntValue("DAYLO_TABLET_SECONDS");
    return (seconds > 0 ? seconds : 6) * 1000;
}

class OfflineTablets : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        QDir(root()).mkpath(QStringLiteral("share"));
        db_ = path(QStringLiteral("share/site.db3"));
        Database maker;
        maker.open(db_);
        // The four workers' rows are the tablets' alone: the sample's go.
        maker.exec(QStringLiteral("delete from workdialy where user_id in ('001','002','003','004')"));
    }
    std::unique_ptr<QProcess> startTool(const QStringList& args)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(DAYLO_DB_PATH), args);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
    std::unique_ptr<QProcess> startTablet(int tablet, int seconds, int seed)
    {
        const QString user = QStringLiteral("00%1").arg(tablet);
        const QString log = path(QStringLiteral("tablet%1-%2.log").arg(user).arg(seed));
        logs_[user] << log;
        return startTool({"tablet", "--user", user, "--seconds", QString::number(seconds), "--seed",
                          QString::number(seed), "--log", log, "--data-folder", folderOf(tablet), db_});
    }
    QString folderOf(int tablet) const { return path(QStringLiteral("tablet%1").arg(tablet)); }
    // As the office corrects a tablet's newest row: its start moved (0), its day moved (1), or
    // deleted (2), waiting for the lock as the office program does. Returns the row's content
    // (empty: the worker has no row in the file yet).
    QString officeEdit(const QString& user, int edit)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(db_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return {};  // the share went away meanwhile
        }
        sqlite3_busy_timeout(db, 1500);  // an office that holds on longer: no edit this time
        QString content;
        if (sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            const QByteArray newest = ("select wdata3 from workdialy where user_id='" + user +
                                       "' order by dialy_id desc limit 1")
                                          .toUtf8();
            sqlite3_prepare_v2(db, newest.constData(), -1, &st, nullptr);
            if (sqlite3_step(st) == SQLITE_ROW)
                content = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            const char* change[] = {"update workdialy set starttime='0:05:00', endtime='0:10:00' where wdata3=?",
                                    "update workdialy set work_date='2026/01/05' where wdata3=?",
                                    "delete from workdialy where wdata3=?"};
            if (!content.isEmpty()) {
                sqlite3_prepare_v2(db, change[edit], -1, &st, nullptr);
                const QByteArray bytes = content.toUtf8();
                sqlite3_bind_text(st, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
                sqlite3_finalize(st);
            }
            if (sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
                sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
                content.clear();
            }
        }
        sqlite3_close(db);
        return content;
    }
    QString db_;
    QMap<QString, QStringList> logs_;
};

TEST_F(OfflineTablets, KilledWhileOfflineAndSendingTheyLoseAndDoubleNothing)
{
    const int ms = runMilliseconds();
    const int seconds = ms / 1000;
    const QString others = QStringLiteral("user_id not in ('001','002','003','004','999')");
    const QStringList before = plainQuery(db_, "select * from workdialy where " + others + " order by dialy_id");
    auto office = startTool({"office", "--seconds", QString::number(seconds), "--seed", "5", db_});
    std::vector<std::unique_ptr<QProcess>> tablets;
    for (int i = 1; i <= 4; ++i)
        tablets.push_back(startTablet(i, seconds, i));
    std::mt19937 rng(11);
    QSet<QString> officeDeleted, officeMoved;
    int officeEdits = 0;
    QElapsedTimer clock;
    clock.start();
    bool away = false;
    int kills = 0, drops = 0;
    // The share is gone for the second quarter and the third of the run; tablets are killed
    // at random moments throughout, most often while they send after it came back.
    while (clock.elapsed() < ms) {
        const qint64 t = clock.elapsed();
        const bool shouldBeAway = (t > ms / 5 && t < ms * 2 / 5) || (t > ms * 3 / 5 && t < ms * 3 / 4);
        if (shouldBeAway != away) {
            ASSERT_TRUE(QDir(root()).rename(away ? "away" : "share", away ? "share" : "away"));
            away = shouldBeAway;
            drops += away ? 1 : 0;
        }
        QThread::msleep(50 + rng() % 150);
        if (rng() % 3 == 0) {
            const int victim = int(rng() % 4);
            tablets[victim]->kill();  // SIGKILL: no clean-up of any kind
            tablets[victim]->waitForFinished(5000);
            ++kills;
            if (!away) {
                const int edit = int(rng() % 3);
                const QString content = officeEdit(QStringLiteral("00%1").arg(victim + 1), edit);
                if (!content.isEmpty()) {
                    ++officeEdits;
                    if (edit == 1)
                        officeMoved.insert(content);
                    else if (edit == 2)
                        officeDeleted.insert(content);
                }
            }
            const int left = int((ms - clock.elapsed()) / 1000);
            tablets[victim] = startTablet(victim + 1, qMax(1, left), 100 + kills);
        }
    }
    if (away) {
        ASSERT_TRUE(QDir(root()).rename("away", "share"));
    }
    for (auto& t : tablets)
        ASSERT_TRUE(t->state() == QProcess::NotRunning || t->waitForFinished(120000)) << "a tablet still runs";
    ASSERT_TRUE(office->state() == QProcess::NotRunning || office->waitForFinished(120000));
    // What a killed tablet still holds goes when the administrator sends it. A tablet killed
    // between making its outbox's lock file and writing its name into it leaves a lock that
    // counts as stale only once it is old: until then the send says busy, and the
    // administrator runs it again.
    for (int i = 1; i <= 4; ++i) {
        QDeadlineTimer patience(90000);
        int code = -1;
        QByteArray said;
        do {
            auto send = startTool({"outbox", "send", "--data-folder", folderOf(i)});
            ASSERT_TRUE(send->waitForFinished(60000));
            code = send->exitCode();
            said = send->readAll();
        } while (code != 0 && said.contains("(busy)") && !patience.hasExpired());
        EXPECT_EQ(code, 0) << said.toStdString();
    }

    EXPECT_EQ(plainQuery(db_, "pragma integrity_check"), QStringList({"ok"}));
    EXPECT_EQ(plainQuery(db_, "select count(*) - count(distinct dialy_id) from workdialy"), QStringList({"0"}));
    EXPECT_EQ(plainQuery(db_, "select * from workdialy where " + others + " order by dialy_id"), before);
    // One stored form per kind of entry: offline or not, every row holds the figures computed
    // (but the rows the office moved to another day).
    EXPECT_EQ(plainQuery(db_, "select count(distinct w_tanka||rtime||atime||ztime||ntime||mtime||ktime||r_tanka||"
                              "z_tanka||n_tanka||m_tanka||wdata1||wdata2||daykind||work_date) from workdialy "
                              "where user_id in ('001','002','003','004') and work_date<>'2026/01/05'"),
              QStringList({"2"}));
    int queuedTotal = 0;
    for (auto it = logs_.constBegin(); it != logs_.constEnd(); ++it) {
        QSet<QString> tried, landed;
        int queued = 0;
        for (const QString& file : it.value()) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& raw : f.readAll().split('\n')) {
                const QStringList w = QString::fromUtf8(raw).split(u' ');
                if (w.size() == 2 && w[0] == u"T")
                    tried.insert(w[1]);
                else if (w.size() == 3 && w[0] == u"L") {
                    landed.insert(w[2]);
                    queued += w[1].toLongLong() < 0 ? 1 : 0;
                }
            }
        }
        for (const QString& content : landed) {
            // A row the office deleted stays deleted: a send cut before it is not made again.
            const QString expected = officeDeleted.contains(content) ? "0|<null>" : "1|" + it.key();
            EXPECT_EQ(plainQuery(db_, "select count(*), user_id from workdialy where wdata3='" + content + "'"),
                      QStringList({expected}))
                << content.toStdString();
        }
        // A registration cut by a kill is there once or not at all; nothing unknown is.
        for (const QString& row : plainQuery(db_, "select wdata3, count(*) from workdialy where user_id='" +
                                                      it.key() + "' group by wdata3")) {
            EXPECT_TRUE(tried.contains(row.section(u'|', 0, 0))) << row.toStdString();
            EXPECT_EQ(row.section(u'|', 1), "1") << row.toStdString();
        }
        queuedTotal += queued;
        std::printf("tablet %s (%lld runs): %lld tries, %lld acknowledged (%d kept offline first), %d cut by a kill\n",
                    qPrintable(it.key()), static_cast<long long>(it.value().size()),
                    static_cast<long long>(tried.size()), static_cast<long long>(landed.size()), queued,
                    int(tried.size() - landed.size()));
    }
    std::printf("share dropped %d times, %d kills, %d office edits between a kill and the restart "
                "(%lld deletions, %lld moved days), office: %s\n",
                drops, kills, officeEdits, static_cast<long long>(officeDeleted.size()),
                static_cast<long long>(officeMoved.size()), office->readAll().trimmed().constData());
    EXPECT_GT(queuedTotal, 0);  // the run did go offline
}

}  // namespace
