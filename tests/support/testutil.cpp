#include "testutil.h"

#include "paths.h"

#include <QFile>

#include <sqlite3.h>

namespace daylo::test {

void TempEnvironment::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    setCommonAppDataRoot(dir_.path() + QStringLiteral("/shared"));
    setClock(&clock_);
}

void TempEnvironment::TearDown()
{
    setClock(nullptr);
    setCommonAppDataRoot(QString());
}

void FreshDatabase::SetUp()
{
    TempEnvironment::SetUp();
    dbPath_ = path(QStringLiteral("test.db3"));
    ASSERT_EQ(db_.open(dbPath_), QString::fromUtf16(kOpenSucceeded));
}

namespace {
sqlite3* openPlain(const QString& dbPath)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << dbPath.toStdString();
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}
}  // namespace

QStringList plainQuery(const QString& dbPath, const QString& sql)
{
    sqlite3* db = openPlain(dbPath);
    sqlite3_stmt* st = nullptr;
    QStringList rows;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = sqlite3_column_text(st, i);
                values.append(sqlite3_column_type(st, i) == SQLITE_NULL
                                  ? QStringLiteral("<null>")
                                  : QString::fromUtf8(reinterpret_cast<const char*>(text)));
            }
            rows.append(values.join(u'|'));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

void plainExec(const QString& dbPath, const QString& sql)
{
    sqlite3* db = openPlain(dbPath);
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << error << " in " << sql.toStdString();
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

}  // namespace daylo::test
