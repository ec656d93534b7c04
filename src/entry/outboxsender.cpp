#include "entry/outboxsender.h"

#include "entry/entryhistory.h"
#include "entry/localstore.h"
#include "store/reachability.h"

#include <QCoreApplication>
#include <QLockFile>

namespace daylo {

namespace {

// "c1 IS ? and c2 IS ? ..." over every column but those skipped, with their values.
QString sameValues(const StoredRow& row, const QString& skip, QVariantList& values)
{
    QStringList terms;
    for (qsizetype i = 0; i < row.columns.size(); ++i) {
        if (row.columns[i] == skip)
            continue;
        terms << quotedIdentifier(row.columns[i]) + QStringLiteral(" IS ?");
        values << row.values.value(i);
    }
    return terms.join(QStringLiteral(" and "));
}

// A value as the worker saw it.
QString textOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<StoredText>())
        return QString::fromUtf8(value.value<StoredText>().bytes);
    return value.toString();
}

class Sending {
public:
    Sending(LocalStore& store, Database& shared, const std::function<void()>& hook,
            const std::function<void()>& afterHook, SendOutcome& outcome)
        : store_(store), shared_(shared), hook_(hook), afterHook_(afterHook), outcome_(outcome)
    {
    }

    void sendInsert(const LocalStore::Action& action)
    {
        const StoredRow row = store_.unsentRow(action.number);
        if (row.values.isEmpty()) {
            store_.finish(action.number);  // nothing left to send
            return;
        }
        if (action.takingId && isThere(row, *action.takingId)) {
            store_.finish(action.number);  // the commit before a crash went through
            ++outcome_.sent;
            return;
        }
        shared_.inWriteTransaction([&] {
            const qint64 id = shared_.nextId(QStringLiteral("dialy_id"), QStringLiteral("workdialy"));
            // Committed locally before the shared commit: a crash after it is resolved by isThere().
            store_.markTaking(action.number, id);
            QVariantList values = row.values;
            values[row.columns.indexOf(QStringLiteral("dialy_id"))] = id;
            insertReportValues(shared_, row.columns, values);
            if (hook_)
                hook_();
        });
        if (afterHook_)
            afterHook_();
        store_.finish(action.number);
        ++outcome_.sent;
    }

    void sendDeletion(const LocalStore::Action& action)
    {
        const StoredRow row = store_.queuedRow(action.number);
        // A deletion is safe to repeat: it removes only the row still holding every value shown.
        const bool resumed = action.takingId.has_value();
        QVariantList values{action.rowKey};
        const QString where = sameValues(row, QString(), values);
        const int removed = shared_.inWriteTransaction([&] {
            store_.markTaking(action.number, action.rowKey);
            const int n = shared_.exec(QStringLiteral("delete from workdialy where rowid=? and ") + where + u';', values);
            if (hook_)
                hook_();
            return n;
        });
        if (afterHook_)
            afterHook_();
        store_.finish(action.number);
        if (removed == 1 || resumed) {
            ++outcome_.sent;
            return;
        }
        ++outcome_.dropped;
        const int start = row.columns.indexOf(QStringLiteral("starttime"));
        const int date = row.columns.indexOf(QStringLiteral("work_date"));
        const int content = row.columns.indexOf(QStringLiteral("wdata3"));
        outcome_.notices << QCoreApplication::translate(
                                "OutboxSender", "事務所で変更されたか削除された日報（%1 %2 %3）は、削除しませんでした。")
                                .arg(textOf(row.values.value(date)), textOf(row.values.value(start)),
                                     textOf(row.values.value(content)));
    }

private:
    bool isThere(const StoredRow& row, qint64 id)
    {
        QVariantList values{id};
        const QString where = sameValues(row, QStringLiteral("dialy_id"), values);
        return !shared_.queryFirstRow(QStringLiteral("select 1 from workdialy where dialy_id=? and ") + where + u';', 0,
                                      values)
                    .isEmpty();
    }

    LocalStore& store_;
    Database& shared_;
    const std::function<void()>& hook_;
    const std::function<void()>& afterHook_;
    SendOutcome& outcome_;
};

}  // namespace

SendOutcome OutboxSender::send(const QString& databasePath)
{
    SendOutcome outcome;
    QLockFile lock(dataFolder_ + QStringLiteral("/outbox.lock"));
    if (!lock.tryLock(0)) {
        outcome.reachable = true;
        outcome.busy = true;
        return outcome;
    }
    LocalStore store;
    Database shared;
    try {
        store.open(LocalStore::pathIn(dataFolder_));
        shared.openExisting(databasePath);
        shared.queryFirstRow(QStringLiteral("select count(*) from workdialy where 0;"), 0);
        outcome.reachable = true;
        Sending sending(store, shared, beforeCommit_, afterCommit_, outcome);
        for (const LocalStore::Action& action : store.actions()) {
            if (action.databasePath != databasePath)
                continue;
            if (action.kind == LocalStore::Kind::Insert)
                sending.sendInsert(action);
            else
                sending.sendDeletion(action);
        }
    } catch (const DbError& e) {
        if (meansUnreachable(e, databasePath))
            outcome.reachable = false;
        else if (meansBusy(e))
            outcome.busy = true;
        else
            outcome.error = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        outcome.error = QString::fromUtf8(e.what());
    }
    outcome.left = 0;
    try {
        for (const LocalStore::Action& action : store.actions())
            outcome.left += action.databasePath == databasePath ? 1 : 0;
    } catch (const std::exception& e) {
        outcome.error = QString::fromUtf8(e.what());  // a store that cannot be read: nothing is known sent
    }
    return outcome;
}

}  // namespace daylo
