/*
 * Command-line front ends for sync, sync-setup and report against a central PostgreSQL. Each
 * parses its arguments with QCommandLineParser and refuses a connection string that carries a
 * password. sync fills SyncOptions and calls runSync, adding a progress callback when stderr is a
 * terminal and a step hook for tests. sync-setup migrates the schema and optionally creates a
 * site's login role. report builds a month table and prints it as tab-separated text or CSV. Usage
 * errors print the usage text and return 2; server errors return 1.
 */
#include "sync.h"

#include "sync/setup.h"
#include "sync/syncrun.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace daylo::sync;

namespace {

void printLine(FILE* out, const QString& text)
{
    // Writes one UTF-8 line per call.
    std::fputs(text.toUtf8().constData(), out);
    std::fputc('\n', out);
}

// Prints the problem followed by all three usage forms and returns 2, so callers can write `return
// usage(...)`.
int usage(const QString& problem)
{
    printLine(stderr, QStringLiteral("daylo-db: ") + problem);
    printLine(stderr, QStringLiteral("Usage: daylo-db sync --to CONNINFO [--site NAME] [--full] [--full-daily-at HH:MM] [--state DIR] FILE\n"
                                     "       daylo-db sync-setup --to CONNINFO [--site NAME]\n"
                                     "       daylo-db report --from CONNINFO --month YYYY-MM [--by site|job|worker] [--csv]"));
    return 2;
}

// The password comes from the password file, a service file or the environment, never the
// command line, where every user of the machine sees it.
bool refusedPassword(const QString& conninfo)
{
    // A connection string without a password passes. One with a password gets a Japanese message
    // pointing to the password file.
    if (!PgConnection::carriesPassword(conninfo))
        return false;
    printLine(stderr, QStringLiteral("daylo-db: 接続文字列にパスワードは書けません。パスワードファイル（~/.pgpass、"
                                     "PGPASSFILE）に書いてください"));
    return true;
}

// For tests that cut a run at a step: DAYLO_SYNC_STOP_AT kills the run there,
// DAYLO_SYNC_HOLD_AT says "held at STEP" and waits for a line on its input.
void atStep(const char* step)
{
    const QByteArray name(step);
    // SIGKILL cannot be caught, so the process dies at once with no cleanup, like a crash at this
    // step.
    if (qgetenv("DAYLO_SYNC_STOP_AT") == name)
        ::raise(SIGKILL);
    // The message is flushed before blocking on stdin, so a test reading stderr sees it and can
    // then release the run by sending a line.
    if (qgetenv("DAYLO_SYNC_HOLD_AT") == name) {
        std::fprintf(stderr, "held at %s\n", step);
        std::fflush(stderr);
        std::string line;
        std::getline(std::cin, line);
    }
}

}  // namespace

int syncCommand(const QStringList& args)
{
    QCommandLineParser parser;
    // Every value option shares the value name VALUE; --full alone is a plain flag.
    for (const char* name : {"to", "site", "state", "share-limit-ms", "full-daily-at"})
        parser.addOption({QString::fromLatin1(name), QString(), QStringLiteral("VALUE")});
    parser.addOption({QStringLiteral("full"), QString()});
    // The first element stands for the program name and is not parsed as an argument.
    if (!parser.parse(QStringList{QStringLiteral("daylo-db sync")} + args))
        return usage(parser.errorText());
    // Exactly one FILE is required.
    if (!parser.isSet(QStringLiteral("to")) || parser.positionalArguments().size() != 1)
        return usage(QStringLiteral("sync needs --to CONNINFO and one FILE"));
    SyncOptions o;
    o.conninfo = parser.value(QStringLiteral("to"));
    if (refusedPassword(o.conninfo))
        return 2;
    // Relative paths and . or .. segments turn into one absolute form; for example ./a/../site.db
    // started in /data gives /data/site.db.
    o.file = QDir::cleanPath(QFileInfo(parser.positionalArguments().front()).absoluteFilePath());
    o.site = parser.value(QStringLiteral("site"));
    o.full = parser.isSet(QStringLiteral("full"));
    if (parser.isSet(QStringLiteral("full-daily-at"))) {
        // Text that does not fit HH:mm, such as 25:00, gives an invalid time and the usage
        // message.
        o.fullDailyAt = QTime::fromString(parser.value(QStringLiteral("full-daily-at")), QStringLiteral("HH:mm"));
        if (!o.fullDailyAt.isValid())
            return usage(QStringLiteral("--full-daily-at needs a time HH:MM"));
    }
    // Without --state, the default state directory is used.
    o.stateDir = parser.isSet(QStringLiteral("state")) ? parser.value(QStringLiteral("state")) : defaultStateDir();
    if (parser.isSet(QStringLiteral("share-limit-ms"))) {
        bool ok = false;
        const int ms = parser.value(QStringLiteral("share-limit-ms")).toInt(&ok);
        // Non-numbers are rejected, and so are values outside 100 to 600000 ms (0.1 s to 10
        // minutes).
        if (!ok || ms < 100 || ms > 600000)
            return usage(QStringLiteral("--share-limit-ms needs a number from 100 to 600000"));
        o.shareLimit = std::chrono::milliseconds(ms);
    }
    // A progress line only on a terminal; a service's log gets the summary.
    if (::isatty(STDERR_FILENO)) {
        // \r returns to the start of the line and \033[K clears it, so each progress line
        // overwrites the one before.
        o.progress = [](const QString& line) {
            std::fprintf(stderr, "\r\033[K%s", line.toUtf8().constData());
            std::fflush(stderr);
        };
    }
    // Lets runSync call atStep at its named steps.
    o.step = &atStep;
    const SyncOutcome outcome = runSync(o);
    // Clears the last progress line so the summary does not share it.
    if (o.progress)
        std::fputs("\r\033[K", stderr);
    // Success prints the message plainly on stdout; failure prints it on stderr with the daylo-db:
    // prefix. runSync's exit code is passed on.
    printLine(outcome.exitCode == kSyncOk ? stdout : stderr,
              (outcome.exitCode == kSyncOk ? QString() : QStringLiteral("daylo-db: ")) + outcome.message);
    return outcome.exitCode;
}

int syncSetupCommand(const QStringList& args)
{
    QCommandLineParser parser;
    for (const char* name : {"to", "site"})
        parser.addOption({QString::fromLatin1(name), QString(), QStringLiteral("VALUE")});
    if (!parser.parse(QStringList{QStringLiteral("daylo-db sync-setup")} + args) || !parser.positionalArguments().isEmpty())
        return usage(parser.errorText());
    if (!parser.isSet(QStringLiteral("to")))
        return usage(QStringLiteral("sync-setup needs --to CONNINFO"));
    if (refusedPassword(parser.value(QStringLiteral("to"))))
        return 2;
    try {
        PgConnection pg(parser.value(QStringLiteral("to")));
        // migrateSchema returns the names of the steps it applied; an empty list means there was
        // nothing to apply.
        const QStringList applied = migrateSchema(pg);
        printLine(stdout, applied.isEmpty() ? QStringLiteral("The schema is up to date.")
                                            : QStringLiteral("Applied: ") + applied.join(QStringLiteral(", ")));
        if (parser.isSet(QStringLiteral("site"))) {
            // ensureSite returns the login role the site writes as, shown so the operator can give
            // it a password.
            const QString role = ensureSite(pg, parser.value(QStringLiteral("site")));
            printLine(stdout, QStringLiteral("Site %1 writes as the login role %2 (give it a password: "
                                             "psql -c '\\password %2')")
                                  .arg(parser.value(QStringLiteral("site")), role));
        }
        return 0;
    } catch (const std::invalid_argument&) {
        printLine(stderr, QStringLiteral("daylo-db: 拠点名は英小文字・数字・「_」で40文字までです: ") +
                              parser.value(QStringLiteral("site")));
        return 2;
    } catch (const std::exception& e) {
        printLine(stderr, QStringLiteral("daylo-db: サーバー: ") + QString::fromUtf8(e.what()));
        return 1;
    }
}

int reportCommand(const QStringList& args)
{
    QCommandLineParser parser;
    for (const char* name : {"from", "month", "by"})
        parser.addOption({QString::fromLatin1(name), QString(), QStringLiteral("VALUE")});
    parser.addOption({QStringLiteral("csv"), QString()});
    if (!parser.parse(QStringList{QStringLiteral("daylo-db report")} + args) || !parser.positionalArguments().isEmpty())
        return usage(parser.errorText());
    // Appending -01 turns YYYY-MM into an ISO date. A missing or malformed --month gives an
    // invalid date and the usage message.
    const QDate month = QDate::fromString(parser.value(QStringLiteral("month")) + QStringLiteral("-01"), Qt::ISODate);
    if (!parser.isSet(QStringLiteral("from")) || !month.isValid())
        return usage(QStringLiteral("report needs --from CONNINFO and --month YYYY-MM"));
    const QString byText = parser.value(QStringLiteral("by"));
    // Site is the default when --by is absent or says site.
    ReportBy by = ReportBy::Site;
    if (byText == u"job")
        by = ReportBy::Job;
    else if (byText == u"worker")
        by = ReportBy::Worker;
    else if (!byText.isEmpty() && byText != u"site")
        return usage(QStringLiteral("--by takes site, job or worker"));
    // The password check runs only after the arguments themselves are valid.
    if (refusedPassword(parser.value(QStringLiteral("from"))))
        return 2;
    try {
        PgConnection pg(parser.value(QStringLiteral("from")));
        const ReportTable table = monthReport(pg, month, by);
        if (parser.isSet(QStringLiteral("csv"))) {
            // CSV is written as raw bytes with no added newline.
            const QByteArray csv = toCsv(table);
            std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
        } else {
            // Without --csv, the header and each row are tab-separated lines.
            printLine(stdout, table.header.join(u'\t'));
            for (const QStringList& row : table.rows)
                printLine(stdout, row.join(u'\t'));
        }
        return 0;
    } catch (const std::exception& e) {
        printLine(stderr, QStringLiteral("daylo-db: サーバー: ") + QString::fromUtf8(e.what()));
        return 1;
    }
}
