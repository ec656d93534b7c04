#pragma once
// What the tablet's source's files share: a try on the share that falls back to the tablet,
// and the stored rows of a worker's day. Only tabletsource*.cpp include it.

#include "tablet/tabletsource.h"

namespace daylo {

namespace tabletsource {
inline QueryResult rawDay(Database& db, const QString& user, const QString& date)
{
    return db.query(QStringLiteral("select workdialy.rowid, * from workdialy where user_id=? and work_date=? and "
                                   "daykind<10;"),
                    {user, date}, 1000);
}
}  // namespace tabletsource

template <class Shared>
auto TabletSource::onShare(Shared shared, Failure* failure) -> std::optional<decltype(shared())>
{
    if (isLocal())
        return std::nullopt;
    // Without a store (it could not be opened) the shared file serves alone.
    try {
        return shared();
    } catch (const ShareOutOfReach&) {
        if (!store_.isOpen())
            throw;
        if (failure)
            failure->why = Serving::OutOfReach;
        serveLocally(Serving::OutOfReach);
    } catch (const ShareNotAnswering& e) {
        if (!store_.isOpen())
            throw;
        if (failure)
            *failure = {Serving::NotAnswering, e.committingCall()};
        serveLocally(Serving::NotAnswering);
    }
    return std::nullopt;
}

}  // namespace daylo
