#pragma once
// The tablet without widgets: what one tablet has and does. It owns the line to the shared
// file (its own thread), the tablet's store (cache and outbox), the source that chooses
// between them, the courier that sends the outbox, the entry session, the pick lists and
// the tablet's own files (its settings, the workers' languages). It starts up in explicit
// phases and announces the share's state as values; the window shows them and calls it.

#include "entry/entrysession.h"
#include "entry/localstore.h"
#include "entry/periodhours.h"
#include "entry/sharestate.h"
#include "entry/users.h"
#include "store/indexes.h"
#include "store/settings.h"
#include "tablet/shareline.h"
#include "tablet/tabletsource.h"

#include <QHash>
#include <QObject>

#include <memory>

namespace daylo {

class OutboxCourier;
struct SendOutcome;

// Where the start-up stands. It runs through Opening to one of the results after it.
enum class StartPhase {
    NotStarted,
    Opening,             // the tablet's files read, the shared file being opened
    Ready,               // serving from the shared file
    OnCache,             // the shared file out of reach or silent: serving from its cache
    WaitingForShare,     // the share does not answer and the tablet holds no cache of it
    DatabaseFileNeeded,  // no database file at the connection's path: one must be chosen
    Failed,              // the start-up met an error (the reason says which)
    Running,             // after the first frame: the store, the courier and the lists are up
};

struct StartResult {
    StartPhase phase = StartPhase::NotStarted;
    QString reason;  // for Failed: the message to show
};

class Tablet : public QObject {
    Q_OBJECT

public:
    // The tablet of the data folder `dataFolder`.
    explicit Tablet(const QString& dataFolder, QObject* parent = nullptr);
    ~Tablet() override;
    Tablet(const Tablet&) = delete;
    Tablet& operator=(const Tablet&) = delete;

    // The start-up: reads the tablet's files, then opens the shared file (or its cache) and
    // reads what the first frame shows. Never waits on a silent share past its limit.
    StartResult start();
    StartPhase phase() const { return phase_; }
    bool started() const;
    // After the first frame: the store, the courier and the cache (the day and the job list
    // are read next, by the caller, each telling its own error).
    void afterFirstFrame();
    // Another database file while waiting for the share or after a start without one: kept
    // in the connection file and the start-up tried again with it.
    StartResult startWith(const QString& databasePath);

    EntrySession& session() { return session_; }
    const EntrySession& session() const { return session_; }
    TabletSource& source() { return *source_; }
    ShareLine& line() { return *line_; }
    OutboxCourier* courier() { return courier_.get(); }
    const QString& dataFolder() const { return dataFolder_; }

    // The tablet's settings as in force. The tablet is their one owner: a change is written
    // to its file at once, whole or not at all (throws when it cannot be written; the change
    // holds anyway), and announced by settingChanged.
    const LocalSettings& settings() const { return settings_; }
    // One setting as chosen; the database is the one the next start opens.
    QVariant setting(TabletSetting setting) const;
    void changeSetting(TabletSetting setting, const QVariant& value);
    // Every option of `settings` that differs from the one in force (not the database).
    void changeSettings(const LocalSettings& settings);
    // At a close: writes both files as the tablet holds them, each whole or not at all (a
    // start without a database names the default one); returns what could not be written.
    QStringList saveSettings();

    // The language of a worker (their choice on this tablet, else the tablet's).
    QString languageOf(const QString& workerId) const;
    // Whether the worker chose a language of their own on this tablet.
    bool hasLanguageOf(const QString& workerId) const { return workerLanguages_.contains(workerId); }
    // Keeps a worker's choice for their next login, whole or not at all (throws).
    void setWorkerLanguage(const QString& workerId, const QString& code);

    // The pick lists.
    std::shared_ptr<const QList<User>> users() const { return users_; }
    const User* findUser(const QString& id) const;
    void reloadUsers();
    std::shared_ptr<const JobList> jobs() const { return jobs_; }
    // Reads the job list once per start (again after the share returns).
    void ensureJobs();
    bool jobsLoaded() const { return jobs_ != nullptr; }
    // The kinds and contents for the list source in force (none for the registered lists,
    // which come with the start-up).
    std::optional<QStringList> workKinds(const QString& orderId);
    std::optional<QStringList> workContents(const QString& orderId, const QString& kind);
    const QStringList& registeredKinds() const { return registeredKinds_; }
    const QStringList& registeredContents() const { return registeredContents_; }

    // What the pages read and save through the tablet's source (never the source itself).
    QStringList phrases();
    // Throws AppError when the shared file cannot be reached (phrases are saved there only).
    void savePhrases(const QStringList& phrases);
    // The worker's week and month around `date`, read in one query.
    HoursOverview hoursAround(const QString& user, const QDate& date, bool durationMode, const QStringList& holidays);

    // Logs in `user` (the password, when asked, is the window's business).
    void logIn(const User& user);

    // The share as the window shows it.
    ShareState shareState() const { return shareState_; }
    // A touch of the worker: while the tablet serves, a moment to look for the file again.
    void noteTouch();

    // The program's indexes of the shared file (the settings page).
    bool sharedFileServes() const { return started() && !source_->isLocal(); }
    IndexState indexState();
    void createIndexes(const std::function<void(int done, int total)>& progress);
    void dropIndexes();
    bool buildingIndexes() const { return buildingIndexes_; }

signals:
    void shareStateChanged(const daylo::ShareState& state);
    // The courier could not send for a reason the administrator must look at; told once per reason.
    void sendRefused(const QString& reason);
    // What the worker is told about deletions that were not made.
    void sendNotices(const QStringList& notices);
    void usersChanged();
    void jobsChanged();
    // A start-up that waited for the share went on (to any result).
    void startAdvanced(const daylo::StartResult& result);
    // One of the tablet's settings changed (chosen, or read at a start).
    void settingChanged(daylo::TabletSetting setting);

private:
    struct StartData;
    StartResult openShared();
    StartResult startOnCache(StartPhase otherwise, const QString& reason = {});
    void applyStart(const StartData& data);
    void openStore();
    void keepUnusableStore(const QString& file);
    void startCourier();
    void courierTried(const SendOutcome& outcome);
    // Another file than the cache's at the path: the cache becomes that file's.
    void recognizeFile(const SendOutcome& outcome);
    void returnToShare();
    void updateShareState();
    void renewLine();

    QString dataFolder_;
    std::unique_ptr<ShareLine> line_;
    LocalStore store_;
    std::unique_ptr<TabletSource> source_;
    EntrySession session_;
    std::unique_ptr<OutboxCourier> courier_;
    LocalSettings settings_;
    QString nextDatabasePath_;  // chosen while running: opened from the next start on
    QHash<QString, QString> workerLanguages_;  // by user id
    std::shared_ptr<const QList<User>> users_;
    std::shared_ptr<const JobList> jobs_;
    QStringList registeredKinds_, registeredContents_;
    StartPhase phase_ = StartPhase::NotStarted;
    ShareState shareState_;
    QString lastSendError_;  // told once: the courier tries again every round
    QString storeUnusable_, storeAside_;
    bool buildingIndexes_ = false;
};

}  // namespace daylo

Q_DECLARE_METATYPE(daylo::ShareState)
Q_DECLARE_METATYPE(daylo::StartResult)
Q_DECLARE_METATYPE(daylo::TabletSetting)
