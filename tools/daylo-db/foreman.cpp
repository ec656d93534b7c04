/*
 * Implements two list commands for the office, each working on one existing database file. missing
 * shows every worker for one date, those without report entries first and then the others with
 * their hours and approval state. approvals shows every approval and reopening in a month, either
 * as tab-separated lines or as CSV. Each command parses its own options, then existingFile checks
 * for exactly one path naming an existing file, and only then is the database opened with
 * openExisting. Text goes out as UTF-8 through writeUtf8 and not in the locale's encoding.
 */
#include "foreman.h"

#include "entry/reportdate.h"
#include "foreman/officelists.h"
#include "store/database.h"
#include "store/settings.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFileInfo>

#include <cstdio>
#include <optional>

using namespace daylo;

namespace {

// Same values as the main tool's exit codes: 0 done, 1 failed, 2 wrong usage.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "Usage: daylo-db missing --date YYYY-MM-DD [--office N] FILE\n"
    "       daylo-db approvals --month YYYY-MM [--csv] FILE\n";

// Names and texts in UTF-8 whatever the terminal's locale says.
void writeUtf8(FILE* out, const QString& text)
{
    // Raw bytes are written with no conversion and no added newline, so callers put the '\n' in
    // the text.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
}

int usage(const QString& problem)
{
    writeUtf8(stderr, QStringLiteral("daylo-db: %1\n").arg(problem));
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// The one FILE, which must exist: the lists never make a file.
std::optional<QString> existingFile(const QCommandLineParser& parser, int* exitCode)
{
    // The out parameter tells wrong usage (2) apart from a missing file (1); on success exitCode
    // is left as the caller set it.
    if (parser.positionalArguments().size() != 1) {
        *exitCode = usage(QStringLiteral("one FILE is needed"));
        return std::nullopt;
    }
    const QString path = parser.positionalArguments().front();
    // isFile is false both for a folder and for a missing path, so both give the missing-file
    // message.
    if (!QFileInfo(path).isFile()) {
        writeUtf8(stderr, QStringLiteral("daylo-db: データベースファイルがありません: %1\n").arg(path));
        *exitCode = kExitFailure;
        return std::nullopt;
    }
    return path;
}

QDate parseDate(const QString& text)
{
    // Accepts both yyyy-MM-dd and yyyy/MM/dd. When neither matches, including when --date was not
    // given and the value is empty, an invalid QDate comes back.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    return {};
}

}  // namespace

int missingCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("date"), QString(), QStringLiteral("D")});
    parser.addOption({QStringLiteral("office"), QString(), QStringLiteral("N")});
    if (!parser.parse(QStringList{QStringLiteral("daylo-db missing")} + args))
        return usage(parser.errorText());
    const QDate date = parseDate(parser.value(QStringLiteral("date")));
    if (!date.isValid())
        return usage(QStringLiteral("missing needs --date YYYY-MM-DD"));
    std::optional<int> office;
    if (parser.isSet(QStringLiteral("office"))) {
        bool ok = false;
        // toInt accepts negative numbers, so the extra check rejects them; 0 is a valid department
        // number.
        office = parser.value(QStringLiteral("office")).toInt(&ok);
        if (!ok || *office < 0)
            return usage(QStringLiteral("--office needs a department number"));
    }
    int exitCode = kExitOk;
    const auto path = existingFile(parser, &exitCode);
    if (!path)
        return exitCode;
    Database db;
    db.openExisting(*path);
    // The file's own durationEntry setting is passed to readMissingList along with the date and
    // the optional department.
    const MissingGrid grid = readMissingList(db, date, office, loadSettings(db).durationEntry);
    int missing = 0;
    // Only the first cell of each row is read, since the grid covers one date. A worker counts as
    // missing when that cell has no entries; for example, 3 of 40 without entries gives "3/40" in
    // the header line.
    for (const GridRow& row : grid.rows)
        missing += row.cells.front().entries == 0 ? 1 : 0;
    // The workers without a row first, then the others with their hours.
    writeUtf8(stdout, QStringLiteral("%1\t%2/%3\n").arg(reportDateText(date)).arg(missing).arg(grid.rows.size()));
    for (const GridRow& row : grid.rows) {
        const GridCell& cell = row.cells.front();
        writeUtf8(stdout, QStringLiteral("%1\t%2\t%3\t%4\n")
                              .arg(row.user, row.name, gridHoursText(cell), approvalStateText(cell.approval)));
    }
    return kExitOk;
}

int approvalsCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("month"), QString(), QStringLiteral("YYYY-MM")});
    parser.addOption({QStringLiteral("csv"), QString()});
    if (!parser.parse(QStringList{QStringLiteral("daylo-db approvals")} + args))
        return usage(parser.errorText());
    // "-01" is appended so that YYYY-MM parses as the month's first day. A missing --month or an
    // impossible month such as 13 gives an invalid date and exit 2.
    const QDate month = QDate::fromString(parser.value(QStringLiteral("month")) + QStringLiteral("-01"),
                                          QStringLiteral("yyyy-MM-dd"));
    if (!month.isValid())
        return usage(QStringLiteral("approvals needs --month YYYY-MM"));
    int exitCode = kExitOk;
    const auto path = existingFile(parser, &exitCode);
    if (!path)
        return exitCode;
    Database db;
    db.openExisting(*path);
    const QList<ApprovalEvent> events = readApprovalEvents(db, month);
    if (parser.isSet(QStringLiteral("csv"))) {
        // The CSV bytes are written unchanged; the help text describes them as UTF-8 with a
        // byte-order mark.
        const QByteArray csv = approvalEventsCsv(events);
        std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
        return kExitOk;
    }
    for (const ApprovalEvent& e : events) {
        // The reopening flag decides whether each event is shown as Reopened or as Approved. The
        // last column shows the day's current state.
        const QString event = e.reopening ? approvalStateText(ApprovalState::Reopened)
                                          : approvalStateText(ApprovalState::Approved);
        writeUtf8(stdout, QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\n")
                              .arg(e.date, e.user, e.userName, event, e.byName.isEmpty() ? e.by : e.byName, e.at,
                                   e.tablet, e.reason, approvalStateText(e.current)));
    }
    return kExitOk;
}
