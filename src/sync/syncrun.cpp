/*
 * Runs one sync of a site's database file. It takes a per-file lock inside a state folder named
 * from a hash of the file's path, and it ends early when the file's stamp matches the last run.
 * Otherwise it copies a snapshot, claims the site in PostgreSQL, merges the snapshot in one
 * transaction, then keeps the copy and writes the run state. Between runs, the state lives in
 * state.json (stamp, identity, last full run) and last.sqlite, while taking.sqlite holds the copy
 * under way. Exceptions thrown during the run become a SyncOutcome with an exit code and a
 * message.
 */
#include "sync/syncrun.h"

#include "sync/merge.h"
#include "sync/pg.h"
#include "sync/snapshot.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace daylo::sync {

namespace {

// The office's machine runs the sync; like every daylo-db message, its messages are Japanese.
QString message(const char* text)
{
    return QString::fromUtf8(text);
}

// This machine's record of the last run of a file at one path.
struct RunState {
    // This is the stamp seen after the identity was made. It is empty for a WAL file, so the next
    // run never ends early on it.
    QString stamp;
    QString identity;
    // Milliseconds since the epoch when the last full run started; 0 when there has been none,
    // which makes the day's full run due.
    qint64 lastFullMs = 0;
};

RunState readState(const QString& path)
{
    QFile file(path);
    // A missing or unreadable state file, and malformed JSON too, give empty values. The identity
    // then differs from the snapshot's, so the run sends everything.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    return {o.value(u"stamp").toString(), o.value(u"identity").toString(),
            qint64(o.value(u"lastFull").toDouble())};
}

void writeState(const QString& path, const RunState& state)
{
    // QSaveFile replaces state.json only on commit, so a run cut short leaves the previous state
    // whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("stamp"), state.stamp},
                                         {QStringLiteral("identity"), state.identity},
                                         {QStringLiteral("lastFull"), double(state.lastFullMs)}})
                   .toJson());
    if (!file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}

QString identityOf(const QString& snapshotPath)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(snapshotPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    QString identity;
    // This returns empty when the snapshot has no daylo_file table or no file_id row. The caller
    // turns that into a try-later outcome.
    if (sqlite3_prepare_v2(db, "SELECT value FROM daylo_file WHERE key='file_id'", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        identity = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return identity;
}

// Held while a run of this file is under way (let go by the kernel when the run is killed).
class RunLock {
public:
    explicit RunLock(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0600)) {}
    ~RunLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // LOCK_NB makes a second run of the same file fail at once instead of waiting.
    bool take() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

private:
    int fd_;
};

QString summary(const MergeCounts& c, bool full, qint64 ms)
{
    return message("%1: %2 行を送り、新規 %3、変更 %4、消えた行 %5（%6 ms）")
        .arg(full ? message("全体の同期") : message("差分の同期"))
        .arg(c.sent)
        .arg(c.added)
        .arg(c.changed)
        .arg(c.gone)
        .arg(ms);
}

SyncOutcome sendSnapshot(const SyncOptions& o, PgConnection& pg, const QString& taking, const QString& last,
                         const RunState& before, const QString& identity, qint64 started)
{
    const auto step = [&](const char* name) {
        if (o.step)
            o.step(name);
    };
    // A diff is used only when a full run is not asked for, the identity matches the last run and
    // the last snapshot exists. Otherwise diffs stays empty, and the summary calls the run full.
    std::optional<std::vector<TableDiff>> diffs;
    if (!o.full && before.identity == identity && QFile::exists(last))
        diffs = diffSnapshots(taking, last);
    step("diff");
    PgTransaction transaction(pg);
    // An empty site sends NULL as the first argument.
    const PgParams claim = o.site.isEmpty() ? PgParams().addNull().add(identity).add(o.file)
                                            : PgParams().add(o.site).add(identity).add(o.file);
    // Claiming the site and merging share this transaction, so both become visible at the same
    // commit.
    const qint64 siteId = pg.exec(QStringLiteral("SELECT daylo_claim_site($1, $2, $3)"), claim).number(0, 0);
    MergeInput input{taking, std::move(diffs), siteId, o.file, started, {}, o.step};
    if (o.progress)
        input.progress = [&](qint64 done, qint64 all) {
            // For example, 500 of 2000 shows "送信中 500 / 2000 行". A total of 0 shows only the
            // count.
            o.progress(all > 0 ? message("送信中 %1 / %2 行").arg(done).arg(all) : message("送信中 %1 行").arg(done));
        };
    const MergeCounts counts = mergeSnapshot(pg, input);
    transaction.commit();
    step("committed");
    return {kSyncOk, summary(counts, !input.diffs, QDateTime::currentMSecsSinceEpoch() - started)};
}

}  // namespace

QString defaultStateDir()
{
    const QString systemd = qEnvironmentVariable("STATE_DIRECTORY");
    // STATE_DIRECTORY may list several folders separated by ':'; only the first is used.
    if (!systemd.isEmpty())
        return systemd.split(u':').front();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/daylo-sync");
}

// Whether the day's full run is due: past today's time, and none since.
bool fullRunDue(const QTime& at, qint64 lastFullMs)
{
    if (!at.isValid())
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime due(now.date(), at);
    // For example, with at = 02:00 and now = 03:10, a last full run from yesterday is before
    // today's 02:00, so one is due. Once it has run, lastFull is after 02:00 until tomorrow.
    // Before 02:00 it is never due.
    return now >= due && lastFullMs < due.toMSecsSinceEpoch();
}

SyncOutcome runSync(const SyncOptions& given)
{
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    SyncOptions o = given;
    // The first 16 hex characters of the path's SHA-1 give each file path its own lock, state and
    // snapshots.
    const QString folder = o.stateDir + u'/' +
        QString::fromLatin1(QCryptographicHash::hash(o.file.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    if (!QDir().mkpath(folder))
        return {kSyncFailed, message("状態フォルダーを作れません: %1").arg(folder)};
    RunLock lock(folder + QStringLiteral("/lock"));
    if (!lock.take())
        return {kSyncTryLater, message("このファイルの同期が既に動いています: %1").arg(o.file)};
    const QString stateFile = folder + QStringLiteral("/state.json");
    const QString last = folder + QStringLiteral("/last.sqlite");
    const QString taking = folder + QStringLiteral("/taking.sqlite");
    const RunState before = readState(stateFile);
    // A due daily run counts as full, so it skips both the unchanged check and the diff.
    o.full = o.full || fullRunDue(o.fullDailyAt, before.lastFullMs);
    try {
        ShareReader share(o.file, o.shareLimit);
        const FileStamp seen = share.stamp();
        // Returning here happens before any PostgreSQL connection is made.
        if (!o.full && !seen.text.isEmpty() && seen.text == before.stamp && QFile::exists(last))
            return {kSyncOk, message("変更はありません: %1").arg(o.file)};
        PgConnection pg(o.conninfo);
        // The value returned is dropped. The identity sent is read from the snapshot instead, so
        // it belongs to the same moment as the rows.
        share.identity();
        // Looked at again: giving the file its identity changed it.
        const FileStamp stamp = share.stamp();
        // done is widened before multiplying so that done * 100 cannot overflow an int. For
        // example, 512 of 2048 pages shows 25%.
        share.snapshot(taking, [&](int done, int all) {
            if (o.progress && all > 0)
                o.progress(message("スナップショット %1%").arg(qint64(done) * 100 / all));
        });
        if (o.step)
            o.step("snapshot");
        const QString identity = identityOf(taking);
        if (identity.isEmpty())
            return {kSyncTryLater, message("ファイルの識別子が読めません。次の回にもう一度同期します: %1").arg(o.file)};
        SyncOutcome outcome = sendSnapshot(o, pg, taking, last, before, identity, started);
        // Only after the commit: a run cut before here sends the same changes again.
        if (::rename(QFile::encodeName(taking).constData(), QFile::encodeName(last).constData()) != 0)
            throw std::runtime_error("cannot keep the snapshot");
        // A changed identity means no diff was used, so the run counts as full even when it was
        // not asked for.
        const bool wasFull = o.full || before.identity != identity;
        // The stamp saved is the one from before the copy. A write after it changes the stamp, so
        // the next run reads the file again.
        writeState(stateFile, {stamp.text, identity, wasFull ? started : before.lastFullMs});
        if (o.step)
            o.step("replaced");
        return outcome;
    } catch (const ShareUnavailable& e) {
        return {kSyncTryLater, QString::fromUtf8(e.what())};
    } catch (const PgError& e) {
        return {kSyncFailed, message("サーバー: %1").arg(QString::fromUtf8(e.what()))};
    } catch (const std::exception& e) {
        return {kSyncFailed, QString::fromUtf8(e.what())};
    }
}

}  // namespace daylo::sync
