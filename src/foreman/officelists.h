#pragma once
// The foreman's lists as the office reads them: who has not entered on a date, and every
// approval and reopening of a month.

#include "foreman/missinggrid.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace daylo {

class Database;

// Every worker (of department `office` when given) on `date`, those without a row first.
MissingGrid readMissingList(Database& db, const QDate& date, std::optional<int> office, bool durationMode);

// One approval or reopening of a worker-day.
struct ApprovalEvent {
    QString user, userName, date;
    bool reopening = false;
    QString by, byName, at, tablet, reason;
    ApprovalState current = ApprovalState::None;  // the day's state now
};
// The approvals and reopenings of the report dates of `month` (its first day), in the order
// they were made.
QList<ApprovalEvent> readApprovalEvents(Database& db, const QDate& month);

// The events as CSV in UTF-8 with a byte-order mark (a spreadsheet then reads the names
// right), lines ended by CRLF, fields quoted where needed.
QByteArray approvalEventsCsv(const QList<ApprovalEvent>& events);
// One CSV field.
QString csvField(const QString& value);

}  // namespace daylo
