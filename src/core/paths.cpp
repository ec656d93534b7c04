/*
 * Builds every local path from one root: a root set by tests when given, else the per-user data
 * folder worked out from the environment. The data folder is that root plus a suffix. Its conf
 * subfolder holds the connection, options, language and draft files. createDataFolders makes the
 * folders those paths need.
 */
#include "core/paths.h"

#include <QCoreApplication>

#include "core/textfields.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace daylo {
namespace {
QString g_root;

// The folder of per-user data: XDG_DATA_HOME when it is an absolute path (a relative one
// does not count), else HOME's ".local/share". Without a usable HOME the path would be
// made from nothing ("/.local/share" for an unset HOME, the working folder for a relative
// one), so there is no data folder at all.
QString userDataRoot()
{
#ifdef Q_OS_UNIX
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home) || !QFileInfo(home).isDir()) {
        throw AppError(QCoreApplication::translate("Paths", "ホームフォルダーがないため、設定とデータの保存先を決められません。\n"
                                      "環境変数 HOME に既存のフォルダーを絶対パスで指定してから起動してください。\n"
                                      "HOME=%1")
                           .arg(qEnvironmentVariableIsSet("HOME") ? home : QCoreApplication::translate("Paths", "(未設定)")));
    }
    return QDir::cleanPath(home) + QStringLiteral("/.local/share");
#else
    // Outside Unix, Qt's generic data location is used with no check of the home folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

}  // namespace

QString commonAppDataPath(const QString& suffix)
{
    // An empty root means the real one, worked out anew on each call, so a change of HOME or
    // XDG_DATA_HOME is seen at once.
    QString root = g_root;
    if (root.isEmpty())
        root = userDataRoot();
    QString tail = suffix;
    tail.replace(u'\\', u'/');
    // Trailing slashes are dropped before the suffix is joined, but a lone "/" stays. Root
    // "/data//" with suffix "\quorvel\x" gives "/data/quorvel/x".
    while (root.endsWith(u'/') && root.size() > 1)
        root.chop(1);
    return root + tail;
}

void setCommonAppDataRoot(const QString& root)
{
    g_root = root;
}

QString defaultDataFolder()
{
    return commonAppDataPath(QString::fromUtf16(kDataFolderSuffix));
}

QString defaultDatabasePath(const QString& dataFolder)
{
    return dataFolder + u'/' + QString::fromUtf16(kDatabaseFileName);
}

QString confFolder(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/conf");
}

QString connectionFilePath(const QString& dataFolder)
{
    return confFolder(dataFolder) + u'/' + QString::fromUtf16(kConnectionFileName);
}

QString tabletOptionsPath(const QString& dataFolder)
{
    return confFolder(dataFolder) + u'/' + QString::fromUtf16(kTabletOptionsFileName);
}

QString workerLanguagesPath(const QString& dataFolder)
{
    return confFolder(dataFolder) + QStringLiteral("/worker_languages.conf");
}

QString entryDraftPath(const QString& dataFolder)
{
    return confFolder(dataFolder) + QStringLiteral("/entry_draft.conf");
}

void createDataFolders(const QString& dataFolder)
{
    QDir dir;
    // mkpath makes missing parents too; the subfolders use mkdir, which makes only one level, so
    // they need the data folder to exist.
    if (!QFileInfo::exists(dataFolder))
        dir.mkpath(dataFolder);
    for (const char16_t* sub : {u"/style", u"/config", u"/conf"}) {
        const QString path = dataFolder + QString::fromUtf16(sub);
        if (!QFileInfo::exists(path))
            dir.mkdir(path);
    }
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    // A slash at the front keeps the root: "/a" gives "/", "/a/b.db3" gives "/a", and "a.db3"
    // gives an empty text.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

}  // namespace daylo
