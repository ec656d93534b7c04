/*
 * Reads and writes the connection file, whose lines carry the keys [DATABASE], [INPUTMODE] and
 * [LISTOPTION]. readConnectionFile opens the file and hands its bytes to parseConnectionSettings.
 * That function drops a UTF-8 byte order mark and keeps the last value seen for each known key,
 * ignoring other lines. writeConnectionFile writes all three keys as key=value lines with CRLF
 * endings. Any failure other than a missing file throws AppError.
 */
#include "connectionfile.h"

#include "textfields.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace daylo {
namespace {

const QString kDatabaseKey = QStringLiteral("[DATABASE]");
const QString kInputModeKey = QStringLiteral("[INPUTMODE]");
const QString kListOptionKey = QStringLiteral("[LISTOPTION]");

// A connection file is three short lines; anything this large is not one.
constexpr qint64 kMaxConnectionFile = 1 << 20;

}  // namespace

ConnectionSettings readConnectionFile(const QString& path)
{
    QFile file(path);
    // Opened first, looked at only when that fails: this runs at every start.
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file is no error: the caller gets a default ConnectionSettings, as if nothing
        // had been set.
        if (!QFileInfo::exists(path))
            return {};
        throw AppError(QStringLiteral("接続設定ファイルを読み込めません。\n%1\n%2")
                           .arg(path, file.errorString()));
    }
    // A file over 1 << 20 bytes is refused before readAll loads it into memory.
    if (file.size() > kMaxConnectionFile) {
        throw AppError(QStringLiteral("接続設定ファイルが大きすぎます。内容を確認してください。\n%1").arg(path));
    }
    return parseConnectionSettings(file.readAll());
}

ConnectionSettings parseConnectionSettings(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    ConnectionSettings result;
    for (const QString& line : splitLines(text)) {
        const KeyValue kv = splitKeyValue(line);
        if (kv.key == kDatabaseKey)
            result.database = kv.value;
        else if (kv.key == kInputModeKey)
            result.inputStyle = toIntDef(kv.value, 0);
        else if (kv.key == kListOptionKey)
            result.listSource = toIntDef(kv.value, 0);
    }
    return result;
}

std::optional<QString> readDatabaseLocation(const QString& path)
{
    return readConnectionFile(path).database;
}

// Keeps value within -1 .. count - 1. With count 3, 5 becomes 2 and -4 becomes -1. With count 0,
// every value becomes -1.
int clampChoice(int value, int count)
{
    if (value < -1)
        return -1;
    if (value > count - 1)
        return count - 1;
    return value;
}

void writeConnectionFile(const QString& path, const QString& database, int inputStyle,
                         int listSource)
{
    const QString text = kDatabaseKey + u'=' + database + QStringLiteral("\r\n") + kInputModeKey +
                         u'=' + QString::number(inputStyle) + QStringLiteral("\r\n") +
                         kListOptionKey + u'=' + QString::number(listSource) +
                         QStringLiteral("\r\n");
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and renames it over the old one only on commit, so a
    // failed open, write or commit leaves the existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        throw AppError(QStringLiteral("接続設定ファイルを保存できません。\n%1\n%2")
                           .arg(path, file.errorString()));
    }
}

}  // namespace daylo
