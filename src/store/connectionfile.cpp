/*
 * Reads and writes the small "[KEY]=value" text files of the local data folder: the connection
 * file (database location, input style, list source), the tablet's options and each worker's
 * chosen language. Every reader goes through readLocalFile with the same 1 MiB cap and splits the
 * text into lines. A key it does not know is passed over. Every writer builds the whole text with
 * CR LF line ends and hands it to writeLocalFile at once, throwing AppError with a translated
 * message when that fails.
 */
#include "store/connectionfile.h"

#include <QCoreApplication>

#include "core/localfile.h"
#include "store/settings.h"
#include "core/textfields.h"

namespace daylo {
namespace {

// The key names come from connectionFileKeys(), so the parser and the writer below compare and
// write the same strings.
const QString& kDatabaseKey = connectionFileKeys().database;
const QString& kInputModeKey = connectionFileKeys().inputMode;
const QString& kListOptionKey = connectionFileKeys().listOption;

// A connection file is three short lines; anything this large is not one.
constexpr qint64 kMaxConnectionFile = 1 << 20;

}  // namespace

ConnectionSettings readConnectionFile(const QString& path)
{
    const LocalFile file = readLocalFile(path, kMaxConnectionFile);
    // Read is parsed, and Missing or NotAFile give no keys at all. TooLarge throws its own
    // message, while Unreadable leaves the switch for the throw below.
    switch (file.state) {
    case LocalFileState::Read:
        return parseConnectionSettings(file.bytes);
    case LocalFileState::Missing:
    case LocalFileState::NotAFile:
        return {};  // a folder, FIFO or device is no connection file: ask as for a missing one
    case LocalFileState::TooLarge:
        throw AppError(QCoreApplication::translate("ConnectionFile", "接続設定ファイルが大きすぎます。内容を確認してください。\n%1").arg(path));
    case LocalFileState::Unreadable:
        break;
    }
    // Carries the system's reason from file.error, so a refused file is told apart from one that
    // is too large.
    throw AppError(QCoreApplication::translate("ConnectionFile", "接続設定ファイルを読み込めません。\n%1\n%2").arg(path, file.error));
}

ConnectionSettings parseConnectionSettings(QByteArray bytes)
{
    // Without stripping the byte order mark, the first line's key would start with U+FEFF and
    // never match, losing the database line that writeConnectionFile puts first.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    ConnectionSettings result;
    for (const QString& line : splitLines(text)) {
        const KeyValue kv = splitKeyValue(line);
        // Each match overwrites, so when a key appears twice the later line wins; an integer value
        // is read through toIntDef with 0 as its default.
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
    // Reads and parses the whole file, so it throws in the same cases as readConnectionFile.
    return readConnectionFile(path).database;
}

// Examples with count 4: 7 gives 3, -5 gives -1, 2 stays 2. With count 0, a value of 0 gives -1,
// since count - 1 is -1.
int clampChoice(int value, int count)
{
    if (value < -1)
        return -1;
    if (value > count - 1)
        return count - 1;
    return value;
}

bool hasControlCharacter(const QString& text)
{
    // Other_Control is the Cc category, which holds CR, LF and tab; the loop walks UTF-16 code
    // units.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

void writeConnectionFile(const QString& path, const QString& database, int inputStyle,
                         int listSource)
{
    // A line break would end the line: the next start would read a cut path.
    if (hasControlCharacter(database)) {
        throw AppError(QCoreApplication::translate("ConnectionFile", "接続設定ファイルを保存できません。\n%1\n"
                                      "データベースのパスに改行などの制御文字があります。")
                           .arg(path));
    }
    // Three lines in a fixed order, each ending in CR LF, which is the layout
    // parseConnectionSettings reads back.
    const QString text = kDatabaseKey + u'=' + database + QStringLiteral("\r\n") + kInputModeKey +
                         u'=' + QString::number(inputStyle) + QStringLiteral("\r\n") +
                         kListOptionKey + u'=' + QString::number(listSource) +
                         QStringLiteral("\r\n");
    QString why;
    if (!writeLocalFile(path, text.toUtf8(), &why))
        throw AppError(QCoreApplication::translate("ConnectionFile", "接続設定ファイルを保存できません。\n%1\n%2").arg(path, why));
}

void readTabletOptions(const QString& path, LocalSettings& settings)
{
    const LocalFile file = readLocalFile(path, kMaxConnectionFile);
    if (file.state != LocalFileState::Read)
        return;  // none yet, or nothing a file of options could be: the defaults hold
    QByteArray bytes = file.bytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    for (const QString& line : splitLines(QString::fromUtf8(bytes))) {
        const KeyValue kv = splitKeyValue(line);
        // Each numeric value falls back to the value already held when toIntDef is given one. It
        // is then clamped, so idleLogout=100000 becomes 86400. Language is replaced only by
        // non-blank text and is stored trimmed. payLine shows the line for any value but "0", an
        // empty one included.
        if (kv.key == tabletOptionKeys().idleLogout)
            settings.idleLogoutSeconds = qBound(0, toIntDef(kv.value, settings.idleLogoutSeconds), 24 * 3600);
        else if (kv.key == tabletOptionKeys().language && !kv.value.trimmed().isEmpty())
            settings.language = kv.value.trimmed();
        else if (kv.key == tabletOptionKeys().shareWait)  // a tenth of a second to a minute
            settings.shareWaitMs = qBound(100, toIntDef(kv.value, settings.shareWaitMs), 60000);
        else if (kv.key == tabletOptionKeys().kiosk)
            settings.kiosk = toIntDef(kv.value, 0) != 0;
        else if (kv.key == tabletOptionKeys().logoutAfterRegister)
            settings.logoutAfterRegisterSeconds = qBound(0, toIntDef(kv.value, 0), 3600);
        else if (kv.key == tabletOptionKeys().payLine)
            settings.payLineShown = kv.value.trimmed() != u"0";
    }
}

QHash<QString, QString> readWorkerLanguages(const QString& path)
{
    QHash<QString, QString> languages;
    const LocalFile file = readLocalFile(path, kMaxConnectionFile);
    if (file.state != LocalFileState::Read)
        return languages;
    for (const QString& line : splitLines(QString::fromUtf8(file.bytes))) {
        // The id percent-encoded, so no character of an office's id can end it early.
        const qsizetype equals = line.lastIndexOf(u'=');
        // A line without '=', or one whose id before it is empty, is skipped.
        if (equals <= 0)
            continue;
        // When an id appears twice, insert keeps the later line's language.
        const QString id = QString::fromUtf8(QByteArray::fromPercentEncoding(line.left(equals).toLatin1()));
        languages.insert(id, line.mid(equals + 1).trimmed());
    }
    return languages;
}

void writeWorkerLanguages(const QString& path, const QHash<QString, QString>& languages)
{
    // Sorting writes the ids in the same order on every save, whatever the hash's order.
    QStringList ids = languages.keys();
    ids.sort();
    QByteArray bytes;
    for (const QString& id : ids)
        bytes += id.toUtf8().toPercentEncoding() + '=' + languages.value(id).toUtf8() + "\r\n";
    QString why;
    if (!writeLocalFile(path, bytes, &why))
        throw AppError(QCoreApplication::translate("ConnectionFile", "設定ファイルを保存できません。\n%1\n%2").arg(path, why));
}

void writeTabletOptions(const QString& path, const LocalSettings& settings)
{
    // Six lines in a fixed order, with the two flags as 1 or 0, which readTabletOptions reads back
    // unchanged.
    const QString text = tabletOptionKeys().idleLogout + u'=' + QString::number(settings.idleLogoutSeconds) +
                         QStringLiteral("\r\n") + tabletOptionKeys().language + u'=' + settings.language +
                         QStringLiteral("\r\n") + tabletOptionKeys().shareWait + u'=' +
                         QString::number(settings.shareWaitMs) + QStringLiteral("\r\n") + tabletOptionKeys().kiosk +
                         u'=' + QString::number(settings.kiosk ? 1 : 0) + QStringLiteral("\r\n") +
                         tabletOptionKeys().logoutAfterRegister + u'=' +
                         QString::number(settings.logoutAfterRegisterSeconds) + QStringLiteral("\r\n") +
                         tabletOptionKeys().payLine + u'=' + (settings.payLineShown ? u'1' : u'0') +
                         QStringLiteral("\r\n");
    QString why;
    if (!writeLocalFile(path, text.toUtf8(), &why))
        throw AppError(QCoreApplication::translate("ConnectionFile", "設定ファイルを保存できません。\n%1\n%2").arg(path, why));
}

}  // namespace daylo
