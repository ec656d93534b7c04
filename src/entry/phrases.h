#pragma once
// The notes' one-tap phrases, kept by the administrator in the shared file in a table of
// the program's own (made at the first save; no table of the office's is touched), and a
// worker's recent notes.

#include "store/database.h"

#include <QStringList>

#include <functional>

namespace daylo {

inline const QString kPhrasesTable = QStringLiteral("daylo_phrases");

// The phrases in their order; none while the table was never made.
QStringList readPhrases(Database& db);
// Keeps `phrases` (blank lines left out) in place of the stored ones, in one write
// transaction; the table is made when missing. `beforeCommit` may still throw to roll back.
void savePhrases(Database& db, const QStringList& phrases, const std::function<void()>& beforeCommit = {});
// The worker's last `limit` different notes, newest first, as written (blank notes left out).
QStringList recentNotesOf(Database& db, const QString& user, int limit = 5);

}  // namespace daylo
