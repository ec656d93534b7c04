#include "tablet/tablet.h"

#include "core/clock.h"
#include "core/paths.h"
#include "entry/figures.h"
#include "store/connectionfile.h"
#include "store/holidays.h"
#include "store/schema.h"
#include "tablet/outboxcourier.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

namespace daylo {

namespace {
// A connection file's keys over the tablet's choices; a key the file lacks keeps its value.
void applyConnection(LocalSettings& local, const ConnectionSettings& file)
{
    if (file.database)
        local.databasePath = *file.database;
    if (file.inputStyle)
        local.inputStyle = clampChoice(*file.inputStyle, kInputModeCount);
    if (file.listSource)
        local.listSource = clampChoice(*file.listSource, kListOptionCount);
}
}  // namespace

// What the first frame shows, read in one read transaction: over a share each separate read
// is another round of locks and looks at the file.
struct Tablet::StartData {
    enum class File { Missing, NotAFile, Database } file = File::Database;
    SystemSettings settings;
    QStringList holidays;
    QueryResult users;
    QStringList registeredKinds, registeredContents;

    static StartData read(Database& db, bool shared, int year, bool registeredLists)
    {
        return db.inReadTransaction([&] {
            StartData d;
            if (shared)
                checkProgramTables(db);
            d.holidays = loadHolidays(db, year);
            d.settings = loadSettings(db);
            d.users = db.query(QStringLiteral("select * from user_list order by user_id;"));
            if (registeredLists) {
                d.registeredKinds = loadRegisteredList(db, QStringLiteral("Dialy_List1"));
                d.registeredContents = loadRegisteredList(db, QStringLiteral("Dialy_List2"));
            }
            return d;
        });
    }
};

Tablet::Tablet(const QString& dataFolder, QObject* parent)
    : QObject(parent),
      dataFolder_(dataFolder),
      line_(std::make_unique<ShareLine>()),
      source_(std::make_unique<TabletSource>(*line_, store_)),
      session_(*source_)
{
    createDataFolders(dataFolder_);
    qRegisterMetaType<ShareState>();
    qRegisterMetaType<StartResult>();
    connect(source_.get(), &TabletSource::stateChanged, this, &Tablet::updateShareState);
    connect(line_.get(), &ShareLine::freed, this, [this] {
        // A start-up that waited for the share goes on; a tablet that served while the
        // share was silent looks for the file again.
        if (phase_ == StartPhase::WaitingForShare)
            emit startAdvanced(start());
        else if (courier_)
            courier_->trigger();
    });
}

Tablet::~Tablet()
{
    // The courier first: it may still report to this tablet.
    courier_.reset();
}

bool Tablet::started() const
{
    return phase_ == StartPhase::Ready || phase_ == StartPhase::OnCache || phase_ == StartPhase::Running;
}

StartResult Tablet::start()
{
    phase_ = StartPhase::Opening;
    StartResult result;
    try {
        settings_ = LocalSettings();
        nextDatabasePath_.clear();
        applyConnection(settings_, readConnectionFile(connectionFilePath(dataFolder_)));
        readTabletOptions(tabletOptionsPath(dataFolder_), settings_);
        session_.setPayLineShown(settings_.payLineShown);
        workerLanguages_ = readWorkerLanguages(workerLanguagesPath(dataFolder_));
        line_->setLimit(std::chrono::milliseconds(settings_.shareWaitMs));
        if (!QFileInfo::exists(dataFolder_) && !settings_.databasePath.isEmpty())
            settings_.databasePath = defaultDatabasePath(dataFolder_);
        source_->setDatabasePath(settings_.databasePath);
        result = openShared();
    } catch (const std::exception& e) {
        result = {StartPhase::Failed, QString::fromUtf8(e.what())};
    }
    phase_ = result.phase;
    return result;
}

StartResult Tablet::startWith(const QString& databasePath)
{
    LocalSettings chosen = settings_;
    chosen.databasePath = databasePath;
    writeConnectionFile(connectionFilePath(dataFolder_), chosen.databasePath, chosen.inputStyle,
                        chosen.listSource);
    // A line held by the silent share stays with it; the new file gets a line of its own.
    if (line_->held())
        renewLine();
    return start();
}

void Tablet::renewLine()
{
    disconnect(line_.get(), nullptr, this, nullptr);
    auto fresh = std::make_unique<ShareLine>();
    fresh->setLimit(line_->limit());
    fresh->setWaitHook(line_->waitHook());
    source_->setLine(*fresh);
    // The old line ends with its thread (or with the process, when its share never answers).
    line_.reset(fresh.release());
    connect(line_.get(), &ShareLine::freed, this, [this] {
        if (phase_ == StartPhase::WaitingForShare)
            emit startAdvanced(start());
        else if (courier_)
            courier_->trigger();
    });
}

StartResult Tablet::openShared()
{
    const QString path = settings_.databasePath;
    if (path.isEmpty())
        return {StartPhase::DatabaseFileNeeded, {}};
    const int year = currentClock().today().year();
    const bool registered = settings_.listSource == lsRegistered;
    StartData data;
    try {
        source_->serveShared();
        // One look at the file, then the reads, all on the share's thread: over a share that
        // stalls, even a look at the file waits.
        data = line_->call([path, year, registered](Database& db, ShareCall&) {
            StartData d;
            const QFileInfo file(path);
            if (!file.exists()) {
                d.file = StartData::File::Missing;
                return d;
            }
            if (!file.isFile()) {  // a folder (or anything but a plain file) is no database
                d.file = StartData::File::NotAFile;
                return d;
            }
            db.open(path);
            return StartData::read(db, true, year, registered);
        });
    } catch (const ShareOutOfReach& e) {
        return startOnCache(StartPhase::Failed, QString::fromUtf8(e.what()));
    } catch (const ShareNotAnswering&) {
        return startOnCache(StartPhase::WaitingForShare);
    }
    if (data.file == StartData::File::Missing)
        return startOnCache(StartPhase::DatabaseFileNeeded);  // a share not mounted yet, a server restarting
    if (data.file == StartData::File::NotAFile)
        return {StartPhase::DatabaseFileNeeded, {}};
    applyStart(data);
    return {StartPhase::Ready, {}};
}

StartResult Tablet::startOnCache(StartPhase otherwise, const QString& reason)
{
    const QString& path = settings_.databasePath;
    if (!LocalStore::holdsCacheOf(LocalStore::pathIn(dataFolder_), path))
        return {otherwise, reason};
    openStore();
    if (!store_.isOpen())
        return {otherwise, reason};
    // The first call after the share returns connects, never creating the file.
    line_->post([path](Database& db) { db.openLater(path); });
    source_->serveLocally(otherwise == StartPhase::WaitingForShare ? TabletSource::Serving::NotAnswering
                                                                  : TabletSource::Serving::OutOfReach);
    try {
        applyStart(StartData::read(store_.db(), false, currentClock().today().year(),
                                   settings_.listSource == lsRegistered));
    } catch (const std::exception& e) {
        return {StartPhase::Failed, QString::fromUtf8(e.what())};
    }
    return {StartPhase::OnCache, {}};
}

void Tablet::applyStart(const StartData& data)
{
    session_.setOfficeSettings(data.settings, data.holidays);
    session_.setReportDate(currentClock().today());
    session_.setRateInForce(Decimal());
    users_ = std::make_shared<const QList<User>>(usersOf(data.users));
    registeredKinds_ = data.registeredKinds;
    registeredContents_ = data.registeredContents;
    jobs_.reset();
}

void Tablet::afterFirstFrame()
{
    if (!started())
        return;
    phase_ = StartPhase::Running;
    // The tablet's store, for a dropped share or a later start without one.
    if (!store_.isOpen())
        openStore();
    startCourier();
    source_->refreshCache();
}

void Tablet::openStore()
{
    const QString file = LocalStore::pathIn(dataFolder_);
    try {
        store_.open(file);
    } catch (const DbError& e) {
        if (e.code() != SQLITE_NOTADB && e.code() != SQLITE_CORRUPT) {
            keepUnusableStore(file);
            return;
        }
        // A store that is no database any more is kept aside for the administrator (it may
        // hold unsent entries that a repair can save) and a new one takes its place.
        const QString aside = file + QStringLiteral(".damaged-") +
                              currentClock().now().toString(QStringLiteral("yyyyMMddHHmmss"));
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (QFile::exists(file + QLatin1String(suffix)))
                QFile::rename(file + QLatin1String(suffix), aside + QLatin1String(suffix));
        }
        // Told when it may hold anything to send (`daylo-db outbox list --from` shows it);
        // a pipe or a device held nothing.
        if (QFileInfo(aside).isFile()) {
            const LocalStore::ReadOutbox held = LocalStore::readOutbox(aside);
            if (!held.error.isEmpty() || !held.actions.isEmpty())
                storeAside_ = aside;
        }
        try {
            store_.open(file);
        } catch (const std::exception&) {
            keepUnusableStore(file);
            return;
        }
    } catch (const std::exception&) {
        keepUnusableStore(file);
        return;
    }
    storeUnusable_.clear();
    source_->holdWrites(false);
    try {
        store_.belongTo(settings_.databasePath);
    } catch (const std::exception&) {
        // The cache is refreshed after the first frame; until then it holds nothing of use.
    }
}

void Tablet::keepUnusableStore(const QString& file)
{
    // A full or read-only disk, or a store the program may not open: nothing of it changes.
    if (!QFileInfo::exists(file))
        return;  // nothing was kept: the shared file serves alone
    storeUnusable_ = file;
    // Entries registered now would reach the file before those it holds: they wait until
    // the administrator has mended the store.
    const LocalStore::ReadOutbox held = LocalStore::readOutbox(file);
    source_->holdWrites(!held.error.isEmpty() || !held.actions.isEmpty());
}

void Tablet::startCourier()
{
    if (!store_.isOpen() || courier_) {
        updateShareState();
        return;
    }
    courier_ = std::make_unique<OutboxCourier>(dataFolder_, settings_.databasePath);
    // Emitted on the courier's thread: the tablet hears of it in its own turn.
    connect(courier_.get(), &OutboxCourier::tried, this, &Tablet::courierTried);
    connect(source_.get(), &TabletSource::outboxTouched, courier_.get(), &OutboxCourier::trigger);
    // What a run before this one left unsent goes first: the tablet serves until it is sent.
    try {
        if (source_->unsentCount() > 0)
            source_->serveLocally();
    } catch (const std::exception&) {
    }
    updateShareState();
    courier_->start();
}

void Tablet::recognizeFile(const SendOutcome& outcome)
{
    if (!outcome.reachable || outcome.busy || !outcome.error.isEmpty() || line_->held())
        return;
    QString known;
    try {
        known = store_.databaseId();
    } catch (const std::exception&) {
        return;
    }
    if (known.isEmpty() || outcome.fileIdentity == known)
        return;
    // What was kept for the other file waits for it; this one is read as any file. A
    // connection made before the file was replaced would still read the old one.
    const TabletSource::Serving was = source_->serving();
    line_->post([](Database& db) { db.close(); });
    source_->serveShared();
    source_->refreshCache();
    try {
        if (store_.databaseId() == known || source_->unsentCount() > 0)
            source_->serveLocally(was == TabletSource::Serving::Share ? TabletSource::Serving::Outbox : was);
    } catch (const std::exception&) {
        source_->serveLocally(was);
    }
}

void Tablet::courierTried(const SendOutcome& outcome)
{
    recognizeFile(outcome);
    int unsent = 0;
    try {
        unsent = source_->unsentCount();
    } catch (const std::exception&) {
        unsent = -1;  // the store cannot be read: stay where we are
    }
    // Back to the file only when nothing waits and no call given up earlier holds the line.
    if (outcome.reachable && source_->isLocal() && unsent == 0 && !line_->held())
        returnToShare();
    updateShareState();
    if (!outcome.notices.isEmpty())
        emit sendNotices(outcome.notices);
    // Neither the share gone nor a busy office: something the administrator must look at
    // (the outbox stays, `daylo-db outbox list` shows it). Said once for each new reason.
    // Only a round that reached the file and found it free says whether the reason holds.
    if (outcome.reachable && !outcome.busy && outcome.error != lastSendError_) {
        lastSendError_ = outcome.error;
        if (!outcome.error.isEmpty())
            emit sendRefused(outcome.error);
    }
}

void Tablet::returnToShare()
{
    source_->serveShared();
    // The lists and the day as the file holds them now; a file gone again in between is
    // noticed by the reads themselves, which then serve from the tablet.
    try {
        source_->refreshCache();
        reloadUsers();
        if (jobs_) {
            jobs_.reset();
            ensureJobs();
        }
        if (session_.loggedIn())
            session_.reloadDay();
    } catch (const std::exception&) {
        // A busy file: the worker's next touch reads again.
    }
}

void Tablet::updateShareState()
{
    ShareState state;
    try {
        if (store_.isOpen()) {
            state.unsent = source_->unsentCount();
            const LocalStore::Elsewhere elsewhere = store_.waitingElsewhere();
            state.elsewhere = elsewhere.count;
            state.elsewherePath = elsewhere.databasePath;
        }
    } catch (const std::exception&) {
    }
    state.storeUnusable = storeUnusable_;
    state.storeAside = storeAside_;
    state.fromTablet = source_->isLocal() || state.unsent > 0;
    state.notAnswering = source_->serving() == TabletSource::Serving::NotAnswering;
    if (courier_)
        courier_->setWanted(state.fromTablet || state.elsewhere > 0);
    if (state == shareState_)
        return;
    shareState_ = state;
    emit shareStateChanged(state);
}

void Tablet::noteTouch()
{
    // Working from the tablet, or with entries waiting for their own file: every touch is a
    // moment to look for the file again (the courier's asks made while one waits are one).
    if (courier_ && (source_->isLocal() || shareState_.elsewhere > 0))
        courier_->trigger();
}

QString Tablet::languageOf(const QString& workerId) const
{
    if (workerId.isEmpty())
        return settings_.language;
    return workerLanguages_.value(workerId, settings_.language);
}

void Tablet::setWorkerLanguage(const QString& workerId, const QString& code)
{
    QHash<QString, QString> languages = workerLanguages_;
    languages.insert(workerId, code);
    writeWorkerLanguages(workerLanguagesPath(dataFolder_), languages);
    workerLanguages_ = languages;
}

}  // namespace daylo
