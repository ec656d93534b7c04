// daylo-db: creates and prepares databases the way the office program would, for an
// installation that has no office program yet, and points the connection file at one.

#include "UsqliteDataModule.h"
#include "clock.h"
#include "connectionfile.h"
#include "demo.h"
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace daylo;

namespace {

// These codes are the ones kUsage lists for the user.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "Usage: daylo-db COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  create PATH    make a new database at PATH: the tables and their sample rows\n"
    "  demo PATH      make a new database at PATH with demonstration office data\n"
    "                 (options, rates, registered lists, users, jobs, this year's holidays)\n"
    "  connect PATH   point this user's connection file at the database PATH\n"
    "  paths          print the data folder, the default database and the connection file\n"
    "  help           print this text\n"
    "\n"
    "create and demo refuse a PATH where a file already exists.\n"
    "Exit codes: 0 done, 1 failed, 2 wrong usage.\n";

void Print(FILE* out, const QString& text)
{
    // The text is converted to the local 8-bit encoding before it is written, and a newline is
    // always added.
    std::fputs(text.toLocal8Bit().constData(), out);
    std::fputc('\n', out);
}

int Usage(const QString& problem)
{
    // An empty problem prints the usage text alone, with no leading message.
    if (!problem.isEmpty())
        Print(stderr, QStringLiteral("daylo-db: ") + problem);
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

int CreateDatabase(const QString& path, bool demo)
{
    // The check comes before OpenDatabase runs, so an existing path is left untouched and the exit
    // code is 1.
    if (QFileInfo::exists(path)) {
        Print(stderr, QStringLiteral("daylo-db: ファイルが既にあります。上書きはしません: ") + path);
        return kExitFailure;
    }
    TDataModule1 db;
    db.OpenDatabase(path);
    // Demo rows are dated from the current clock's today.
    if (demo)
        AddDemoData(db, CurrentClock().today());
    db.close();
    Print(stdout, (demo ? QStringLiteral("Demo database created: ")
                        : QStringLiteral("Database created: ")) + path);
    return kExitOk;
}

int Connect(const QString& path)
{
    const QString dataFolder = DefaultDataFolder();
    CreateDataFolders(dataFolder);
    const QString file = ConnectionFilePath(dataFolder);
    // Keep the input style and list source the settings page chose.
    const ConnectionSettings old = ReadConnectionFile(file);
    WriteConnectionFile(file, path, old.inputmode.value_or(0), old.listoption.value_or(0));
    Print(stdout, QStringLiteral("Connection file %1 now points at %2").arg(file, path));
    // The connection file is written even when the database is missing; only a warning follows,
    // and the exit code stays 0.
    if (!QFileInfo::exists(path))
        Print(stderr, QStringLiteral("daylo-db: 注意: このデータベースファイルはまだありません: ") + path);
    return kExitOk;
}

int Paths()
{
    const QString dataFolder = DefaultDataFolder();
    Print(stdout, QStringLiteral("data folder:      ") + dataFolder);
    Print(stdout, QStringLiteral("default database: ") + DefaultDatabasePath(dataFolder));
    Print(stdout, QStringLiteral("connection file:  ") + ConnectionFilePath(dataFolder));
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // arguments() begins with the program's own path, so mid(1) leaves the command first.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Usage(QStringLiteral("no command given"));
    const QString command = args[0];
    // Help is answered before anything touches the file system, and it goes to stdout with exit 0,
    // unlike usage errors.
    if (command == u"help" || command == u"--help" || command == u"-h") {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    try {
        if (command == u"paths") {
            if (args.size() != 1)
                return Usage(QStringLiteral("paths takes no argument"));
            return Paths();
        }
        if (command == u"create" || command == u"demo" || command == u"connect") {
            if (args.size() != 2 || args[1].isEmpty())
                return Usage(command + QStringLiteral(" needs exactly one PATH"));
            // The path is made absolute against the current directory and cleaned, so the
            // connection file holds a path that works from any folder; for example "db/../x.db3"
            // run from "/home/u" becomes "/home/u/x.db3".
            const QString path = QDir::cleanPath(QFileInfo(args[1]).absoluteFilePath());
            if (command == u"connect")
                return Connect(path);
            return CreateDatabase(path, command == u"demo");
        }
        return Usage(QStringLiteral("unknown command: ") + command);
    } catch (const std::exception& e) {
        Print(stderr, QStringLiteral("daylo-db: ") + QString::fromUtf8(e.what()));
        return kExitFailure;
    }
}
