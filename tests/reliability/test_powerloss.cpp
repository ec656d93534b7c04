// Power cuts at random points while entries are registered through the program's own store
// code: afterwards the file must be whole and hold every entry whose registration returned.

#include "crashvfs.h"
#include "entry/registration.h"
#include "testutil.h"

#include <QFile>

#include <sqlite3.h>

#include <random>

using namespace daylo;
using daylo::test::plainQuery;

namespace {

class PowerLoss : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        daylo::test::registerCrashVfs();
        templatePath_ = path("template.db3");
        Database maker;
        maker.open(templatePath_);
    }
    void TearDown() override
    {
        setDatabaseVfs(nullptr);
        daylo::test::armCrash(-1, 0);
        TempEnvironment::TearDown();
    }
    // A fresh copy of the new database for one run.
    QString freshCopy(int run)
    {
        const QString p = path(QStringLiteral("run%1.db3").arg(run));
        QFile::copy(templatePath_, p);
        return p;
    }
    static ReportRow Entry(int i)
    {
        ReportRow r;
        r.user = "001";
        r.date = "2015/05/07";
        r.start = QStringLiteral("%1:00:00").arg(i + 1);
        r.end = r.start;
        r.job = "NA140617A";
        r.workKind = "施工";
        r.workContent = QStringLiteral("本堂補修 %1").arg(i);
        r.notes = QString(200 + i * 37, u'記');  // rows of different sizes spill over pages
        WorkFields f;
        f.rate = Decimal::fromInt(1500);
        f.normalTime = {1, 30};
        f.amount = 135000;
        r.figures = storedFormOf(f);
        return r;
    }
    // Whether the file is whole and holds every id in `acknowledged`.
    static bool Intact(const QString& file, const QList<qint64>& acknowledged)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        bool ok = true;
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(db, "pragma integrity_check", -1, &st, nullptr) == SQLITE_OK &&
             sqlite3_step(st) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
        for (qint64 id : acknowledged) {
            if (!ok)
                break;
            ok = sqlite3_prepare_v2(db, "select count(*) from workdialy where dialy_id=?", -1, &st,
                                    nullptr) == SQLITE_OK &&
                 sqlite3_bind_int64(st, 1, id) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
                 sqlite3_column_int(st, 0) == 1;
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return ok;
    }
    QString templatePath_;
};

TEST_F(PowerLoss, EveryAcknowledgedEntrySurvivesEveryCut)
{
    std::mt19937_64 rng(20261216);
    int cuts = 0, damaged = 0, acknowledgedTotal = 0;
    for (int run = 0; run < 300; ++run) {
        const QString file = freshCopy(run);
        QList<qint64> acknowledged;
        {
            setDatabaseVfs("crash");
            daylo::test::armCrash(long(rng() % 160), rng());
            Database store;
            store.open(file);
            for (int i = 0; i < 12; ++i) {
                try {
                    // As the window stores: the day list read before the commit; every other
                    // entry a duration placed under the lock.
                    acknowledged << storeReportRow(store, Entry(i), i % 2 == 1).id;
                } catch (const AppError&) {
                    break;  // the power is gone: this registration reported its failure
                }
            }
            cuts += daylo::test::crashed();
        }
        setDatabaseVfs(nullptr);
        daylo::test::armCrash(-1, 0);
        acknowledgedTotal += int(acknowledged.size());
        if (!Intact(file, acknowledged))
            ++damaged;
        QFile::remove(file);
    }
    std::printf("power cuts: %d runs cut, %d entries acknowledged, %d damaged\n", cuts,
                acknowledgedTotal, damaged);
    EXPECT_GT(cuts, 250);
    EXPECT_EQ(damaged, 0);
}

TEST_F(PowerLoss, WithoutSyncingTheSameCutsDoDamage)
{
    // The harness can see a fault: the same workload with synchronous OFF loses entries it
    // reported as stored, or leaves a broken file.
    std::mt19937_64 rng(7);
    int damaged = 0;
    for (int run = 0; run < 100; ++run) {
        const QString file = freshCopy(run);
        QList<qint64> acknowledged;
        daylo::test::armCrash(long(rng() % 120), rng());
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, "crash");
        sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
        for (int i = 0; i < 12; ++i) {
            const std::string sql =
                "insert into workdialy(dialy_id, user_id, notes) values(" + std::to_string(100 + i) +
                ", '001', '" + std::string(300 + i * 37, 'x') + "')";
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                break;
            acknowledged << 100 + i;
        }
        sqlite3_close(db);
        daylo::test::armCrash(-1, 0);
        if (!Intact(file, acknowledged))
            ++damaged;
        QFile::remove(file);
    }
    std::printf("without sync: %d of 100 runs damaged\n", damaged);
    EXPECT_GT(damaged, 0);
}

}  // namespace
