/*
 * Finds a PostgreSQL install under /usr/lib/postgresql and makes one template data folder with
 * initdb on first use in the process, or reuses a finished template that another process left in
 * the temporary folder. Each PgServer copies that template into its own temporary folder and runs
 * it with pg_ctl. When this process is root, both commands run as the postgres user. The server
 * listens only on a socket in its data folder and is stopped by signalling the pid read from
 * postmaster.pid. Every failure is kept as text, empty meaning success, so a test can report the
 * reason.
 */
#include "pgserver.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace daylo::test {

namespace {

// Tries install folders from the last name in sort order back to the first. With 15 and 16
// present, 16/bin is checked first, and a folder without initdb is passed over. Returns empty when
// none has initdb.
QString binDir()
{
    const QStringList found = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return {};
}

bool asRoot()
{
    return ::geteuid() == 0;
}

// The command, as the postgres user when this process is root.
QStringList asServerUser(const QStringList& command)
{
    return asRoot() ? QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"),
                                  QStringLiteral("--")} + command
                    : command;
}

// Waits up to 60 s. Returns empty only for a normal exit with code 0. Otherwise it returns the
// command line followed by its output, which callers store directly as the reason the server
// cannot run.
QString runCommand(const QStringList& command)
{
    QProcess p;
    // Merging stderr into stdout lets the single readAll below capture the whole error text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.front(), command.mid(1));
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return command.join(u' ') + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll());
    return {};
}

// The data folder made once for all test processes (ctest runs each test in its own) and
// kept in the temporary folder; or why it could not be made.
struct Template {
    // initdb fills this folder first, and it only gets the kept name after initdb succeeds, so a
    // half-made template never appears under that name.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/daylo-pg-making-XXXXXX")};
    QString data;
    QString whyNot;
    Template()
    {
        const QString bin = binDir();
        // The name depends on the version folder and the effective user id, for example
        // daylo-test-pg-16-0 for root, so templates from different installs or users never mix.
        const QString kept = QDir::tempPath() + QStringLiteral("/daylo-test-pg-%1-%2")
                                                     .arg(QFileInfo(QFileInfo(bin).path()).fileName())
                                                     .arg(::geteuid());
        // make() writes pg_hba.conf last, so its presence marks a finished template.
        if (QFile::exists(kept + QStringLiteral("/data/pg_hba.conf"))) {
            data = kept + QStringLiteral("/data");
            return;
        }
        make(bin);
        // Put in place whole, in one step; another process may have been first.
        if (whyNot.isEmpty() && ::rename(QFile::encodeName(dir.path()).constData(), QFile::encodeName(kept).constData()) == 0) {
            // The folder now lives under the kept name and must outlive this process, so it is not
            // deleted at exit.
            dir.setAutoRemove(false);
            data = kept + QStringLiteral("/data");
        } else if (whyNot.isEmpty() && QFile::exists(kept + QStringLiteral("/data/pg_hba.conf"))) {
            data = kept + QStringLiteral("/data");
        }
    }
    void make(const QString& bin)
    {
        if (bin.isEmpty()) {
            whyNot = QStringLiteral("PostgreSQL is not installed (Debian package postgresql): no /usr/lib/postgresql/*/bin/initdb");
            return;
        }
        // A non-empty result means `id postgres` failed, that is, there is no such user.
        if (asRoot() && runCommand({QStringLiteral("id"), QStringLiteral("postgres")}).size() > 0) {
            whyNot = QStringLiteral("running as root, and there is no postgres user to run initdb as");
            return;
        }
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        data = dir.filePath(QStringLiteral("data"));
        if (asRoot())
            runCommand({QStringLiteral("chown"), QStringLiteral("postgres:"), dir.path()});
        whyNot = runCommand(asServerUser({bin + QStringLiteral("/initdb"), QStringLiteral("-D"), data,
                                          QStringLiteral("-U"), QStringLiteral("postgres"),
                                          QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C"),
                                          QStringLiteral("--no-sync")}));
        if (!whyNot.isEmpty())
            return;
        // The superuser without a password; every other role with its password.
        QFile hba(data + QStringLiteral("/pg_hba.conf"));
        // Replaces the generated rules entirely. Local logins as postgres need no password; any
        // other role must give its password, which the credentials test depends on.
        hba.open(QIODevice::WriteOnly | QIODevice::Truncate);
        hba.write("local all postgres trust\nlocal all all scram-sha-256\n");
    }
};

// A function-local static, so the template is built on the first call and at most once per
// process.
Template& serverTemplate()
{
    static Template t;
    return t;
}

}  // namespace

// Takes the template's failure reason as its own. Each later step runs only while no reason has
// been recorded, and the server is started last.
PgServer::PgServer()
{
    const Template& t = serverTemplate();
    whyNot_ = t.whyNot;
    if (!whyNot_.isEmpty())
        return;
    ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
    data_ = dir_.filePath(QStringLiteral("data"));
    // data_ does not exist yet, so `cp -a` creates it as a copy of the template, keeping file
    // modes.
    whyNot_ = runCommand({QStringLiteral("cp"), QStringLiteral("-a"), t.data, data_});
    if (whyNot_.isEmpty() && asRoot())
        whyNot_ = runCommand({QStringLiteral("chown"), QStringLiteral("postgres:"), dir_.path()});
    if (whyNot_.isEmpty() && !start())
        return;
}

PgServer::~PgServer()
{
    stop();
}

QString PgServer::conninfo(const QString& user) const
{
    // The host is a folder path, so libpq connects through the Unix socket there. The port only
    // names the socket file, which lets every server use 5432 because each socket lives in its own
    // folder.
    return QStringLiteral("host=%1 port=5432 dbname=postgres user=%2 connect_timeout=5").arg(data_, user);
}

bool PgServer::start()
{
    // -w waits until the server accepts connections. The -o options turn off TCP listening, put
    // the socket in data_ and disable fsync.
    const QString error = runCommand(asServerUser(
        {binDir() + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), data_, QStringLiteral("-w"), QStringLiteral("-l"),
         data_ + QStringLiteral("/server.log"), QStringLiteral("-o"),
         QStringLiteral("-c listen_addresses= -k %1 -F -c fsync=off").arg(data_), QStringLiteral("start")}));
    // The server log usually holds the real cause of a failed start, so it is appended to the
    // reason.
    if (!error.isEmpty()) {
        QFile log(data_ + QStringLiteral("/server.log"));
        log.open(QIODevice::ReadOnly);
        whyNot_ = error + QString::fromLocal8Bit(log.readAll());
        return false;
    }
    QFile pidFile(data_ + QStringLiteral("/postmaster.pid"));
    pidFile.open(QIODevice::ReadOnly);
    // The first line of postmaster.pid is the server's pid. An unreadable file gives 0, so start()
    // returns false and running() stays false.
    pid_ = pidFile.readLine().trimmed().toLongLong();
    return pid_ > 0;
}

void PgServer::stop()
{
    // Does nothing unless start() recorded a pid, so calling stop() again or after a failed start
    // has no effect.
    if (pid_ <= 0)
        return;
    // Immediate shutdown: every connection is cut, as when the server is lost.
    ::kill(pid_t(pid_), SIGQUIT);
    // Returns false once the /proc entry is gone.
    const auto alive = [this] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // The state letter follows ") " in /proc/<pid>/stat. For "1234 (postgres) Z 1", ')' is at
        // index 14, so the letter at 16 is 'Z'.
        return !line.mid(line.lastIndexOf(')') + 2, 1).startsWith('Z');  // a zombie has ended
    };
    // Waits at most 3000 × 10 ms, which is 30 s.
    for (int i = 0; i < 3000 && alive(); ++i)
        QThread::msleep(10);
    // The pid is cleared even if the process outlived the wait, so running() reports false and
    // start() can run again.
    pid_ = 0;
}

}  // namespace daylo::test
