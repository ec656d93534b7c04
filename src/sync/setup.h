#pragma once
// The central schema, made and migrated from the project's versioned SQL files, and a login
// role per site; the company view read from it.

#include "sync/pg.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace daylo::sync {

// Applies the SQL files not yet applied, in their order; returns the names applied.
QStringList migrateSchema(PgConnection& pg);
// The site NAME (letters, digits, "_") with its login role daylo_site_NAME (no password: the
// administrator gives it one). Returns the role's name. Throws PgError, std::invalid_argument.
QString ensureSite(PgConnection& pg, const QString& name);

enum class ReportBy { Site, Job, Worker };
struct ReportTable {
    QStringList header;
    QList<QStringList> rows;
};
ReportTable monthReport(PgConnection& pg, const QDate& month, ReportBy by);
// UTF-8 with a byte-order mark, fields quoted where they need it, lines ending CR LF.
QByteArray toCsv(const ReportTable& table);

}  // namespace daylo::sync
