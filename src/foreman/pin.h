#pragma once
// A foreman's PIN: 4 to 8 digits, kept only as PBKDF2-HMAC-SHA256 with a random salt, and
// the tablet's count of wrong PINs that locks a foreman out for a while.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace daylo {

// Slow on purpose: a stolen copy of the file makes each guess cost this many rounds.
inline constexpr int kPinIterations = 600000;
inline constexpr int kPinSaltBytes = 16;
inline constexpr int kPinHashBytes = 32;

// Whether `pin` is 4 to 8 ASCII digits.
bool isValidPin(const QString& pin);
// The message for a PIN that is not 4 to 8 digits.
QString invalidPinMessage();

// PBKDF2-HMAC-SHA256 of `secret` (OpenSSL's).
QByteArray pbkdf2Sha256(const QByteArray& secret, const QByteArray& salt, int iterations, int length);

struct PinHash {
    QByteArray hash, salt;
    int iterations = 0;
};
// A new random salt and the PIN's hash.
PinHash hashPin(const QString& pin, int iterations = kPinIterations);
// Whether `pin` gives `stored`'s hash (compared in constant time).
bool pinMatches(const PinHash& stored, const QString& pin);

// The wrong PINs on one tablet, per foreman: the fifth in a row locks that foreman out for
// five minutes of the clock (core/clock.h). Kept by the tablet only, never in the file.
class PinLockout {
public:
    static constexpr int kMaxFailures = 5;
    static constexpr int kLockSeconds = 5 * 60;

    // The seconds the foreman still has to wait; 0 when a PIN may be given.
    int secondsLocked(const QString& user) const;
    // Counts a wrong PIN; returns the seconds locked from now (0 while tries remain).
    int addFailure(const QString& user);
    // A right PIN clears the count.
    void clear(const QString& user);
    int failures(const QString& user) const { return state_.value(user).failures; }

private:
    struct State {
        int failures = 0;
        QDateTime lockedUntil;
    };
    QHash<QString, State> state_;
};

}  // namespace daylo
