#include "tablet.h"

#include "entry/outboxsender.h"
#include "tablet/outboxcourier.h"
#include "tablet/tablet.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <random>

namespace daylo {

namespace {

// Lets the tablet hear its courier (queued to this thread) for `ms` milliseconds.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Starts the tablet as its window would, again and again while the share is gone and the
// tablet holds no cache of it yet; false when the time ran out first.
bool startTablet(Tablet& tablet, const QString& databasePath, const QDeadlineTimer& until)
{
    tablet.startWith(databasePath);
    while (!tablet.started() && !until.hasExpired()) {
        runEventsFor(200);
        tablet.start();
    }
    if (!tablet.started())
        return false;
    tablet.afterFirstFrame();
    return true;
}

}  // namespace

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
    TabletCounts counts;
    const QDeadlineTimer until(o.seconds * 1000LL);
    // The window's own tablet: its store, its source and its courier, which sends the outbox
    // on its own thread and brings the tablet back to the file as the window's does.
    // Whole paths: the courier's thread and the tablet's files must not depend on the folder
    // the tool was started in.
    Tablet tablet(QFileInfo(o.dataFolder).absoluteFilePath());
    if (!startTablet(tablet, QFileInfo(databasePath).absoluteFilePath(), until))
        return counts;
    if (OutboxCourier* courier = tablet.courier()) {
        QObject::connect(courier, &OutboxCourier::tried, courier, [&](const SendOutcome& sent) {
            write(QStringLiteral("U %1 %2").arg(sent.sent).arg(sent.left));
        });
    }
    EntrySession& session = tablet.session();
    const SystemSettings settings = session.officeSettings();
    std::mt19937_64 rng(o.seed);
    int sequence = 0;
    while (!until.hasExpired()) {
        tablet.noteTouch();
        const bool duration = rng() % 3 == 0;
        const QString content = QStringLiteral("%1-%2-%3").arg(o.user).arg(o.seed).arg(++sequence);
        const int startMinutes = int(rng() % (20 * 12)) * 5;
        PreparedEntry entry;
        entry.row = tabletEntry(o.user, content, startMinutes, duration, settings);
        if (duration)
            entry.pseudoStartHour = QStringLiteral("1");  // found again where it is stored
        ++counts.tries;
        write(QStringLiteral("T ") + content);
        try {
            const qint64 id = session.storeEntry(entry);
            ++counts.landed;
            write(QStringLiteral("L %1 %2").arg(id).arg(content));
        } catch (const AppError&) {
            ++counts.refused;
            write(QStringLiteral("R ") + content);
        }
        runEventsFor(int(rng() % 50));
    }
    return counts;
}

}  // namespace daylo
