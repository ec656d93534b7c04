#pragma once
// What the tablet's store's source files share: its own tables' keys, the SQL that tells the
// actions of the cache's file, and its two kinds of write. Only localstore*.cpp include it.

#include "entry/localstore.h"

#include <QCoreApplication>

namespace daylo::localstore {
// The tables the window reads besides the report rows; picker lists of the report rows are
// kept as they were listed (cacheList), since their queries scan every report row.
inline const char16_t* const kCachedTables[] = {u"user_list", u"project", u"customer", u"text_conf", u"holiday"};

inline const QString kPathKey = QStringLiteral("database_path");
inline const QString kIdKey = QStringLiteral("database_id");
inline const QString kFilledKey = QStringLiteral("filled");

// Whether outbox action `o` belongs to the file the cache belongs to: the same identity, or
// the same path for an action made before the file's identity was known.
inline const QString kHere = QStringLiteral(
    "(case when coalesce(o.database_id,'')<>'' "
    "then o.database_id=coalesce((select value from store_meta where key='database_id'),'') "
    "else o.database_path is (select value from store_meta where key='database_path') end)");

inline QString marks(qsizetype count)
{
    QStringList m;
    for (qsizetype i = 0; i < count; ++i)
        m << QStringLiteral("?");
    return m.join(u',');
}

inline QStringList columnsOf(Database& db, const QString& table)
{
    const QueryResult names =
        db.query(QStringLiteral("select name from pragma_table_info(?) order by cid;"), {table});
    QStringList out;
    for (int r = 0; r < names.size(); ++r)
        out << names.value(r, 0);
    return out;
}

inline QString sendingMessage()
{
    return QCoreApplication::translate("LocalStore",
                                       "この日報は今、共有のデータベースへ送信中です。しばらく待ってから、もう一度操作してください。");
}

}  // namespace daylo::localstore

namespace daylo {

template <class Work>
void LocalStore::cacheWrite(Work work)
{
    db_.exec(QStringLiteral("PRAGMA synchronous = NORMAL;"));
    try {
        db_.inWriteTransaction(work);
    } catch (...) {
        db_.exec(QStringLiteral("PRAGMA synchronous = FULL;"));
        throw;
    }
    db_.exec(QStringLiteral("PRAGMA synchronous = FULL;"));
}

template <class Work>
auto LocalStore::outboxWrite(Work work)
{
    auto result = db_.inWriteTransaction(work);
    checkpoint();
    return result;
}

}  // namespace daylo
