/*
 * Keeps foreman roles, their PINs and crews in the daylo_roles, daylo_crews and daylo_crew_members
 * tables of the database. Readers first ask hasForemanTables and give nothing or empty lists when
 * the tables are absent; most writers run in inWriteTransaction and call
 * ensureForemanTablesUnlocked before writing. A PIN is stored as hex text of the salt and key from
 * hashPin, together with its iteration count. checkForemanPin asks the tablet's PinLockout before
 * reading the file and records each wrong PIN in it, and changeForemanPin goes through it for the
 * old PIN.
 */
#include "foreman/roles.h"

#include "foreman/foremantables.h"
#include "entry/reportsource.h"
#include "store/database.h"

#include <QCoreApplication>

namespace daylo {

namespace {

const QString kForemanRole = QStringLiteral("foreman");

// A non-empty scope_crew (column 2) makes a crew scope; otherwise scope_office is read as a
// department, so a row with both columns set counts as a crew.
std::optional<Foreman> foremanOfRow(const QueryResult& rows, int r)
{
    Foreman f;
    f.user = rows.value(r, 0);
    if (!rows.value(r, 2).isEmpty())
        f.scope = ForemanScope::crew(rows.value(r, 2).toLongLong());
    else
        f.scope = ForemanScope::department(rows.value(r, 1).toInt());
    return f;
}

// Each of these two gives an empty QVariant for the other kind, so a scope writes a value into
// only one of the two columns.
QVariant officeOf(const ForemanScope& s)
{
    return s.kind == ForemanScope::Kind::Department ? QVariant(s.office) : QVariant();
}

QVariant crewOf(const ForemanScope& s)
{
    return s.kind == ForemanScope::Kind::Crew ? QVariant(s.crewId) : QVariant();
}

// Nothing when the tables or the user's foreman row are absent; checkForemanPin turns that into
// NotForeman.
std::optional<PinHash> storedPinOf(Database& db, const QString& user)
{
    if (!hasForemanTables(db))
        return std::nullopt;
    const QueryResult rows = db.query(
        QStringLiteral("select pin_hash, pin_salt, pin_iterations from daylo_roles where user_id=? and role=?;"),
        {user, kForemanRole});
    if (rows.isEmpty())
        return std::nullopt;
    // Hex text back to bytes; empty PIN columns give an empty salt and iterations 0, which
    // pinMatches refuses.
    return PinHash{QByteArray::fromHex(rows.value(0, 0).toLatin1()), QByteArray::fromHex(rows.value(0, 1).toLatin1()),
                   rows.value(0, 2).toInt()};
}

// Hashes with kPinIterations and a new salt. The update matches user_id only, so the role row must
// already exist: setForeman inserts it first, the other callers have checked it.
void storePin(Database& db, const QString& user, const QString& pin, const QString& setBy)
{
    const PinHash made = hashPin(pin);
    db.exec(QStringLiteral("update daylo_roles set pin_hash=?, pin_salt=?, pin_iterations=?, pin_set_at=?, "
                           "pin_set_by=? where user_id=?;"),
            {QString::fromLatin1(made.hash.toHex()), QString::fromLatin1(made.salt.toHex()), made.iterations,
             storedTimestamp(), setBy, user});
}

QString notForemanMessage()
{
    return QCoreApplication::translate("Foreman", "班長として登録されていません。");
}

}  // namespace

std::optional<Foreman> foremanOf(Database& db, const QString& user)
{
    if (!hasForemanTables(db))
        return std::nullopt;
    const QueryResult rows = db.query(
        QStringLiteral("select user_id, scope_office, scope_crew from daylo_roles where user_id=? and role=?;"),
        {user, kForemanRole});
    if (rows.isEmpty())
        return std::nullopt;
    // Only the first matching row is read.
    return foremanOfRow(rows, 0);
}

QList<Foreman> foremen(Database& db)
{
    QList<Foreman> all;
    if (!hasForemanTables(db))
        return all;
    const QueryResult rows = db.query(
        QStringLiteral("select user_id, scope_office, scope_crew from daylo_roles where role=? order by user_id;"),
        {kForemanRole});
    for (int r = 0; r < rows.size(); ++r)
        all.append(*foremanOfRow(rows, r));
    return all;
}

std::optional<QString> setForeman(Database& db, const Foreman& foreman, const QString& firstPin,
                                  const QString& setBy)
{
    // The first PIN is checked before the transaction, so a bad one leaves the file and its tables
    // untouched.
    if (!isValidPin(firstPin))
        return invalidPinMessage();
    db.inWriteTransaction([&] {
        ensureForemanTablesUnlocked(db);
        db.exec(QStringLiteral("insert or replace into daylo_roles(user_id, role, scope_office, scope_crew) "
                               "values(?, ?, ?, ?);"),
                {foreman.user, kForemanRole, officeOf(foreman.scope), crewOf(foreman.scope)});
        // Must follow the insert: storePin's update changes nothing when no row exists.
        storePin(db, foreman.user, firstPin, setBy);
    });
    return std::nullopt;
}

void setForemanScope(Database& db, const Foreman& foreman)
{
    db.inWriteTransaction([&] {
        ensureForemanTablesUnlocked(db);
        // Both columns are written, so moving from a department to a crew clears the office; the
        // PIN columns stay as they are.
        db.exec(QStringLiteral("update daylo_roles set scope_office=?, scope_crew=? where user_id=? and role=?;"),
                {officeOf(foreman.scope), crewOf(foreman.scope), foreman.user, kForemanRole});
    });
}

void removeForeman(Database& db, const QString& user)
{
    if (!hasForemanTables(db))
        return;
    // Deletes every row of the user whatever its role, PIN columns included.
    db.inWriteTransaction([&] { db.exec(QStringLiteral("delete from daylo_roles where user_id=?;"), {user}); });
}

PinAnswer checkForemanPin(Database& db, PinLockout& lockout, const QString& user, const QString& pin)
{
    using Result = PinAnswer::Result;
    // The lock is checked before the file is read, so a locked foreman's PIN is neither hashed nor
    // counted. Minutes round up: 61 s gives (61+59)/60 = 2, 300 s gives 5.
    if (const int wait = lockout.secondsLocked(user)) {
        return {Result::LockedOut, wait, 0,
                QCoreApplication::translate("Foreman", "暗証番号を続けて間違えたため、あと%1分お待ちください。")
                    .arg((wait + 59) / 60)};
    }
    const std::optional<PinHash> stored = storedPinOf(db, user);
    // An unknown user leaves the lockout untouched, so no count builds up for them.
    if (!stored)
        return {Result::NotForeman, 0, 0, notForemanMessage()};
    // A malformed PIN skips the slow hash but still counts as a wrong one below.
    if (isValidPin(pin) && pinMatches(*stored, pin)) {
        lockout.clear(user);
        return {Result::Accepted, 0, 0, QString()};
    }
    // The fifth wrong PIN answers LockedOut at once, not Wrong with 0 tries left.
    if (const int wait = lockout.addFailure(user)) {
        return {Result::LockedOut, wait, 0,
                QCoreApplication::translate("Foreman", "暗証番号を続けて間違えたため、あと%1分お待ちください。")
                    .arg((wait + 59) / 60)};
    }
    // After the second wrong PIN in a row this gives 5 - 2 = 3.
    const int left = PinLockout::kMaxFailures - lockout.failures(user);
    return {Result::Wrong, 0, left,
            QCoreApplication::translate("Foreman", "暗証番号が違います（あと%1回）。").arg(left)};
}

std::optional<QString> changeForemanPin(Database& db, PinLockout& lockout, const QString& user,
                                        const QString& oldPin, const QString& newPin)
{
    // The new PIN is checked first, so a malformed one costs no try.
    if (!isValidPin(newPin))
        return invalidPinMessage();
    // A wrong old PIN counts toward the lockout, and its message (wrong, locked or not a foreman)
    // is returned as is.
    const PinAnswer answer = checkForemanPin(db, lockout, user, oldPin);
    if (answer.result != PinAnswer::Result::Accepted)
        return answer.message;
    db.inWriteTransaction([&] { storePin(db, user, newPin, user); });
    return std::nullopt;
}

std::optional<QString> resetForemanPin(Database& db, PinLockout& lockout, const QString& user,
                                       const QString& newPin, const QString& setBy)
{
    if (!isValidPin(newPin))
        return invalidPinMessage();
    // No old PIN is asked; only the foreman row must exist. The tablet's count is cleared after
    // the new PIN is written.
    if (!foremanOf(db, user))
        return notForemanMessage();
    db.inWriteTransaction([&] { storePin(db, user, newPin, setBy); });
    lockout.clear(user);
    return std::nullopt;
}

QList<Crew> crews(Database& db)
{
    QList<Crew> all;
    if (!hasForemanTables(db))
        return all;
    // Ties on name are ordered by crew_id.
    const QueryResult rows = db.query(QStringLiteral("select crew_id, name from daylo_crews order by name, crew_id;"));
    for (int r = 0; r < rows.size(); ++r)
        all.append({rows.value(r, 0).toLongLong(), rows.value(r, 1)});
    return all;
}

qint64 addCrew(Database& db, const QString& name)
{
    return db.inWriteTransaction([&] {
        ensureForemanTablesUnlocked(db);
        db.exec(QStringLiteral("insert into daylo_crews(name) values(?);"), {name});
        // Read in the same transaction right after the insert.
        return lastRowid(db);
    });
}

void setCrewMembers(Database& db, qint64 crewId, const QStringList& users)
{
    db.inWriteTransaction([&] {
        ensureForemanTablesUnlocked(db);
        // Deleting then inserting inside one transaction replaces the whole member list.
        db.exec(QStringLiteral("delete from daylo_crew_members where crew_id=?;"), {crewId});
        for (const QString& user : users)
            db.exec(QStringLiteral("insert or ignore into daylo_crew_members(crew_id, user_id) values(?, ?);"),
                    {crewId, user});
    });
}

QStringList crewMembers(Database& db, qint64 crewId)
{
    return workersOf(db, ForemanScope::crew(crewId));
}

QStringList workersOf(Database& db, const ForemanScope& scope)
{
    QueryResult rows;
    if (scope.kind == ForemanScope::Kind::Department) {
        // A department needs no foreman tables. Crew members are joined with user_list, so a
        // member missing from user_list is left out; both lists follow user_list's rowid order.
        rows = db.query(QStringLiteral("select user_id from user_list where office=? order by rowid;"), {scope.office});
    } else {
        if (!hasForemanTables(db))
            return {};
        rows = db.query(QStringLiteral("select u.user_id from user_list u join daylo_crew_members m on "
                                       "m.user_id=u.user_id where m.crew_id=? order by u.rowid;"),
                        {scope.crewId});
    }
    QStringList users;
    for (int r = 0; r < rows.size(); ++r)
        users << rows.value(r, 0);
    return users;
}

}  // namespace daylo
