// A crew's batch under power cuts at every point of its write: afterwards the file is whole
// and holds all of the batch's rows with their origin, or none of them.

#include "crashvfs.h"
#include "foreman/crewentry.h"
#include "testutil.h"

#include <QFile>

#include <random>

using namespace daylo;
using daylo::test::plainQuery;

namespace {

// Supplies the temporary directory used by path().
class CrewBatchPowerLoss : public daylo::test::TempEnvironment {};

CrewBatch crewOfFive()
{
    CrewBatch batch{QStringLiteral("batch-1"), QStringLiteral("000"), QStringLiteral("tab1"), false, {}};
    for (int i = 0; i < 5; ++i) {
        ReportRow r;
        r.user = QStringLiteral("%1").arg(i + 1, 3, 10, QChar(u'0'));
        r.date = QStringLiteral("2015/05/08");
        r.start = QStringLiteral("8:00:00");
        r.end = QStringLiteral("12:00:00");
        r.job = QStringLiteral("NA140617A");
        r.workKind = QStringLiteral("施工");
        r.workContent = QStringLiteral("足場組立");
        // Notes of 300 to 464 characters make each batch span several pages, giving many counted
        // writes to cut between.
        r.notes = QString(300 + i * 41, u'記');  // rows spill over pages
        batch.rows.append(r);
    }
    return batch;
}

TEST_F(CrewBatchPowerLoss, AllRowsOrNoneAtEveryCut)
{
    daylo::test::registerCrashVfs();
    const QString templatePath = path("template.db3");
    {
        // Opening creates the schema once; each run copies this file afresh so all runs start from
        // the same state.
        Database maker;
        maker.open(templatePath);
    }
    const CrewBatch batch = crewOfFive();
    std::mt19937_64 rng(20261217);
    int cuts = 0, whole = 0, none = 0;
    // Puts the cut at each of the first 60 counted operations; later values may let the batch
    // finish uncut.
    for (long operations = 0; operations < 60; ++operations) {
        SCOPED_TRACE(operations);
        const QString file = path(QStringLiteral("run%1.db3").arg(operations));
        QFile::copy(templatePath, file);
        bool acknowledged = false;
        {
            // Set before opening so this store uses the crash layer; reset afterwards so the
            // checks read the real file.
            setDatabaseVfs("crash");
            daylo::test::armCrash(operations, rng());
            Database store;
            store.open(file);
            // A cut surfaces as AppError, and the file itself decides the outcome.
            try {
                acknowledged = storeCrewBatch(store, batch).outcome == CrewStored::Outcome::Stored;
            } catch (const AppError&) {
            }
            cuts += daylo::test::crashed();
        }
        setDatabaseVfs(nullptr);
        daylo::test::armCrash(-1, 0);
        EXPECT_EQ(plainQuery(file, "pragma integrity_check"), QStringList({"ok"}));
        const QStringList rows = plainQuery(file, "select count(*) from workdialy where work_date='2015/05/08'");
        // The origin table is probed first, because counting rows in a missing table would fail.
        const bool hasOrigins =
            plainQuery(file, "select count(*) from sqlite_master where name='daylo_crew_entry'") == QStringList({"1"});
        const QStringList origins =
            hasOrigins ? plainQuery(file, "select count(*) from daylo_crew_entry where batch_id='batch-1'")
                       : QStringList({"0"});
        EXPECT_TRUE(rows == QStringList({"5"}) || rows == QStringList({"0"})) << rows.join(',').toStdString();
        // Rows and their origin records must appear together: both 5 or both 0.
        EXPECT_EQ(origins, rows);
        // A batch reported as stored must have survived the cut.
        if (acknowledged) {
            EXPECT_EQ(rows, QStringList({"5"}));
        }
        (rows == QStringList({"5"}) ? whole : none)++;
        QFile::remove(file);
    }
    // The cuts fell before, inside and after the commit.
    EXPECT_GT(cuts, 20);
    EXPECT_GT(whole, 0);
    EXPECT_GT(none, 0);
}

}  // namespace
