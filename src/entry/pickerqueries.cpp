/*
 * Runs the SQL behind the work-kind, work-content, customer and job pickers. Work kinds and
 * contents come from past report rows, of all workers or of one, or from an order's items, chosen
 * by the ListSource value. The engine removes duplicates from past rows and this code sorts them,
 * while an order's items keep their id order. Customers are read once into a CustomerList, which
 * queryJobs stores in each JobList so a job line can show its customer's name. JobList keeps the
 * raw query result and builds a line's texts only when asked.
 */
#include "entry/pickerqueries.h"

#include "store/database.h"
#include "core/textfields.h"

#include <algorithm>

namespace daylo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

QStringList firstColumn(Database& db, const QString& sql, const SqlParams& params)
{
    const QueryResult result = db.query(sql, params);
    QStringList out;
    out.reserve(result.size());
    // Line breaks inside a value become tabs so that each value fits on one line of a picker.
    for (int r = 0; r < result.size(); ++r)
        out.append(replaceAll(result.value(r, 0), kCrLf, kTab));
    return out;
}

// Distinct values ascending by their characters. The engine's own order compares the
// stored bytes, which in a UTF-16LE file is not the order of the characters.
QStringList ascending(QStringList values)
{
    // QString::compare is case-sensitive and compares UTF-16 code units, so "B" sorts before "a".
    std::sort(values.begin(), values.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    return values;
}

}  // namespace

QStringList queryWorkKinds(Database& db, int source, const QString& user, const QString& orderId)
{
    switch (source) {
    case lsPastAll:
        return ascending(firstColumn(db, QStringLiteral("select distinct wdata2 from workdialy;"), {}));
    case lsPastUser:
        return ascending(firstColumn(
            db, QStringLiteral("select distinct wdata2 from workdialy where user_id=?;"), {user}));
    case lsCustomer:
        return ascending(firstColumn(
            db, QStringLiteral("select distinct item_kind from order_item where order_id=?;"),
            {orderId}));
    // lsRegistered and any unknown source give an empty list here.
    default:
        return {};
    }
}

QStringList queryWorkContents(Database& db, int source, const QString& user,
                              const QString& orderId, const QString& kind)
{
    switch (source) {
    case lsPastAll:
        // An empty kind means no kind is chosen, so contents of every kind are listed.
        if (kind.isEmpty())
            return ascending(firstColumn(db, QStringLiteral("select distinct wdata3 from workdialy;"), {}));
        return ascending(firstColumn(
            db, QStringLiteral("select distinct wdata3 from workdialy where wdata2=?;"), {kind}));
    case lsPastUser:
        if (kind.isEmpty())
            return ascending(firstColumn(
                db, QStringLiteral("select distinct wdata3 from workdialy where user_id=?;"), {user}));
        return ascending(firstColumn(db, QStringLiteral("select distinct wdata3 from workdialy where "
                                                        "user_id=? and wdata2=?;"),
                                     {user, kind}));
    case lsCustomer:
        // Order items are neither deduplicated nor sorted by text, and an empty kind is bound as
        // it is rather than widening the query.
        return firstColumn(db, QStringLiteral("select item_name from order_item where order_id=? and "
                                              "item_kind=? order by id;"),
                           {orderId, kind});
    default:
        return {};
    }
}

QString CustomerList::nameOf(const QString& id) const
{
    const auto it = index.constFind(id);
    return it == index.constEnd() ? QString() : names.value(*it);
}

CustomerList queryCustomers(Database& db)
{
    // The first column is taken as the id and the second as the name.
    const QueryResult result = db.query(QStringLiteral("select * from customer order by customer_id;"));
    CustomerList list;
    const int rows = result.size();
    list.ids.reserve(rows);
    list.names.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const QString id = result.value(r, 0);
        list.ids.append(id);
        list.names.append(result.value(r, 1));
        // With a duplicate id the index keeps the first row, so nameOf returns the first name.
        if (!list.index.contains(id))
            list.index.insert(id, r);
    }
    return list;
}

JobList queryJobs(Database& db, const CustomerList& customers, bool inProgressOnly)
{
    JobList jobs;
    // The status is compared as the text '1'.
    jobs.result_ = db.query(inProgressOnly ? QStringLiteral("select * from project where status='1'")
                                           : QStringLiteral("select * from project;"));
    jobs.customers_ = customers;  // shared, not copied
    return jobs;
}

JobLine JobList::line(int index) const
{
    JobLine job;
    // An index outside the result gives an empty JobLine.
    if (index < 0 || index >= result_.size())
        return job;
    job.recordRow = replaceAll(result_.recordRows()[index], kCrLf, kTab);
    job.number = replaceAll(result_.value(index, 0), kCrLf, kTab);
    // Column 7 holds the order id, which is looked up among the customer ids; an id with no
    // customer gives an empty name.
    job.orderId = result_.value(index, 7);
    job.customer = customers_.nameOf(job.orderId);
    job.title = replaceAll(result_.value(index, 14), kCrLf, kTab);
    return job;
}

}  // namespace daylo
