/*
 * Checks a PIN's form, turns a PIN into a PBKDF2-HMAC-SHA256 key through OpenSSL with a random
 * salt, compares a given PIN against a stored key in constant time, and counts wrong PINs per user
 * in memory. hashPin makes the salt and key that pinMatches later recomputes from the stored salt
 * and iterations; both throw AppError when OpenSSL fails. The PinLockout methods share one hash of
 * per-user state and read the time from currentClock.
 */
#include "foreman/pin.h"

#include "core/clock.h"
#include "core/textfields.h"

#include <QCoreApplication>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace daylo {

bool isValidPin(const QString& pin)
{
    // Length is counted in UTF-16 code units, and only '0' to '9' pass the loop, so full-width or
    // other script digits are refused.
    if (pin.size() < 4 || pin.size() > 8)
        return false;
    for (QChar c : pin) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString invalidPinMessage()
{
    return QCoreApplication::translate("Foreman", "暗証番号は4～8桁の数字にしてください。");
}

QByteArray pbkdf2Sha256(const QByteArray& secret, const QByteArray& salt, int iterations, int length)
{
    QByteArray key(length, '\0');
    // PKCS5_PBKDF2_HMAC returns 1 on success; anything else throws rather than returning the
    // zero-filled buffer as a key.
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), length, reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw AppError(QCoreApplication::translate("Foreman", "暗証番号を確かめられませんでした。"));
    return key;
}

PinHash hashPin(const QString& pin, int iterations)
{
    PinHash made;
    made.salt.resize(kPinSaltBytes);
    // A failed RAND_bytes throws, so no PIN is hashed with a salt it did not fill.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(made.salt.data()), kPinSaltBytes) != 1)
        throw AppError(QCoreApplication::translate("Foreman", "暗証番号を確かめられませんでした。"));
    made.iterations = iterations;
    made.hash = pbkdf2Sha256(pin.toUtf8(), made.salt, iterations, kPinHashBytes);
    return made;
}

bool pinMatches(const PinHash& stored, const QString& pin)
{
    // A record without iterations, without salt or with a key of another length never matches; the
    // length test also keeps CRYPTO_memcmp within the stored bytes.
    if (stored.iterations <= 0 || stored.hash.size() != kPinHashBytes || stored.salt.isEmpty())
        return false;
    const QByteArray given = pbkdf2Sha256(pin.toUtf8(), stored.salt, stored.iterations, kPinHashBytes);
    return CRYPTO_memcmp(given.constData(), stored.hash.constData(), size_t(kPinHashBytes)) == 0;
}

int PinLockout::secondsLocked(const QString& user) const
{
    const auto it = state_.constFind(user);
    if (it == state_.cend() || !it->lockedUntil.isValid())
        return 0;
    const qint64 ms = currentClock().now().msecsTo(it->lockedUntil);
    // Rounds up to whole seconds: 1 ms left gives 1, 300000 ms gives 300, so 0 is returned only
    // once the lock has run out.
    return ms > 0 ? int((ms + 999) / 1000) : 0;
}

int PinLockout::addFailure(const QString& user)
{
    // operator[] inserts a fresh State for a user not seen before.
    State& s = state_[user];
    // A lock that ran out starts a new count.
    if (s.lockedUntil.isValid() && secondsLocked(user) == 0)
        s = State{};
    // The fifth failure in a row sets the lock and returns 300; a later failure after it ran out
    // restarts the count at 1.
    if (++s.failures >= kMaxFailures) {
        s.lockedUntil = currentClock().now().addSecs(kLockSeconds);
        return kLockSeconds;
    }
    return 0;
}

void PinLockout::clear(const QString& user)
{
    state_.remove(user);
}

}  // namespace daylo
