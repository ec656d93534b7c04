/*
 * Gives each test a fresh PgServer and registers two sites, north and south, through the program's
 * own sync-setup. It then runs daylo-db as a child process for every sync or report. Results are
 * read back in two ways: through a PgConnection to the central server that opens on first use, and
 * through plain SQLite queries on a site file. Both are formatted as "id|notes|flag" strings in
 * the same order, so a test can compare them directly. A test that restarts the server must reset
 * central_ so the next call reconnects.
 */
#include "syncfixture.h"

#include <QFile>

namespace daylo::test {

void SyncTest::SetUp()
{
    // The base class runs first because the temporary folder behind path() must exist before
    // state_ is derived from it.
    TempEnvironment::SetUp();
    server_ = std::make_unique<PgServer>();
    // CI runs as root with the server installed: there a server that cannot start fails.
    if (!server_->whyNot().isEmpty()) {
        // FAIL() and GTEST_SKIP() both return from SetUp, so the lines below run only when a
        // server is up.
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "PostgreSQL cannot start: " << server_->whyNot().toStdString();
        GTEST_SKIP() << "PostgreSQL cannot start here: " << server_->whyNot().toStdString();
    }
    state_ = path(QStringLiteral("state"));
    // Both sites are registered before any test body runs, so tests can sync for south without any
    // setup of their own.
    const ToolRun setup = db({QStringLiteral("sync-setup"), QStringLiteral("--to"), server_->conninfo(),
                          QStringLiteral("--site"), QStringLiteral("north")});
    ASSERT_EQ(setup.exitCode, 0) << setup.err.toStdString();
    const ToolRun south = db({QStringLiteral("sync-setup"), QStringLiteral("--to"), server_->conninfo(),
                          QStringLiteral("--site"), QStringLiteral("south")});
    ASSERT_EQ(south.exitCode, 0) << south.err.toStdString();
}

ToolRun SyncTest::db(const QStringList& args, const QProcessEnvironment& extra) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Variables in `extra` replace inherited ones of the same name; an empty `extra` leaves the
    // environment unchanged.
    env.insert(extra);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DAYLO_DB_PATH), args);
    // Closing stdin gives the child end-of-input at once, so a child that reads from stdin does
    // not block.
    p.closeWriteChannel();
    // Allows up to 120 s.
    p.waitForFinished(120000);
    // stdout is also kept as raw bytes for checks on exact bytes, such as a byte-order mark.
    const QByteArray out = p.readAllStandardOutput();
    return {p.exitCode(), p.exitStatus() == QProcess::CrashExit, QString::fromUtf8(out),
            QString::fromUtf8(p.readAllStandardError()), out};
}

QStringList SyncTest::syncArgs(const QString& file, const QString& site, const QStringList& more) const
{
    // Options come first and the file always comes last, after any extra options in `more`.
    return QStringList{QStringLiteral("sync"), QStringLiteral("--to"), server_->conninfo(), QStringLiteral("--site"),
                       site, QStringLiteral("--state"), state_} +
           more + QStringList{file};
}

ToolRun SyncTest::syncFile(const QString& file, const QString& site, const QStringList& more,
                   const QProcessEnvironment& env) const
{
    return db(syncArgs(file, site, more), env);
}

QString SyncTest::siteFile(const QString& name) const
{
    const QString file = path(name);
    // Opened through the program's own Database, so the file has the tables the program makes.
    // Only workdialy is emptied; other tables such as user_list keep whatever open put in them.
    Database db;
    db.open(file);
    db.exec(QStringLiteral("DELETE FROM workdialy"));
    db.close();
    return file;
}

sync::PgConnection& SyncTest::central()
{
    // Opened on first use and reused until a test resets central_.
    if (!central_)
        central_ = std::make_unique<sync::PgConnection>(server_->conninfo());
    return *central_;
}

QStringList SyncTest::centralReports(const QString& site)
{
    // NULL notes show as '<null>'. row_key is the last sort key, so two rows with the same id and
    // notes always come out in a stable order.
    const sync::PgResult r = central().exec(
        QStringLiteral("SELECT dialy_id, coalesce(notes, '<null>'), CASE WHEN gone_at IS NULL THEN '' ELSE 'gone' END "
                       "FROM workdialy JOIN sites USING (site_id) WHERE name = $1 ORDER BY dialy_id, notes, row_key"),
        sync::PgParams().add(site));
    QStringList rows;
    for (int i = 0; i < r.rows(); ++i)
        rows << r.text(i, 0) + u'|' + r.text(i, 1) + u'|' + r.text(i, 2);
    return rows;
}

QStringList SyncTest::liveCentral(const QString& site)
{
    QStringList live;
    for (const QString& row : centralReports(site)) {
        // Live rows always end in "|" because their third field is empty, so only the gone flag
        // can match here.
        if (!row.endsWith(u"gone"))
            live << row;
    }
    return live;
}

QStringList SyncTest::fileReports(const QString& file) const
{
    QStringList rows;
    // The empty third column and the rowid tie-break make a file row read exactly like a live
    // central row, for example "1|a|".
    for (const QString& row : plainQuery(file, QStringLiteral("SELECT dialy_id, notes, '' FROM workdialy "
                                                                "ORDER BY dialy_id, notes, rowid")))
        rows << row;
    return rows;
}

}  // namespace daylo::test
