#include "sync/snapshot.h"

#include "entry/filemarks.h"
#include "store/database.h"
#include "tablet/shareline.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

#include <memory>

namespace daylo::sync {

namespace {

QString unavailable(const QString& path)
{
    // The office's machine runs the sync; like every daylo-db message, it is in Japanese.
    return QStringLiteral("共有のデータベースファイルに届きません（応答なし、またはありません）: %1。"
                          "次の回にもう一度同期します")
        .arg(path);
}

}  // namespace

struct ShareReader::Line {
    ShareLine line;
};

ShareReader::ShareReader(const QString& path, std::chrono::milliseconds limit) : line_(new Line), path_(path)
{
    line_->line.setDatabasePath(path);
    line_->line.setLimit(limit);
}

ShareReader::~ShareReader()
{
    delete line_;
}

// Every look at the share goes through the line; a share that does not answer or is gone
// becomes ShareUnavailable.
template <class Work>
static auto onShare(ShareLine& line, const QString& path, Work work)
{
    try {
        return line.call(std::move(work));
    } catch (const ShareNotAnswering&) {
        throw ShareUnavailable(unavailable(path));
    } catch (const ShareOutOfReach&) {
        throw ShareUnavailable(unavailable(path));
    }
}

FileStamp ShareReader::stamp()
{
    const QString path = path_;
    return onShare(line_->line, path, [path](Database&, ShareCall&) {
        QFile file(path);
        struct stat info {};
        if (!file.open(QIODevice::ReadOnly) || ::stat(QFile::encodeName(path).constData(), &info) != 0)
            throw ShareOutOfReach(DbError(SQLITE_CANTOPEN, QStringLiteral("cannot open")));
        const QByteArray header = file.read(100);
        if (header.size() < 100 || !header.startsWith("SQLite format 3"))
            return FileStamp{};
        // Write and read versions 2: the file is in WAL mode, where the counter stays.
        if (header[18] == 2)
            return FileStamp{};
        return FileStamp{QStringLiteral("%1 %2 %3.%4 %5")
                             .arg(QString::fromLatin1(header.mid(24, 4).toHex()))
                             .arg(info.st_size)
                             .arg(info.st_mtim.tv_sec)
                             .arg(info.st_mtim.tv_nsec)
                             .arg(info.st_ino)};
    });
}

QString ShareReader::identity()
{
    const QString path = path_;
    return onShare(line_->line, path, [path](Database& db, ShareCall&) {
        if (!db.isOpen())
            db.openExisting(path);
        return ensureFileIdentity(db);
    });
}

void ShareReader::snapshot(const QString& target, const std::function<void(int, int)>& progress)
{
    const QString path = path_;
    QFile::remove(target);
    struct Copy {
        sqlite3* dest = nullptr;
        sqlite3_backup* backup = nullptr;
        ~Copy()
        {
            if (backup)
                sqlite3_backup_finish(backup);
            sqlite3_close_v2(dest);
        }
    };
    auto copy = std::make_shared<Copy>();
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &copy->dest,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(copy->dest));
    // One read transaction for the whole copy: the office's writes wait (or finish first), and
    // the snapshot is one moment of the file.
    onShare(line_->line, path, [path, copy](Database& db, ShareCall&) {
        if (!db.isOpen())
            db.openExisting(path);
        db.exec(QStringLiteral("BEGIN"));
        db.queryFirstRow(QStringLiteral("SELECT count(*) FROM sqlite_master"), 0);
        copy->backup = sqlite3_backup_init(copy->dest, "main", db.handle(), "main");
        if (!copy->backup)
            throw std::runtime_error(sqlite3_errmsg(copy->dest));
    });
    bool done = false;
    try {
        while (!done) {
            // A piece at a time: each piece has the line's limit to answer.
            done = onShare(line_->line, path, [copy](Database& db, ShareCall&) {
                const int rc = sqlite3_backup_step(copy->backup, 2048);
                if (rc != SQLITE_OK && rc != SQLITE_DONE)
                    throw DbError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
                (void)db;
                return rc == SQLITE_DONE;
            });
            if (progress)
                progress(sqlite3_backup_pagecount(copy->backup) - sqlite3_backup_remaining(copy->backup),
                         sqlite3_backup_pagecount(copy->backup));
        }
    } catch (...) {
        line_->line.post([](Database& db) { db.exec(QStringLiteral("ROLLBACK")); });
        throw;
    }
    onShare(line_->line, path, [copy](Database& db, ShareCall&) {
        sqlite3_backup_finish(copy->backup);
        copy->backup = nullptr;
        db.exec(QStringLiteral("COMMIT"));
    });
}

}  // namespace daylo::sync
