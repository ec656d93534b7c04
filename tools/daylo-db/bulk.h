#pragma once
// A large, realistic database for measurements: years of reports of a company.

#include <QDate>
#include <QString>

#include <cstdint>

namespace daylo {

struct BulkOptions {
    int reports = 1000000;
    int users = 200;
    int jobs = 20000;
    int customers = 2000;
    int kinds = 30;
    int contents = 300;
    int years = 10;
    std::uint64_t seed = 1;
    QDate until;  // the last report date; today when not set
};

// Creates the file (schema and sample rows) and fills it in one transaction.
// Returns the number of report rows written. Throws DbError or AppError.
qint64 buildBulkDatabase(const QString& path, const BulkOptions& options);

}  // namespace daylo
