// daylo-db: creates and prepares databases the way the office program would, for an
// installation that has no office program yet, and points the connection file at one.

#include "store/database.h"
#include "core/clock.h"
#include "store/connectionfile.h"
#include "bulk.h"
#include "demo.h"
#include "foreman.h"
#include "store/indexes.h"
#include "core/paths.h"
#include "outbox.h"
#include "tablet.h"
#include "sync.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <QFileInfo>

#include <cstdio>
#include <optional>
#include <random>

using namespace daylo;

namespace {

// Exit codes shared by every command. kExitUsage is also what printUsage returns, so a command can
// end with `return printUsage(...)`.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// This text serves both as the application description that main shows for --help and as the tail
// of every usage message, so a new command or option must be added here to appear in both. main
// reads it with fromLatin1, so it has to stay plain ASCII.
const char kCommands[] =
    "Creates and prepares databases the way the office program would.\n"
    "\n"
    "Commands:\n"
    "  create PATH    make a new database at PATH: the tables and their sample rows\n"
    "  demo PATH      make a new database at PATH with demonstration office data\n"
    "                 (options, rates, registered lists, users, jobs, this year's holidays)\n"
    "  connect PATH   point this user's connection file at the database PATH\n"
    "  bulk [OPTIONS] PATH\n"
    "                 make a large database for measurements: years of reports of a company\n"
    "                 --reports N (1000000) --users N (200) --jobs N (20000)\n"
    "                 --customers N (2000) --kinds N (30) --contents N (300)\n"
    "                 --years N (10) --seed N (1) --until YYYY-MM-DD (today)\n"
    "  office [--seconds N] [--seed N] PATH\n"
    "                 act as a busy office program for N seconds (10): write report rows in\n"
    "                 write transactions held up to 2 s, and print what was done\n"
    "  tablet --user ID [--seconds N] [--seed N] [--log FILE] [--data-folder DIR] PATH\n"
    "                 act as a tablet for N seconds (10): the worker ID registers and deletes\n"
    "                 entries with the program's own code; FILE gets one line per step;\n"
    "                 with DIR, entries wait in DIR's outbox while PATH is unreachable\n"
    "  outbox [list|send] [--data-folder DIR] [--from FILE]\n"
    "                 list (or send) what a tablet keeps for the shared file while it cannot\n"
    "                 reach it; DIR is the tablet's data folder (this user's by default);\n"
    "                 entries wait for the file they were entered against; with FILE (a\n"
    "                 store put aside as damaged), list what it holds, or take it into\n"
    "                 DIR's outbox (after what waits there) and send\n"
    "  index [--drop] PATH\n"
    "                 add (or remove) the program's optional indexes, all named daylo_*\n"
    "  missing --date YYYY-MM-DD [--office N] FILE\n"
    "                 the workers (of department N) by whether they entered on the date:\n"
    "                 those without a report row first, then the hours of the others\n"
    "  approvals --month YYYY-MM [--csv] FILE\n"
    "                 every approval and reopening of the month's days; --csv writes CSV\n"
    "                 in UTF-8 with a byte-order mark for a spreadsheet\n"
    "  sync --to CONNINFO [--site NAME] [--full] [--state DIR] FILE\n"
    "                 send what changed in FILE to the central PostgreSQL (exit 75: the share\n"
    "                 did not answer or the file is out of reach; try next time)\n"
    "  sync-setup --to CONNINFO [--site NAME]\n"
    "                 make or migrate the central schema; add a site with its login role\n"
    "  report --from CONNINFO --month YYYY-MM [--by site|job|worker] [--csv]\n"
    "                 hours and amounts of a month across the sites (CSV: UTF-8 with a BOM)\n"
    "  paths          print the data folder, the default database and the connection file\n"
    "  help           print this text\n"
    "\n"
    "create and demo refuse a PATH where a file already exists.\n"
    "Exit codes: 0 done, 1 failed, 2 wrong usage.";

// Converts to the local 8-bit encoding so that messages follow the terminal's locale. The newline
// is added here, so callers pass the text without one.
void printLine(FILE* out, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), out);
    std::fputc('\n', out);
}

// An empty problem prints only the usage text; every path through this function returns
// kExitUsage.
int printUsage(const QString& problem)
{
    if (!problem.isEmpty())
        printLine(stderr, QStringLiteral("daylo-db: ") + problem);
    std::fprintf(stderr, "Usage: daylo-db COMMAND [ARGS]\n\n%s\n", kCommands);
    return kExitUsage;
}

// Refuses any existing path, file or folder alike, with exit 1 before anything is opened. On a new
// path, Database::open makes the file with its tables and sample rows. The demo rows are then
// added, dated by the current clock's today, which also picks the year of the holidays.
int createDatabase(const QString& path, bool demo)
{
    if (QFileInfo::exists(path)) {
        printLine(stderr, QStringLiteral("daylo-db: ファイルが既にあります。上書きはしません: ") + path);
        return kExitFailure;
    }
    Database db;
    db.open(path);
    if (demo)
        addDemoData(db, currentClock().today());
    db.close();
    printLine(stdout, (demo ? QStringLiteral("Demo database created: ")
                        : QStringLiteral("Database created: ")) + path);
    return kExitOk;
}

int connectCommand(const QString& path)
{
    // The connection file holds one line per key: a line break would store a cut path.
    if (hasControlCharacter(path)) {
        printLine(stderr, QStringLiteral("daylo-db: パスに改行などの制御文字は使えません"));
        return kExitFailure;
    }
    // A path that exists but is not a regular file, such as a folder, is refused. A path that does
    // not exist yet is accepted and only warned about after the write.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        printLine(stderr, QStringLiteral("daylo-db: データベースファイルではありません（フォルダーなど）: ") + path);
        return kExitFailure;
    }
    const QString dataFolder = defaultDataFolder();
    // On a fresh installation the data folder may not exist yet, so it is created before the
    // connection file is written into it.
    createDataFolders(dataFolder);
    const QString file = connectionFilePath(dataFolder);
    // Keep the input style and list source the settings page chose.
    const ConnectionSettings old = readConnectionFile(file);
    // When the old file is missing or lacks a key, value_or writes 0 for the input style or the
    // list source.
    writeConnectionFile(file, path, old.inputStyle.value_or(0), old.listSource.value_or(0));
    printLine(stdout, QStringLiteral("Connection file %1 now points at %2").arg(file, path));
    // The warning goes to stderr but the exit code stays 0, so a file that is created later can be
    // pointed at in advance.
    if (!QFileInfo::exists(path))
        printLine(stderr, QStringLiteral("daylo-db: 注意: このデータベースファイルはまだありません: ") + path);
    return kExitOk;
}

// A parser for the options of one command; its first argument stands for the program.
QStringList withProgram(const QString& command, const QStringList& args)
{
    // QCommandLineParser::parse treats the first element as the program name and skips it. For
    // example, ("bulk", {"--users","5","x.db"}) gives {"daylo-db bulk","--users","5","x.db"}.
    return QStringList{QStringLiteral("daylo-db ") + command} + args;
}

// A whole number option from 0 to `most`, or nothing (with the usage message printed).
std::optional<qlonglong> numberOption(const QCommandLineParser& parser, const QString& name, qlonglong most)
{
    // toLongLong leaves ok false on empty text, non-digits or overflow. A leading minus does
    // parse, so it is rejected by n < 0 instead. For example, "5x" and "-3" both print the range
    // message.
    bool ok = false;
    const qlonglong n = parser.value(name).toLongLong(&ok);
    if (!ok || n < 0 || n > most) {
        // The usage message is printed here, so callers only turn nullopt into kExitUsage without
        // printing again.
        printUsage(QStringLiteral("--%1 needs a number from 0 to %2").arg(name).arg(most));
        return std::nullopt;
    }
    return n;
}

int bulkCommand(const QStringList& args)
{
    BulkOptions o;
    QCommandLineParser parser;
    // Maps each whole-number option onto its BulkOptions field together with its smallest allowed
    // value. reports and jobs may be 0; the others must be at least 1.
    const struct {
        const char* name;
        int* field;
        int least;
    } counts[] = {{"reports", &o.reports, 0},     {"users", &o.users, 1},       {"jobs", &o.jobs, 0},
                  {"customers", &o.customers, 1}, {"kinds", &o.kinds, 1},       {"contents", &o.contents, 1},
                  {"years", &o.years, 1}};
    for (const auto& c : counts)
        parser.addOption({QString::fromLatin1(c.name), QString(), QStringLiteral("N")});
    parser.addOption({QStringLiteral("seed"), QString(), QStringLiteral("N")});
    parser.addOption({QStringLiteral("until"), QString(), QStringLiteral("YYYY-MM-DD")});
    if (!parser.parse(withProgram(QStringLiteral("bulk"), args)))
        return printUsage(parser.errorText());
    for (const auto& c : counts) {
        const QString name = QString::fromLatin1(c.name);
        if (!parser.isSet(name))
            continue;
        // Each count is checked against 0..100000000, which fits in an int, and then raised to its
        // least value. For example, --users 0 is accepted and becomes 1 instead of failing.
        const auto n = numberOption(parser, name, 100000000);
        if (!n)
            return kExitUsage;
        *c.field = qMax(c.least, int(*n));
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        const auto n = numberOption(parser, QStringLiteral("seed"), 100000000);
        if (!n)
            return kExitUsage;
        o.seed = quint64(*n);
    }
    if (parser.isSet(QStringLiteral("until"))) {
        // Only the ISO form YYYY-MM-DD is accepted. When --until is not given, o.until stays
        // invalid, which bulk.h documents as meaning today.
        o.until = QDate::fromString(parser.value(QStringLiteral("until")), Qt::ISODate);
        if (!o.until.isValid())
            return printUsage(QStringLiteral("--until needs a date YYYY-MM-DD"));
    }
    if (parser.positionalArguments().size() != 1)
        return printUsage(QStringLiteral("bulk needs one PATH"));
    // The path is made absolute and cleaned, so the existence check, the build and the printed
    // message all use the same full path whatever the working folder is.
    const QString path = QDir::cleanPath(QFileInfo(parser.positionalArguments().front()).absoluteFilePath());
    if (QFileInfo::exists(path)) {
        printLine(stderr, QStringLiteral("daylo-db: ファイルが既にあります。上書きはしません: ") + path);
        return kExitFailure;
    }
    // DbError or AppError thrown while building propagates to main's catch, which turns it into
    // exit 1.
    const qint64 rows = buildBulkDatabase(path, o);
    printLine(stdout, QStringLiteral("Bulk database created: %1 (%2 reports)").arg(path).arg(rows));
    return kExitOk;
}

int indexCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("drop"), QString()});
    // A parse error and a wrong number of paths both give this one fixed message rather than
    // parser.errorText().
    if (!parser.parse(withProgram(QStringLiteral("index"), args)) || parser.positionalArguments().size() != 1)
        return printUsage(QStringLiteral("index takes [--drop] PATH"));
    const bool drop = parser.isSet(QStringLiteral("drop"));
    const QString path = QDir::cleanPath(QFileInfo(parser.positionalArguments().front()).absoluteFilePath());
    // Checked before opening so that open does not create a new empty database; a missing file is
    // a failure (1), not wrong usage.
    if (!QFileInfo::exists(path)) {
        printLine(stderr, QStringLiteral("daylo-db: データベースファイルがありません: ") + path);
        return kExitFailure;
    }
    Database db;
    db.open(path);  // an existing file: opened, never created
    if (drop) {
        dropProgramIndexes(db);
        printLine(stdout, QStringLiteral("The program's indexes were removed from ") + path);
    } else {
        createProgramIndexes(db);
        printLine(stdout, QStringLiteral("The program's indexes were added to ") + path);
    }
    return kExitOk;
}

// Imitates the office program's write load. It repeatedly takes the write lock, inserts 1 to 5
// rows, holds the lock for 0 to 1999 ms, commits, and pauses 0 to 199 ms, until the time is up.
int officeCommand(const QStringList& args)
{
    int seconds = 10;
    quint64 seed = 1;
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("seconds"), QString(), QStringLiteral("N")});
    parser.addOption({QStringLiteral("seed"), QString(), QStringLiteral("N")});
    if (!parser.parse(withProgram(QStringLiteral("office"), args)))
        return printUsage(parser.errorText());
    for (const QString& name : {QStringLiteral("seconds"), QStringLiteral("seed")}) {
        if (!parser.isSet(name))
            continue;
        // Both options are capped at 86400 here, so --seed has a smaller range than in bulk and
        // tablet.
        const auto n = numberOption(parser, name, 86400);
        if (!n)
            return kExitUsage;
        (name == u"seconds" ? void(seconds = int(*n)) : void(seed = quint64(*n)));
    }
    if (parser.positionalArguments().size() != 1)
        return printUsage(QStringLiteral("office takes one PATH"));
    // Unlike bulk and index, the path is used as given and is not made absolute.
    const QString path = parser.positionalArguments().front();
    if (!QFileInfo::exists(path))
        return printUsage(QStringLiteral("office needs an existing database PATH"));
    Database db;
    db.open(path);
    // A fixed seed repeats the same sequence of row counts, hold times and pauses, so runs can be
    // compared.
    std::mt19937_64 rng(seed);
    QElapsedTimer clock;
    clock.start();
    int transactions = 0, rows = 0, failures = 0;
    qint64 heldMs = 0;
    // The time is checked only between transactions, so the last one can end after --seconds by up
    // to one hold and one pause.
    while (clock.elapsed() < seconds * 1000LL) {
        try {
            // BEGIN IMMEDIATE takes the write lock at once. A competing writer therefore makes
            // this statement fail, rather than the first insert, and the failure is counted below.
            db.exec(QStringLiteral("BEGIN IMMEDIATE"));
            // rng() % 5 is 0..4, so each transaction inserts 1 to 5 rows.
            const int count = 1 + int(rng() % 5);
            for (int i = 0; i < count; ++i) {
                // The office numbers its rows the same way: the greatest id plus one.
                const qint64 id = db.nextId(QStringLiteral("dialy_id"), QStringLiteral("workdialy"));
                // Every row has the same fixed user, date, times and texts; only dialy_id differs.
                db.exec(QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,"
                                          "endtime,wdata1,wdata2,wdata3,daykind,notes) "
                                          "values(?,'999','2015/05/07','8:00:00','9:00:00','OFFICE',"
                                          "'事務','事務所での入力',0,'')"),
                           {id});
                ++rows;
            }
            // The lock is held for 0..1999 ms on purpose before the commit. heldMs adds up only
            // these sleeps, not the time spent inserting.
            const int hold = int(rng() % 2000);
            QThread::msleep(hold);
            heldMs += hold;
            db.exec(QStringLiteral("COMMIT"));
            ++transactions;
        } catch (const std::exception&) {
            ++failures;
            try {
                db.exec(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
        // The pause also follows a failure, so a run that keeps being refused does not spin at
        // full speed.
        QThread::msleep(rng() % 200);
    }
    // The exit code is 0 even if every transaction failed; the printed counts are the result.
    printLine(stdout, QStringLiteral("office: %1 transactions, %2 rows, %3 failed, %4 ms holding the lock")
                      .arg(transactions).arg(rows).arg(failures).arg(heldMs));
    return kExitOk;
}

int tabletCommand(const QStringList& args)
{
    TabletOptions o;
    QCommandLineParser parser;
    // All five options take a value. user, log and data-folder are read below as plain text, empty
    // when not given.
    for (const char* name : {"user", "seconds", "seed", "log", "data-folder"})
        parser.addOption({QString::fromLatin1(name), QString(), QStringLiteral("VALUE")});
    if (!parser.parse(withProgram(QStringLiteral("tablet"), args)))
        return printUsage(parser.errorText());
    o.user = parser.value(QStringLiteral("user"));
    o.logPath = parser.value(QStringLiteral("log"));
    o.dataFolder = parser.value(QStringLiteral("data-folder"));
    if (o.user.isEmpty())
        return printUsage(QStringLiteral("tablet needs --user ID"));
    if (parser.isSet(QStringLiteral("seconds"))) {
        const auto n = numberOption(parser, QStringLiteral("seconds"), 86400);
        if (!n)
            return kExitUsage;
        o.seconds = int(*n);
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        const auto n = numberOption(parser, QStringLiteral("seed"), 100000000);
        if (!n)
            return kExitUsage;
        o.seed = quint64(*n);
    }
    // Without --data-folder the database must already exist. With a data folder it may be missing,
    // because entries then wait in that folder's outbox.
    if (parser.positionalArguments().size() != 1 ||
        (o.dataFolder.isEmpty() && !QFileInfo::exists(parser.positionalArguments().front())))
        return printUsage(QStringLiteral("tablet needs an existing database PATH"));
    // A data folder selects runOfflineTablet; without one, runTablet works on the file directly.
    const TabletCounts c = o.dataFolder.isEmpty() ? runTablet(parser.positionalArguments().front(), o)
                                                  : runOfflineTablet(parser.positionalArguments().front(), o);
    // The counts are printed and the exit code is 0 whatever they are.
    printLine(stdout, QStringLiteral("tablet %1: %2 tries, %3 landed, %4 refused, %5 declined, %6 deleted, "
                                     "%7 stale lines; longest wait %8 ms")
                          .arg(o.user)
                          .arg(c.tries)
                          .arg(c.landed)
                          .arg(c.refused)
                          .arg(c.declined)
                          .arg(c.deleted)
                          .arg(c.stale)
                          .arg(c.longestWaitMs));
    return kExitOk;
}

int pathsCommand()
{
    const QString dataFolder = defaultDataFolder();
    printLine(stdout, QStringLiteral("data folder:      ") + dataFolder);
    printLine(stdout, QStringLiteral("default database: ") + defaultDatabasePath(dataFolder));
    printLine(stdout, QStringLiteral("connection file:  ") + connectionFilePath(dataFolder));
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv)
{
    // Only the command name is parsed here. Everything after it goes as plain arguments to that
    // command's own function and parser.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("daylo-db"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DAYLO_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kCommands));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("what to do (see above)"),
                                 QStringLiteral("COMMAND [ARGS]"));
    // A command's own options are its arguments, read by its own parser.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // A parse error here can only come from an option placed before the command, because later
    // ones are taken as positional arguments.
    if (!parser.parse(app.arguments()))
        return printUsage(parser.errorText());
    // showHelp and showVersion print and end the process, so nothing follows them.
    if (parser.isSet(help))
        parser.showHelp(kExitOk);
    if (parser.isSet(version))
        parser.showVersion();
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return printUsage(QStringLiteral("no command given"));
    const QString command = args[0];
    if (command == u"help")
        parser.showHelp(kExitOk);
    // Any std::exception a command throws, such as a database error, is printed with its message
    // and gives exit 1. Usage errors are returned as 2 before that point.
    try {
        if (command == u"paths") {
            if (args.size() != 1)
                return printUsage(QStringLiteral("paths takes no argument"));
            return pathsCommand();
        }
        if (command == u"bulk")
            return bulkCommand(args.mid(1));
        if (command == u"index")
            return indexCommand(args.mid(1));
        if (command == u"office")
            return officeCommand(args.mid(1));
        if (command == u"tablet")
            return tabletCommand(args.mid(1));
        if (command == u"outbox")
            return outboxCommand(args.mid(1));
        if (command == u"missing")
            return missingCommand(args.mid(1));
        if (command == u"approvals")
            return approvalsCommand(args.mid(1));
        if (command == u"sync")
            return syncCommand(args.mid(1));
        if (command == u"sync-setup")
            return syncSetupCommand(args.mid(1));
        if (command == u"report")
            return reportCommand(args.mid(1));
        if (command == u"create" || command == u"demo" || command == u"connect") {
            // Because of ParseAsPositionalArguments, "--help" or "-h" after these commands arrives
            // here as an argument, so it is handled by hand.
            if (args.size() == 2 && (args[1] == u"--help" || args[1] == u"-h"))
                parser.showHelp(kExitOk);
            // An option is never taken for a file name ("./-x" names such a file).
            if (args.size() == 2 && args[1].startsWith(u'-'))
                return printUsage(QStringLiteral("unknown option ") + args[1]);
            // Anything other than exactly one argument is refused, and so is an empty one.
            if (args.size() != 2 || args[1].isEmpty())
                return printUsage(command + QStringLiteral(" needs exactly one PATH"));
            // The path is made absolute, so the connection file stores a full path that does not
            // depend on the folder the tool was run in.
            const QString path = QDir::cleanPath(QFileInfo(args[1]).absoluteFilePath());
            if (command == u"connect")
                return connectCommand(path);
            return createDatabase(path, command == u"demo");
        }
        return printUsage(QStringLiteral("unknown command: ") + command);
    } catch (const std::exception& e) {
        printLine(stderr, QStringLiteral("daylo-db: ") + QString::fromUtf8(e.what()));
        return kExitFailure;
    }
}
