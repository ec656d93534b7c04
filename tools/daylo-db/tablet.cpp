#include "tablet.h"

#include "store/database.h"
#include "entry/figures.h"
#include "entry/registration.h"
#include "store/settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <random>

namespace daylo {

namespace {

// Appends one line and hands it to the system at once: a killed process loses none.
class StepLog {
public:
    explicit StepLog(const QString& path) : file_(path)
    {
        if (!path.isEmpty() && !file_.open(QIODevice::Append | QIODevice::Unbuffered))
            throw AppError(QStringLiteral("cannot write the tablet log ") + path);
    }
    void write(const QString& line)
    {
        if (file_.isOpen())
            file_.write((line + u'\n').toUtf8());
    }

private:
    QFile file_;
};

const QString kDate = QStringLiteral("2015/05/07");

}  // namespace

ReportRow tabletEntry(const QString& user, const QString& content, int startMinutes, bool duration,
                      const SystemSettings& settings)
{
    ReportRow r;
    r.user = user;
    r.date = kDate;
    r.job = QStringLiteral("NA140617A");
    r.workKind = QStringLiteral("施工");
    r.workContent = content;
    r.start = entryTimeText(QString::number(startMinutes / 60),
                            QStringLiteral("%1").arg(startMinutes % 60, 2, 10, QChar(u'0')));
    r.end = entryTimeText(QString::number(startMinutes / 60 + 1), QStringLiteral("00"));
    WorkFields f;
    applyRateInForce(f, settings, Decimal::fromInt(1500));
    selectFactors(f, settings, DayKind::Weekday);
    computeDerivedRates(f, settings);
    computeEntryFigures(f, duration, QStringLiteral("1"), QStringLiteral("30"));
    r.figures = storedFormOf(f);
    return r;
}

TabletCounts runTablet(const QString& databasePath, const TabletOptions& o)
{
    Database db;
    db.open(databasePath);
    const SystemSettings settings = loadSettings(db);
    StepLog log(o.logPath);
    std::mt19937_64 rng(o.seed);
    TabletCounts counts;
    QElapsedTimer clock;
    clock.start();
    // The day list as the worker last loaded it; deletions pick from it, however old.
    struct Line {
        ShownRow row;
        QString dialyId, content;
    };
    QList<Line> shownLines;
    int sequence = 0;
    while (clock.elapsed() < o.seconds * 1000LL) {
        if (shownLines.isEmpty() || rng() % 4 == 0) {
            const QueryResult list = queryDayList(db, o.user, kDate);
            shownLines.clear();
            for (int r = 0; r < list.size(); ++r)
                shownLines.append({shownRowOf(list, r), list.value(r, 0), list.value(r, 7)});
        }
        const unsigned pick = unsigned(rng() % 10);
        if (pick < 2 && !shownLines.isEmpty()) {
            // Delete a line of the (possibly stale) list, as a double click does. Half the
            // time the line stays listed, as on a second tablet showing the same worker's
            // day: a later tap on it meets a row that is gone or an id used again.
            const qsizetype at = qsizetype(rng() % shownLines.size());
            const Line line = rng() % 2 ? shownLines.takeAt(at) : shownLines.at(at);
            try {
                if (deleteReportRow(db, line.row) == 1) {
                    ++counts.deleted;
                    log.write(QStringLiteral("D %1 %2").arg(line.dialyId, line.content));
                } else {
                    ++counts.stale;
                    log.write(QStringLiteral("S ") + line.dialyId);
                }
            } catch (const DbError&) {
                // busy: the worker tries again later
            }
            continue;
        }
        // Register: start/end or duration, now and then at a start the worker used already.
        const bool duration = rng() % 3 == 0;
        const QString content = QStringLiteral("%1-%2-%3").arg(o.user).arg(o.seed).arg(++sequence);
        const bool repeatStart = pick == 9;
        const int startMinutes = repeatStart ? 8 * 60 : int(rng() % (20 * 12)) * 5;
        ReportRow r = tabletEntry(o.user, content, startMinutes, duration, settings);
        if (duration)
            r.start = r.end = pseudoStartOf(db, o.user, kDate);
        ++counts.tries;
        log.write(QStringLiteral("T ") + content);
        QElapsedTimer wait;
        wait.start();
        try {
            // The same question as the window's; the worker answers Yes or No at random.
            if (hasEntryAt(db, r.user, r.date, r.start) && rng() % 2 == 0) {
                ++counts.declined;
                log.write(QStringLiteral("N ") + content);
                continue;
            }
            // As the window stores: the day list read again before the commit, a duration at
            // its place in the day found under the lock.
            const qint64 id = storeReportRow(db, r, duration).id;
            ++counts.landed;
            log.write(QStringLiteral("L %1 %2").arg(id).arg(content));
        } catch (const DbError&) {
            ++counts.refused;
            log.write(QStringLiteral("R ") + content);
        }
        counts.longestWaitMs = qMax(counts.longestWaitMs, wait.elapsed());
        QThread::msleep(rng() % 50);
    }
    return counts;
}

}  // namespace daylo
