#pragma once
// The foreman's lists for the office: who has not entered on a date, and a month's
// approvals (as CSV for a spreadsheet).

#include <QStringList>

// daylo-db missing --date D [--office N] FILE
int missingCommand(const QStringList& args);
// daylo-db approvals --month YYYY-MM [--csv] FILE
int approvalsCommand(const QStringList& args);
