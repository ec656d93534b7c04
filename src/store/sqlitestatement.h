#pragma once
// The SQLite layer: one error type, a RAII statement with bound values, and the connection
// with the program's engine settings.

#include "core/textfields.h"
#include "store/decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace daylo {

// An error of the database engine: its result code, its own message, and a Japanese
// explanation for the user in front of it (what()).
class DbError : public AppError {
public:
    DbError(int code, const QString& engineMessage);
    // With an explanation of its own, for a cause the code alone does not tell.
    DbError(int code, const QString& engineMessage, const QString& explanation);
    int code() const { return code_; }  // the primary result code (SQLITE_BUSY, ...)
    int extendedCode() const { return extendedCode_; }
    const QString& engineMessage() const { return engineMessage_; }

private:
    int code_;
    int extendedCode_;
    QString engineMessage_;
};

// Throws DbError for the last error on `db` when `rc` is not a success code.
void checkSqlite(sqlite3* db, int rc);

// The explanation for a rollback journal that cannot be made in `folder`.
QString folderNotWritableExplanation(const QString& folder);
// The explanation for a file another program holds open in WAL mode.
QString walInUseExplanation();

using SqlParams = QVariantList;

// A text value as its stored UTF-8 bytes: bound again, it stores or matches those exact
// bytes, even where they are not valid UTF-8 (a QString would replace them).
struct StoredText {
    QByteArray bytes;
    friend bool operator==(const StoredText&, const StoredText&) = default;
};

// One prepared statement, finalised on every path. Exactly one SQL statement per text.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql, const SqlParams& params = {});
    // Takes over `prepared`, a statement of the same text made before and reset.
    Statement(sqlite3* db, sqlite3_stmt* prepared, const SqlParams& params);
    ~Statement();
    // Resets the statement and hands it over for reuse; nothing is left to finalise.
    sqlite3_stmt* release();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    enum class Step { Row, Done };
    Step step();

    int columnCount() const;
    bool isNull(int column) const;
    // The value as text: empty for NULL, plain decimal for numbers, texts as stored.
    QString text(int column) const;
    // The value with its storage class: null, qlonglong, double, StoredText (a text's
    // bytes as stored) or QByteArray (a blob). Bound again it is the same value.
    QVariant value(int column) const;
    // The current row's first `columns` values (all for -1) as one record-row text (every
    // value followed by ";"); appends where each value starts, and the end, to `offsets`.
    QString recordRow(QList<int>& offsets, int columns = -1) const;

private:
    void bind(const SqlParams& params);

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A number as the program shows it: integers plainly, fractions without grouping.
QString floatText(double value);

// Opens `path` (creating a missing file when `create`) and runs the program's pragmas in
// their order: encoding UTF-16 (new files only), cache size, normal locking, synchronous
// EXTRA, DELETE journal, foreign keys, page size 4096, temporary storage in files; and a
// busy timeout. A file the program could not write to (itself or, for the rollback journal,
// its folder) is refused. Returns the open handle; throws DbError (the handle is closed then).
// A file on the tablet's own disk opens on the engine's default file layer with a WAL
// journal instead (see FileHome).
enum class FileHome {
    Shared,      // the office's file, perhaps on a share: rollback journal, as the office reads it
    TabletDisk,  // the tablet's own store: WAL, never on a share, read by no other machine
};
sqlite3* openConnection(const QString& path, bool create = true, FileHome home = FileHome::Shared);
// Those pragma statements, in their order.
const QList<const char*>& connectionPragmas();
// The SQLite file layer connections open with; nullptr for the engine's default. Tests put
// a fault-injecting layer here.
void setDatabaseVfs(const char* name);

// How long a statement waits for another program's lock before it fails.
inline constexpr int kBusyTimeoutMs = 5000;


}  // namespace daylo

Q_DECLARE_METATYPE(daylo::StoredText)
