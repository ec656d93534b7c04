#include "tablet.h"

#include "entry/figures.h"
#include "entry/localstore.h"
#include "entry/outboxsender.h"
#include "store/settings.h"
#include "tablet/tabletsource.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <random>

namespace daylo {

TabletCounts runOfflineTablet(const QString& databasePath, const TabletOptions& o)
{
    QDir().mkpath(o.dataFolder);
    QFile log(o.logPath);
    if (!o.logPath.isEmpty() && !log.open(QIODevice::Append | QIODevice::Unbuffered))
        throw AppError(QStringLiteral("cannot write the tablet log ") + o.logPath);
    const auto write = [&](const QString& line) {
        if (log.isOpen())
            log.write((line + u'\n').toUtf8());
    };
    LocalStore store(LocalStore::pathIn(o.dataFolder));
    store.belongTo(databasePath);  // as a tablet's start names its file, reachable or not
    ShareLine line;
    TabletSource source(line, store);
    source.setDatabasePath(databasePath);
    SystemSettings settings;
    try {
        settings = line.call([databasePath](Database& db, ShareCall&) {
            db.openExisting(databasePath);
            return loadSettings(db);
        });
        source.refreshCache();
    } catch (const AppError&) {
        source.serveLocally();  // started with the share gone or silent: the cache serves
        settings = loadSettings(store.db());
    }
    std::mt19937_64 rng(o.seed);
    TabletCounts counts;
    QElapsedTimer clock;
    clock.start();
    int sequence = 0;
    while (clock.elapsed() < o.seconds * 1000LL) {
        if (source.isLocal() || rng() % 4 == 0) {
            const SendOutcome sent = OutboxSender(o.dataFolder).send(databasePath);
            write(QStringLiteral("U %1 %2").arg(sent.sent).arg(sent.left));
            if (sent.reachable && !sent.busy && sent.left == 0 && sent.error.isEmpty())
                source.serveShared();
        }
        const bool duration = rng() % 3 == 0;
        const QString content = QStringLiteral("%1-%2-%3").arg(o.user).arg(o.seed).arg(++sequence);
        const int startMinutes = int(rng() % (20 * 12)) * 5;
        const ReportRow r = tabletEntry(o.user, content, startMinutes, duration, settings);
        ++counts.tries;
        write(QStringLiteral("T ") + content);
        try {
            const qint64 id = source.insert(r, duration).id;
            ++counts.landed;
            write(QStringLiteral("L %1 %2").arg(id).arg(content));
        } catch (const AppError&) {
            ++counts.refused;
            write(QStringLiteral("R ") + content);
        }
        QThread::msleep(rng() % 50);
    }
    return counts;
}

}  // namespace daylo
