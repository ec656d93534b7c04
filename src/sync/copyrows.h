#pragma once
// Rows in PostgreSQL's COPY text format: the reports with their 21 columns typed, other
// tables as JSON, each with the row's exact bytes and the columns whose value did not fit.

#include "sync/rows.h"

#include <QByteArray>

namespace daylo::sync {

// The staging tables' columns, in the order the lines below give them.
extern const char kReportStageColumns[];
extern const char kRowStageColumns[];

// One line of the reports' staging table (`row` in workdialy's 21 columns, by name).
void appendReportLine(QByteArray& out, const TableShape& table, const StoredRow& key, const StoredRow& row);
// One line of the other tables' staging table.
void appendRowLine(QByteArray& out, const TableShape& table, const StoredRow& key, const StoredRow& row);
// One line of the gone keys' staging table.
void appendGoneLine(QByteArray& out, const QString& table, const StoredRow& key);

// A text for COPY (backslash, tab and line ends escaped).
void appendCopyText(QByteArray& out, const QByteArray& text);
void appendCopyBytea(QByteArray& out, const QByteArray& bytes);
// Whether the bytes are UTF-8 text PostgreSQL can hold (no NUL).
bool isStorableText(const QByteArray& bytes);

}  // namespace daylo::sync
