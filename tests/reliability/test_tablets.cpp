// Several tablets on one file beside a busy office program: every tablet is a process of its
// own running the program's registration and deletion code (daylo-db tablet). Afterwards
// nothing acknowledged is lost, nothing is doubled, and no worker's row was deleted by
// another worker's stale line.
//
// Short form in ./test; the long form runs longer:
//   DAYLO_TABLET_SECONDS=120 build/bin/test_reliability --gtest_filter='SeveralTablets.*'

#include "store/database.h"
#include "testutil.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <memory>
#include <random>

using namespace daylo;
using daylo::test::plainQuery;

namespace {

int runSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("DAYLO_TABLET_SECONDS");
    return seconds > 0 ? seconds : 8;
}

// What one tablet's log says happened to its registrations.
struct TabletLog {
    QString user;
    QHash<QString, QString> landed;  // content -> id
    QSet<QString> tried, refused, declined, deleted;
};

TabletLog readLog(const QString& user, const QStringList& files)
{
    TabletLog log;
    log.user = user;
    for (const QString& file : files) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QStringList w = QString::fromUtf8(raw).split(u' ');
            if (w.size() < 2)
                continue;  // a line cut by a kill, or the end
            if (w[0] == u"T")
                log.tried.insert(w[1]);
            else if (w[0] == u"L" && w.size() == 3)
                log.landed.insert(w[2], w[1]);
            else if (w[0] == u"R")
                log.refused.insert(w[1]);
            else if (w[0] == u"N")
                log.declined.insert(w[1]);
            else if (w[0] == u"D" && w.size() == 3)
                log.deleted.insert(w[2]);
        }
    }
    return log;
}

class SeveralTablets : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        db_ = path("site.db3");
        Database maker;
        maker.open(db_);
    }
    std::unique_ptr<QProcess> startTool(const QStringList& args)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(DAYLO_DB_PATH), args);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
    std::unique_ptr<QProcess> startTablet(const QString& user, int seconds, int seed)
    {
        const QString log = path(QStringLiteral("tablet%1-%2.log").arg(user).arg(seed));
        logs_[user] << log;
        return startTool({"tablet", "--user", user, "--seconds", QString::number(seconds), "--seed",
                          QString::number(seed), "--log", log, db_});
    }
    QString finish(QProcess& p)
    {
        EXPECT_TRUE(p.waitForFinished(runSeconds() * 1000 + 60000));
        EXPECT_EQ(p.exitCode(), 0);
        return QString::fromUtf8(p.readAll()).trimmed();
    }
    // Every check of the whole file against every tablet's log.
    void verify()
    {
        EXPECT_EQ(plainQuery(db_, "pragma integrity_check"), QStringList({"ok"}));
        EXPECT_EQ(plainQuery(db_, "select count(*) - count(distinct dialy_id) from workdialy"), QStringList({"0"}));
        for (auto it = logs_.constBegin(); it != logs_.constEnd(); ++it) {
            const TabletLog log = readLog(it.key(), it.value());
            ASSERT_FALSE(log.tried.isEmpty()) << it.key().toStdString();
            for (auto l = log.landed.constBegin(); l != log.landed.constEnd(); ++l) {
                const QStringList rows =
                    plainQuery(db_, "select dialy_id, user_id from workdialy where wdata3='" + l.key() + "'");
                if (log.deleted.contains(l.key())) {
                    EXPECT_TRUE(rows.isEmpty()) << l.key().toStdString();
                } else {
                    // Acknowledged and never deleted by its own worker: there, once, untouched.
                    EXPECT_EQ(rows, QStringList({l.value() + "|" + log.user})) << l.key().toStdString();
                }
            }
            for (const QString& c : log.refused + log.declined) {
                EXPECT_EQ(plainQuery(db_, "select count(*) from workdialy where wdata3='" + c + "'"),
                          QStringList({"0"}))
                    << c.toStdString();
            }
            int cut = 0;  // begun, and the tablet killed before it could log the outcome
            for (const QString& c : log.tried) {
                if (!log.landed.contains(c) && !log.refused.contains(c) && !log.declined.contains(c))
                    ++cut;
            }
            std::printf("tablet %s (%lld runs): %lld tries, %lld landed, %lld refused, %lld declined, "
                        "%lld deleted, %d cut by a kill\n",
                        qPrintable(log.user), static_cast<long long>(it.value().size()),
                        static_cast<long long>(log.tried.size()), static_cast<long long>(log.landed.size()),
                        static_cast<long long>(log.refused.size()), static_cast<long long>(log.declined.size()),
                        static_cast<long long>(log.deleted.size()), cut);
            // A registration cut by a kill is there once or not at all; nothing unknown is.
            for (const QString& row : plainQuery(db_, "select wdata3, count(*) from workdialy where user_id='" +
                                                          log.user + "' and wdata3 like '" + log.user +
                                                          "-%' group by wdata3")) {
                const QString content = row.section(u'|', 0, 0);
                EXPECT_TRUE(log.tried.contains(content)) << content.toStdString();
                EXPECT_EQ(row.section(u'|', 1), "1") << content.toStdString();
            }
        }
    }
    QString db_;
    QMap<QString, QStringList> logs_;
};

TEST_F(SeveralTablets, FourTabletsAndTheOfficeLoseAndDoubleNothing)
{
    const int seconds = runSeconds();
    auto office = startTool({"office", "--seconds", QString::number(seconds), "--seed", "3", db_});
    std::vector<std::unique_ptr<QProcess>> tablets;
    for (int i = 1; i <= 4; ++i)
        tablets.push_back(startTablet(QStringLiteral("00%1").arg(i), seconds, i));
    QStringList reports;
    for (auto& t : tablets)
        reports << finish(*t);
    reports << finish(*office);
    verify();
    for (const QString& r : reports)
        std::printf("%s\n", qPrintable(r));
}

TEST_F(SeveralTablets, ATabletKilledMidWriteLosesNothingItAcknowledged)
{
    const int seconds = runSeconds();
    auto office = startTool({"office", "--seconds", QString::number(seconds), "--seed", "4", db_});
    std::vector<std::unique_ptr<QProcess>> others;
    for (int i = 1; i <= 3; ++i)
        others.push_back(startTablet(QStringLiteral("00%1").arg(i), seconds, 10 + i));
    // The fourth tablet is killed at random moments and started again, ten times.
    std::mt19937 rng(7);
    const int slice = qMax(150, seconds * 1000 / 12);
    for (int kill = 0; kill < 10; ++kill) {
        auto victim = startTablet(QStringLiteral("004"), seconds, 100 + kill);
        QThread::msleep(slice / 2 + rng() % slice);
        victim->kill();  // SIGKILL: no clean-up of any kind
        victim->waitForFinished(5000);
    }
    for (auto& t : others)
        finish(*t);
    finish(*office);
    verify();
}

}  // namespace
