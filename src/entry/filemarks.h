#pragma once
// The program's own tables in the shared file, beside the office's (which it never alters):
// the file's identity, so that entries kept on a tablet go only to the file they were entered
// against, whatever file sits at its path later; and the key of each entry a tablet stored,
// written in the transaction that stores it, so that a send cut after its commit is known
// sent whatever the office did to the row since.

#include <QDate>
#include <QString>

#include <optional>

namespace daylo {

class Database;

// The file's identity; empty when it has none yet.
QString fileIdentity(Database& shared);
// The identity, made in a write transaction of its own when the file has none, without waiting
// for another program's lock. Throws DbError (a busy file, or one the program cannot write to).
QString ensureFileIdentity(Database& shared);

// A key no other entry of any tablet has; it starts with the day it was made, so that keys
// older than any unsent entry can go.
QString newEntryKey(const QDate& today);
// Records, inside the caller's write transaction, that the entry of `key` was stored under
// `id`; keys of more than a year ago go at the same time.
void recordEntryKey(Database& shared, const QString& key, qint64 id, const QDate& today);
// The id the entry of `key` was stored under, when its transaction committed.
std::optional<qint64> storedIdOf(Database& shared, const QString& key);

}  // namespace daylo
