#pragma once
// The queries behind the pickers. Every value from the user or the database is bound.

#include "store/database.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace daylo {

// Where the work kinds and contents come from (the settings page's list source).
enum ListSource { lsRegistered = 0, lsPastAll = 1, lsPastUser = 2, lsCustomer = 3 };

// The distinct work kinds of the source, ascending (sources 1 to 3).
QStringList queryWorkKinds(Database& db, int source, const QString& user, const QString& orderId);
// The work contents of the source for the current work kind (sources 1 to 3).
QStringList queryWorkContents(Database& db, int source, const QString& user,
                              const QString& orderId, const QString& kind);

// Customer ids and names in id order.
struct CustomerList {
    QStringList ids;
    QStringList names;
    QHash<QString, int> index;  // id -> its first position
    QString nameOf(const QString& id) const;
};
CustomerList queryCustomers(Database& db);

// One job of the job list: the texts of its line and the values a choice takes.
struct JobLine {
    QString recordRow;  // CR LF replaced by TAB
    QString number;
    QString customer;
    QString title;      // CR LF replaced by TAB
    QString orderId;
};
// The jobs of the job list in their stored order. A line's texts are made when it is
// asked for: the grid shows a screenful of thousands.
class JobList {
public:
    int size() const { return result_.size(); }
    JobLine line(int index) const;

private:
    friend JobList queryJobs(Database&, const CustomerList&, bool);
    QueryResult result_;
    CustomerList customers_;
};
// Only the jobs in progress (status 1) when `inProgressOnly`.
JobList queryJobs(Database& db, const CustomerList& customers, bool inProgressOnly);

}  // namespace daylo
