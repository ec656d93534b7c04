/*
 * Reads and replaces the administrator's phrase list in the daylo_phrases table, and collects a
 * worker's recent notes from the report rows. readPhrases checks for the table inside its read
 * transaction, so a file where no save ever happened gives an empty list rather than a query
 * error. savePhrases creates the table on its first run.
 */
#include "entry/phrases.h"

#include "entry/registration.h"

namespace daylo {

namespace {
bool phrasesTableExists(Database& db)
{
    return !db.query(QStringLiteral("select 1 from sqlite_master where type='table' and name=?;"), {kPhrasesTable})
                .isEmpty();
}
}  // namespace

QStringList readPhrases(Database& db)
{
    return db.inReadTransaction([&] {
        QStringList phrases;
        if (!phrasesTableExists(db))
            return phrases;
        const QueryResult rows =
            db.query(QStringLiteral("select phrase from daylo_phrases order by sort_no, rowid;"));
        for (int r = 0; r < rows.size(); ++r)
            phrases << rows.value(r, 0);
        return phrases;
    });
}

void savePhrases(Database& db, const QStringList& phrases, const std::function<void()>& beforeCommit)
{
    db.inWriteTransaction([&] {
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS daylo_phrases(sort_no integer, phrase TEXT);"));
        // The whole list is replaced: every stored row is deleted, then the non-blank phrases are
        // inserted with sort_no counting from 1; a throw from beforeCommit undoes both steps.
        db.exec(QStringLiteral("delete from daylo_phrases;"));
        int order = 0;
        for (const QString& phrase : phrases) {
            if (isBlankText(phrase))
                continue;
            db.exec(QStringLiteral("insert into daylo_phrases(sort_no, phrase) values(?, ?);"), {++order, phrase});
        }
        if (beforeCommit)
            beforeCommit();
    });
}

QStringList recentNotesOf(Database& db, const QString& user, int limit)
{
    // The newest first: rows waiting on the tablet (negative ids), then the highest ids.
    const QueryResult rows = db.query(
        QStringLiteral("select notes from workdialy where user_id=? and daykind<10 and notes is not null and "
                       "trim(notes)<>'' order by dialy_id<0 desc, abs(dialy_id) desc limit 200;"),
        {user});
    QStringList notes;
    // At most 200 rows are read and repeats are dropped in order, so fewer than `limit` notes come
    // back when those rows hold fewer different texts.
    for (int r = 0; r < rows.size() && notes.size() < limit; ++r) {
        const QString text = rows.value(r, 0);
        if (!isBlankText(text) && !notes.contains(text))
            notes << text;
    }
    return notes;
}

}  // namespace daylo
