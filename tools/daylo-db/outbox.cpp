/*
 * Implements the outbox subcommand, which either lists the actions held in a local store file or
 * sends them to their database files. Listing reads the outbox with LocalStore::readOutbox, prints
 * one line per action through describe, then groups the actions by (path, identity) and uses
 * fileAtPath to report what file sits at each path now. Sending first moves any --from store's
 * actions into the folder's own store under its lock file (takeIn). It then runs one OutboxSender
 * per distinct database path and re-reads the outbox to report what still waits. Exit codes are 2
 * for bad arguments, 1 when anything failed or remains, and 0 otherwise.
 */
#include "outbox.h"

#include "core/clock.h"
#include "core/paths.h"
#include "entry/filemarks.h"
#include "entry/localstore.h"
#include "entry/outboxsender.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>

#include <cstdio>

namespace daylo {

namespace {

// Printed on stderr for any bad argument, always with exit code 2.
const QString kUsage = QStringLiteral("usage: daylo-db outbox [list|send] [--data-folder DIR] [--from FILE]");

void print(FILE* out, const QString& text)
{
    // Each call writes one line, converted to UTF-8 so Japanese text passes through unchanged.
    std::fprintf(out, "%s\n", text.toUtf8().constData());
}

// Builds one line for an action: its number, insert or delete, then the seven named columns in
// this order. A column absent from the row gives indexOf -1, and value(-1) yields an empty
// QVariant, so an empty word.
QString describe(const LocalStore::ReadAction& read)
{
    const LocalStore::Action& action = read.action;
    const bool insert = action.kind == LocalStore::Kind::Insert;
    QStringList values;
    for (const char* column : {"user_id", "work_date", "starttime", "endtime", "wdata1", "wdata2", "wdata3"}) {
        const QVariant v = read.row.values.value(read.row.columns.indexOf(QString::fromLatin1(column)));
        // StoredText values carry raw bytes and are decoded as UTF-8; any other type goes through
        // QVariant::toString.
        values << (v.metaType() == QMetaType::fromType<StoredText>() ? QString::fromUtf8(v.value<StoredText>().bytes)
                                                                      : v.toString());
    }
    QString line = QStringLiteral("%1 %2 ").arg(action.number).arg(insert ? QStringLiteral("insert") : QStringLiteral("delete"));
    // A row that could not be read shows its reason in place of the values.
    line += read.unreadable.isEmpty() ? values.join(u' ') : QStringLiteral("(unreadable: ") + read.unreadable + u')';
    // A delete also names the row key it targets.
    if (!insert)
        line += QStringLiteral(" (dialy_id %1)").arg(action.rowKey);
    // A set takingId means a send has already claimed this action.
    if (action.takingId)
        line += QStringLiteral(" [being sent: %1]").arg(*action.takingId);
    line += QStringLiteral(" -> ") + action.databasePath;
    if (!action.databaseId.isEmpty())
        line += QStringLiteral(" (file ") + action.databaseId + u')';
    return line;
}

// What the file at `path` is now, for actions entered against the file `theirs`.
QString fileAtPath(const QString& path, const QString& theirs)
{
    // A path that is not a file now (share gone, file missing) leaves its actions waiting.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("not reachable: they wait for it");
    try {
        Database db;
        db.openExisting(path);
        const QString identity = fileIdentity(db);
        // An empty recorded identity matches any file, so such actions count as belonging to
        // whatever file is there.
        if (theirs.isEmpty() || identity == theirs)
            return QStringLiteral("their file");
        // Example: actions recorded for identity A, file now B, gives "another file (B): they wait
        // for their own file (A)".
        return QStringLiteral("another file (%1): they wait for their own file (%2)")
            .arg(identity.isEmpty() ? QStringLiteral("without an identity") : identity, theirs);
    } catch (const std::exception& e) {
        // Any failure to open or read the file becomes a line of text, so one bad file does not
        // stop the listing.
        return QStringLiteral("cannot be read: ") + QString::fromUtf8(e.what());
    }
}

int list(const QString& file)
{
    // A read error ends the listing with 1 before any action is printed.
    const LocalStore::ReadOutbox outbox = LocalStore::readOutbox(file);
    if (!outbox.error.isEmpty()) {
        print(stderr, outbox.error);
        return 1;
    }
    // QMap keys sort by path, then identity, so the summary comes out in a stable order.
    QMap<QPair<QString, QString>, int> files;  // (path, identity) -> actions
    for (const LocalStore::ReadAction& read : outbox.actions) {
        print(stdout, describe(read));
        ++files[{read.action.databasePath, read.action.databaseId}];
    }
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        print(stdout, QStringLiteral("%1 for %2: the file there is %3")
                          .arg(it.value())
                          .arg(it.key().first, fileAtPath(it.key().first, it.key().second)));
    // The total counts every action, unreadable ones included.
    print(stdout, QStringLiteral("%1 unsent in %2").arg(outbox.actions.size()).arg(file));
    return 0;
}

// Moves the readable actions of a store put aside into the tablet's own, after what it holds;
// the file is renamed so that they are never taken twice.
int takeIn(const QString& from, const QString& folder)
{
    const LocalStore::ReadOutbox outbox = LocalStore::readOutbox(from);
    if (!outbox.error.isEmpty()) {
        print(stderr, outbox.error);
        return 1;
    }
    // tryLock(0) does not wait: if another process holds this lock, nothing is taken and the user
    // is told to retry.
    QLockFile lock(folder + QStringLiteral("/outbox.lock"));
    if (!lock.tryLock(0)) {
        print(stderr, QStringLiteral("the outbox of %1 is being sent; try again").arg(folder));
        return 1;
    }
    // The new name gets the current time to the second, in yyyyMMddHHmmss form, as a suffix.
    const QString taken = from + QStringLiteral(".taken-") +
                          currentClock().now().toString(QStringLiteral("yyyyMMddHHmmss"));
    // Renaming comes before importing: afterwards no file is left at `from`, so a second run
    // cannot import the same actions again. If the rename fails, nothing is imported.
    if (!QFile::rename(from, taken)) {
        print(stderr, QStringLiteral("cannot rename %1; nothing taken").arg(from));
        return 1;
    }
    // The -wal and -shm companion files follow the main file. A companion that does not exist
    // simply fails to rename.
    for (const char* suffix : {"-wal", "-shm"})
        QFile::rename(from + QLatin1String(suffix), taken + QLatin1String(suffix));
    LocalStore store(LocalStore::pathIn(folder));
    int unreadable = 0;
    for (const LocalStore::ReadAction& read : outbox.actions) {
        // Unreadable or empty rows are reported and counted but not imported, so they stay only in
        // the renamed file.
        if (!read.unreadable.isEmpty() || read.row.values.isEmpty()) {
            print(stdout, QStringLiteral("not taken: ") + describe(read));
            ++unreadable;
            continue;
        }
        store.importAction(read);
    }
    // Example: 5 actions with 1 unreadable prints "4 taken".
    print(stdout, QStringLiteral("%1 taken from %2 (now %3)").arg(outbox.actions.size() - unreadable).arg(from, taken));
    // Any unreadable action makes this 1, which outboxCommand adds to its failures.
    return unreadable == 0 ? 0 : 1;
}

}  // namespace

int outboxCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("data-folder"), QString(), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("from"), QString(), QStringLiteral("FILE")});
    // "outbox" is put first because the parser treats the first element as the program name. At
    // most one positional word is allowed.
    if (!parser.parse(QStringList{QStringLiteral("outbox")} + args) || parser.positionalArguments().size() > 1) {
        print(stderr, kUsage);
        return 2;
    }
    // With no positional word, the command lists.
    const QString what = parser.positionalArguments().value(0, QStringLiteral("list"));
    if (what != u"list" && what != u"send") {
        print(stderr, kUsage);
        return 2;
    }
    const QString folder =
        parser.isSet(QStringLiteral("data-folder")) ? parser.value(QStringLiteral("data-folder")) : defaultDataFolder();
    const QString from = parser.value(QStringLiteral("from"));
    const QString file = from.isEmpty() ? LocalStore::pathIn(folder) : from;
    if (!QFileInfo(file).isFile()) {
        print(stdout, QStringLiteral("no outbox in ") + file);
        // A missing default outbox is normal (exit 0). A missing file named by --from is an error
        // (exit 1).
        return from.isEmpty() ? 0 : 1;
    }
    // Listing reads the --from file when one is given, without importing it.
    if (what == u"list")
        return list(file);
    int failed = 0;
    // The --from actions join the folder's store first, so the sends below include them.
    if (!from.isEmpty())
        failed += takeIn(from, folder);
    QStringList paths;
    {
        // The store lives in this block, so it is gone before the senders run. Paths are kept in
        // first-seen order with no duplicates.
        LocalStore store(LocalStore::pathIn(folder));
        for (const LocalStore::Action& action : store.actions()) {
            if (!paths.contains(action.databasePath))
                paths << action.databasePath;
        }
    }
    for (const QString& path : paths) {
        // A fresh sender for each path, each sending only the actions for that path.
        const SendOutcome o = OutboxSender(folder).send(path);
        for (const QString& notice : o.notices)
            print(stdout, notice);
        // The suffix shows unreachable first, then busy, then any error text.
        print(stdout, QStringLiteral("%1: %2 sent, %3 dropped, %4 left%5")
                          .arg(path)
                          .arg(o.sent)
                          .arg(o.dropped)
                          .arg(o.left)
                          .arg(!o.reachable ? QStringLiteral(" (unreachable)")
                               : o.busy     ? QStringLiteral(" (busy)")
                                            : (o.error.isEmpty() ? QString() : QStringLiteral(" (") + o.error + u')')));
        failed += o.left != 0 ? 1 : 0;  // entries left, or an outbox that could not be read
    }
    // Whatever is still there waits: for a file out of reach, or for its own file.
    const LocalStore::ReadOutbox after = LocalStore::readOutbox(LocalStore::pathIn(folder));
    // The outbox is re-read after all sends; any action still present adds one failure, so the
    // exit code becomes 1.
    if (!after.actions.isEmpty()) {
        QMap<QPair<QString, QString>, int> files;
        for (const LocalStore::ReadAction& read : after.actions)
            ++files[{read.action.databasePath, read.action.databaseId}];
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            print(stdout, QStringLiteral("%1 still unsent for %2: the file there is %3")
                              .arg(it.value())
                              .arg(it.key().first, fileAtPath(it.key().first, it.key().second)));
        failed += 1;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace daylo
