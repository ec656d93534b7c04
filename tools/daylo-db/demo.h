#pragma once

#include <QDate>

namespace daylo {

class Database;

// Fills a new database the way an office would have: options, factors, registered lists,
// users with rates, customers, jobs in progress and the national holidays of `today`'s year.
void addDemoData(Database& db, const QDate& today);

}  // namespace daylo
