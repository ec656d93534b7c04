#pragma once
// Who has not entered (未入力): a scope's workers by the last report dates, each cell the
// hours entered or none, and the day's approval.

#include "foreman/approval.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace daylo {

class Database;

struct GridCell {
    int minutes = 0;
    int entries = 0;  // none: nothing entered that day
    ApprovalState approval = ApprovalState::None;
};

struct GridRow {
    QString user, name;
    QList<GridCell> cells;  // one per date of the grid
};

struct MissingGrid {
    QList<QDate> dates;  // oldest first; the last is the grid's day ("today")
    QList<GridRow> rows;
};

inline constexpr int kGridDays = 7;

// The grid of `users` (in their order) for the `days` dates up to `lastDate`, in two reads
// of the report rows and one of the approvals. Workers without a row on `lastDate` come
// first, each part in the order given. Hours are counted as the day's total counts them.
MissingGrid readMissingGrid(Database& db, const QStringList& users, const QDate& lastDate, bool durationMode,
                            int days = kGridDays);

// A cell's text: the hours ("7:30") or 「×」 for none.
QString gridHoursText(const GridCell& cell);
// The approval mark of a cell: 「承認」, 「承認後に変更あり」, 「差戻し」 or nothing.
QString approvalStateText(ApprovalState state);

}  // namespace daylo
