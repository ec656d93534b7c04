/*
 * Builds the picker lists from the database. Each query runs on TDataModule1 and its result rows
 * are read back, with every CR LF in a shown text turned into a tab so that each value fits on one
 * grid line. Work kinds and work contents come from the past daily records, all of them or one
 * user's, or from a customer order's items, depending on the list source. Jobs keep the whole
 * taken result and the customer list, and only when asked do they build a JobLine for one row,
 * naming its customer through the list's id index.
 */
#include "pickerqueries.h"

#include "UsqliteDataModule.h"
#include "common.h"

#include <algorithm>

namespace daylo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

// Column 0 of every result row, in the engine's order, each passed through ReplaceAll(CR LF, tab).
QStringList FirstColumn(TDataModule1& db, const QString& sql, const SqlParams& params)
{
    db.QueryRows(sql, params);
    QStringList out;
    const int rows = int(db.ResultRows().size());
    out.reserve(rows);
    for (int r = 0; r < rows; ++r)
        out.append(ReplaceAll(db.ResultValue(r, 0), kCrLf, kTab));
    return out;
}

// Distinct values ascending by their characters. The engine's own order compares the
// stored bytes, which in a UTF-16LE file is not the order of the characters.
QStringList Ascending(QStringList values)
{
    // QString::compare is case-sensitive and compares UTF-16 code units, so "B" comes before "a".
    // The sort removes no duplicates; the queries' distinct does that.
    std::sort(values.begin(), values.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    return values;
}

}  // namespace

// The user applies only to lsPastUser and the order only to lsCustomer. Any other source gives an
// empty list and runs no query.
QStringList QueryWorkKinds(TDataModule1& db, int source, const QString& user, const QString& orderId)
{
    switch (source) {
    case lsPastAll:
        return Ascending(FirstColumn(db, QStringLiteral("select distinct wdata2 from workdialy;"), {}));
    case lsPastUser:
        return Ascending(FirstColumn(
            db, QStringLiteral("select distinct wdata2 from workdialy where user_id=?;"), {user}));
    case lsCustomer:
        return Ascending(FirstColumn(
            db, QStringLiteral("select distinct item_kind from order_item where order_id=?;"),
            {orderId}));
    default:
        return {};
    }
}

// An empty kind means every kind for the past-record sources. For lsCustomer the kind is always
// bound, so an empty kind matches only items whose kind is that same empty text.
QStringList QueryWorkContents(TDataModule1& db, int source, const QString& user,
                              const QString& orderId, const QString& kind)
{
    switch (source) {
    case lsPastAll:
        if (kind.isEmpty())
            return Ascending(FirstColumn(db, QStringLiteral("select distinct wdata3 from workdialy;"), {}));
        return Ascending(FirstColumn(
            db, QStringLiteral("select distinct wdata3 from workdialy where wdata2=?;"), {kind}));
    case lsPastUser:
        if (kind.isEmpty())
            return Ascending(FirstColumn(
                db, QStringLiteral("select distinct wdata3 from workdialy where user_id=?;"), {user}));
        return Ascending(FirstColumn(db, QStringLiteral("select distinct wdata3 from workdialy where "
                                                        "user_id=? and wdata2=?;"),
                                     {user, kind}));
    case lsCustomer:
        // Not sorted and not distinct: the order's items keep their id order, repeats included.
        return FirstColumn(db, QStringLiteral("select item_name from order_item where order_id=? and "
                                              "item_kind=? order by id;"),
                           {orderId, kind});
    default:
        return {};
    }
}

// An id that was never indexed gives an empty name.
QString CustomerList::nameOf(const QString& id) const
{
    const auto it = index.constFind(id);
    return it == index.constEnd() ? QString() : Order_name.value(*it);
}

// Column 0 is taken as the id and column 1 as the name, with rows in id order. The index maps an
// id to its row in both lists.
CustomerList QueryCustomers(TDataModule1& db)
{
    db.QueryRows(QStringLiteral("select * from customer order by customer_id;"));
    CustomerList list;
    const int rows = int(db.ResultRows().size());
    list.Order_Id.reserve(rows);
    list.Order_name.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const QString id = db.ResultValue(r, 0);
        list.Order_Id.append(id);
        list.Order_name.append(db.ResultValue(r, 1));
        // When an id repeats, its first row is the one the index keeps.
        if (!list.index.contains(id))
            list.index.insert(id, r);
    }
    return list;
}

JobList QueryJobs(TDataModule1& db, const CustomerList& customers, bool inProgressOnly)
{
    // With inProgressOnly, only projects whose status is '1' are listed.
    db.QueryRows(inProgressOnly ? QStringLiteral("select * from project where status='1'")
                                : QStringLiteral("select * from project;"));
    JobList jobs;
    jobs.result_ = db.TakeResult();
    jobs.customers_ = customers;  // shared, not copied
    return jobs;
}

// An index outside the result gives a default JobLine. Columns 0, 7 and 14 give the number, the
// order id and the title. The order id keeps its raw text because it is the key into the
// customers' id index.
JobLine JobList::line(int index) const
{
    JobLine job;
    if (index < 0 || index >= result_.size())
        return job;
    job.recordRow = ReplaceAll(result_.recordRows()[index], kCrLf, kTab);
    job.number = ReplaceAll(result_.value(index, 0), kCrLf, kTab);
    job.orderId = result_.value(index, 7);
    job.customer = customers_.nameOf(job.orderId);
    job.title = ReplaceAll(result_.value(index, 14), kCrLf, kTab);
    return job;
}

}  // namespace daylo
