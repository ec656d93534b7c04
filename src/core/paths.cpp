#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace daylo {
namespace {
QString g_root;
}

QString commonAppDataPath(const QString& suffix)
{
    QString root = g_root;
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QString tail = suffix;
    tail.replace(u'\\', u'/');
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

void createDataFolders(const QString& dataFolder)
{
    QDir dir;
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
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

}  // namespace daylo
