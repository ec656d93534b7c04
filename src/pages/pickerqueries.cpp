#include "pickerqueries.h"

#include "UsqliteDataModule.h"
#include "common.h"

#include <algorithm>

namespace daylo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

QStringList FirstColumn(TDataModule1& db, const QString& sql, const SqlParams& params)
{
    db.QueryRows(sql, params);
    QStringList out;
    out.reserve(db.ResultColumns().size());
    for (const QStringList& row : db.ResultColumns())
        out.append(ReplaceAll(row.value(0), kCrLf, kTab));
    return out;
}

// Distinct values ascending by their characters. The engine's own order compares the
// stored bytes, which in a UTF-16LE file is not the order of the characters.
QStringList Ascending(QStringList values)
{
    std::sort(values.begin(), values.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    return values;
}

}  // namespace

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
        return FirstColumn(db, QStringLiteral("select item_name from order_item where order_id=? and "
                                              "item_kind=? order by id;"),
                           {orderId, kind});
    default:
        return {};
    }
}

QString CustomerList::nameOf(const QString& id) const
{
    const auto it = index.constFind(id);
    return it == index.constEnd() ? QString() : Order_name.value(*it);
}

CustomerList QueryCustomers(TDataModule1& db)
{
    db.QueryRows(QStringLiteral("select * from customer order by customer_id;"));
    CustomerList list;
    for (const QStringList& row : db.ResultColumns()) {
        list.Order_Id.append(row.value(0));
        list.Order_name.append(row.value(1));
        if (!list.index.contains(row.value(0)))
            list.index.insert(row.value(0), int(list.Order_Id.size()) - 1);
    }
    return list;
}

QList<JobLine> QueryJobs(TDataModule1& db, const CustomerList& customers, bool inProgressOnly)
{
    db.QueryRows(inProgressOnly ? QStringLiteral("select * from project where status='1'")
                                : QStringLiteral("select * from project;"));
    QList<JobLine> jobs;
    jobs.reserve(db.ResultColumns().size());
    const QStringList& records = db.ResultRows();
    for (int i = 0; i < db.ResultColumns().size(); ++i) {
        const QStringList& row = db.ResultColumns()[i];
        JobLine job;
        job.recordRow = ReplaceAll(records[i], kCrLf, kTab);
        job.number = ReplaceAll(row.value(0), kCrLf, kTab);
        job.orderId = row.value(7);
        job.customer = customers.nameOf(job.orderId);
        job.title = ReplaceAll(row.value(14), kCrLf, kTab);
        jobs.append(std::move(job));
    }
    return jobs;
}

}  // namespace daylo
