/*
 * Applies the central PostgreSQL database's pending SQL migration files from the program's
 * resources, registers a site together with a login role of its own, builds a month's report table
 * grouped by site, job or worker, and writes such a table as CSV. Both functions that change the
 * database run their statements inside one PgTransaction and commit only after the last statement.
 * monthReport builds its header in the same column order as its query, and toCsv writes that
 * header and the rows unchanged.
 */
#include "sync/setup.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace daylo::sync {

QStringList migrateSchema(PgConnection& pg)
{
    // Two setups at once apply each file once: the second waits for the first.
    PgTransaction transaction(pg);
    // The advisory lock is held until this transaction ends. A second setup therefore blocks here
    // and reads the applied list only after the first setup has recorded its files.
    pg.exec(QStringLiteral("SELECT pg_advisory_xact_lock(4242001)"));
    pg.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_schema_files (name text PRIMARY KEY, "
                           "applied_at timestamptz NOT NULL DEFAULT now())"));
    const PgResult done = pg.exec(QStringLiteral("SELECT name FROM daylo_schema_files"));
    QStringList applied;
    for (int r = 0; r < done.rows(); ++r)
        applied << done.text(r, 0);
    // Files apply in the order QDir::Name sorts their names, character by character. For example,
    // "002_a.sql" comes before "010_b.sql", but "10_a.sql" comes before "9_b.sql".
    QStringList names = QDir(QStringLiteral(":/daylo/sql/sync")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    QStringList now;
    for (const QString& name : names) {
        if (applied.contains(name))
            continue;
        QFile file(QStringLiteral(":/daylo/sql/sync/") + name);
        file.open(QIODevice::ReadOnly);
        // A file's script and the row that records its name commit together, so a name can appear
        // in daylo_schema_files only if its script ran in the same commit.
        pg.execScript(QString::fromUtf8(file.readAll()));
        pg.exec(QStringLiteral("INSERT INTO daylo_schema_files (name) VALUES ($1)"), PgParams().add(name));
        now << name;
    }
    transaction.commit();
    return now;
}

QString ensureSite(PgConnection& pg, const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]{1,40}$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument("site");
    // CREATE ROLE cannot take its name as a bind parameter, so the name is formatted into the SQL.
    // The pattern above allows at most 40 lowercase letters, digits and underscores, which keeps
    // the role name within 51 characters.
    const QString role = QStringLiteral("daylo_site_") + name;  // checked plain above
    PgTransaction transaction(pg);
    // An existing role is left as it is. Calling this again for the same site only rewrites the
    // sites row, with the same role name.
    if (pg.exec(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = $1"), PgParams().add(role)).rows() == 0)
        pg.exec(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE daylo_site").arg(role));
    pg.exec(QStringLiteral("INSERT INTO sites (name, role_name) VALUES ($1, $2) ON CONFLICT (name) DO UPDATE "
                           "SET role_name = excluded.role_name"),
            PgParams().add(name).add(role));
    transaction.commit();
    return role;
}

ReportTable monthReport(PgConnection& pg, const QDate& month, ReportBy by)
{
    QString keys, header;
    switch (by) {
    case ReportBy::Site:
        keys = QStringLiteral("site");
        break;
    case ReportBy::Job:
        keys = QStringLiteral("site, job, max(job_name)");
        break;
    case ReportBy::Worker:
        keys = QStringLiteral("site, user_id, max(user_name)");
        break;
    }
    // The grouping leaves out the names. max() turns each name into an aggregate, so when one
    // number has had several names, the greatest of them is shown.
    const QString group = by == ReportBy::Site ? QStringLiteral("site")
                          : by == ReportBy::Job ? QStringLiteral("site, job") : QStringLiteral("site, user_id");
    // Hours as a decimal with two places; numbers as PostgreSQL writes them, never through a locale.
    const PgResult r = pg.exec(
        QStringLiteral("SELECT %1, to_char(extract(epoch FROM sum(hours)) / 3600, 'FM999999990.00'), "
                       "coalesce(sum(amount), 0)::text, count(*)::text FROM report_rows "
                       "WHERE month = $1::date GROUP BY %2 ORDER BY %2")
            .arg(keys, group),
        PgParams().add(month.toString(Qt::ISODate)));
    // The columns are: site, the two key columns for Job or Worker, then hours, amount and count.
    // For example, 7h30m of hours is 27000 s / 3600, written as "7.50". When every amount is null,
    // the amount is "0".
    ReportTable table;
    table.header << QStringLiteral("拠点");
    if (by == ReportBy::Job)
        table.header << QStringLiteral("工事番号") << QStringLiteral("工事名");
    if (by == ReportBy::Worker)
        table.header << QStringLiteral("社員番号") << QStringLiteral("氏名");
    table.header << QStringLiteral("時間") << QStringLiteral("金額") << QStringLiteral("件数");
    for (int row = 0; row < r.rows(); ++row) {
        QStringList values;
        for (int c = 0; c < r.columns(); ++c)
            values << r.text(row, c);
        table.rows << values;
    }
    return table;
}

QByteArray toCsv(const ReportTable& table)
{
    // A field is quoted only when it holds a comma, a quote, CR or LF, and any quote inside it is
    // doubled. For example, a"b becomes "a""b".
    const auto field = [](const QString& v) {
        if (!v.contains(u',') && !v.contains(u'"') && !v.contains(u'\n') && !v.contains(u'\r'))
            return v;
        QString q = v;
        q.replace(u'"', QStringLiteral("\"\""));
        return u'"' + q + u'"';
    };
    // The output starts with the UTF-8 byte-order mark (EF BB BF), so readers that detect the
    // encoding from it read the Japanese headers correctly.
    QByteArray out("\xEF\xBB\xBF");
    // The header goes out first, then the rows. Every line ends in CR LF, the last one included.
    for (const QStringList& line : QList<QStringList>{table.header} + table.rows) {
        QStringList fields;
        for (const QString& v : line)
            fields << field(v);
        out += fields.join(u',').toUtf8() + "\r\n";
    }
    return out;
}

}  // namespace daylo::sync
