#pragma once
// Foremen (班長) and crews, kept in the program's own tables of the shared file: who is a
// foreman, the workers they look after (a department or a named crew), and their PIN.

#include "foreman/pin.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace daylo {

class Database;

// The workers a foreman looks after: a department (user_list.office) or a crew.
struct ForemanScope {
    enum class Kind { Department, Crew } kind = Kind::Department;
    int office = 0;
    qint64 crewId = 0;
    static ForemanScope department(int office) { return {Kind::Department, office, 0}; }
    static ForemanScope crew(qint64 id) { return {Kind::Crew, 0, id}; }
};

struct Foreman {
    QString user;
    ForemanScope scope;
};

struct Crew {
    qint64 id = 0;
    QString name;
};

// The foreman row of `user`; nothing for a worker who is none (or a file without the tables).
std::optional<Foreman> foremanOf(Database& db, const QString& user);
QList<Foreman> foremen(Database& db);

// The administrator marks `user` as a foreman with a scope and a first PIN. Returns the
// message for a PIN that is not 4 to 8 digits (nothing stored then).
std::optional<QString> setForeman(Database& db, const Foreman& foreman, const QString& firstPin,
                                  const QString& setBy);
// The scope alone, the PIN kept.
void setForemanScope(Database& db, const Foreman& foreman);
// No foreman any more (the PIN goes with the role).
void removeForeman(Database& db, const QString& user);

// What a PIN at the keypad gives.
struct PinAnswer {
    enum class Result { Accepted, Wrong, LockedOut, NotForeman } result = Result::NotForeman;
    int secondsLocked = 0;  // LockedOut: how long still
    int triesLeft = 0;      // Wrong: before the lock
    QString message;        // for anything but Accepted, in the worker's language
};
// Checks a foreman's PIN against the file, counting wrong ones on this tablet's `lockout`.
PinAnswer checkForemanPin(Database& db, PinLockout& lockout, const QString& user, const QString& pin);
// The foreman changes their own PIN, giving the old one (counted as a PIN at the keypad).
// Returns the problem, or nothing when the new PIN is stored.
std::optional<QString> changeForemanPin(Database& db, PinLockout& lockout, const QString& user,
                                        const QString& oldPin, const QString& newPin);
// The administrator gives a foreman a new PIN (the tablet's count for them cleared).
std::optional<QString> resetForemanPin(Database& db, PinLockout& lockout, const QString& user,
                                       const QString& newPin, const QString& setBy);

// Crews by name; a new crew's id.
QList<Crew> crews(Database& db);
qint64 addCrew(Database& db, const QString& name);
// Replaces the crew's members.
void setCrewMembers(Database& db, qint64 crewId, const QStringList& users);
QStringList crewMembers(Database& db, qint64 crewId);

// The workers of a scope, by user_id as the user list orders them.
QStringList workersOf(Database& db, const ForemanScope& scope);

}  // namespace daylo
