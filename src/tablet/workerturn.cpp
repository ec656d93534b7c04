#include "tablet/workerturn.h"

#include "core/clock.h"
#include "core/paths.h"
#include "entry/reportdate.h"
#include "tablet/tablet.h"

#include <QScopeGuard>

#include <utility>

namespace daylo {

WorkerTurn::WorkerTurn(Tablet& tablet, QObject* parent) : QObject(parent), tablet_(tablet)
{
    setObjectName(QStringLiteral("workerTurn"));
    endRetry_.setSingleShot(true);
    endRetry_.setInterval(1000);
    connect(&endRetry_, &QTimer::timeout, this, &WorkerTurn::retryEnd);
    // A write syncs the disk (10 to 60 ms on a slow one): the keys typed within a quarter
    // second are kept together, so typing never waits on it.
    keepSoon_.setSingleShot(true);
    keepSoon_.setInterval(250);
    connect(&keepSoon_, &QTimer::timeout, this, &WorkerTurn::keepDraft);
    connect(&idleWatch_, &IdleWatch::idle, this, [this] {
        if (tablet_.session().loggedIn())
            end(idleWatch_.shortLimitInForce() ? TurnEnd::AfterRegistering : TurnEnd::Idle);
    });
    EntrySession& session = tablet_.session();
    connect(&session, &EntrySession::workerChanged, this, &WorkerTurn::noteEntryChanged);
    connect(&session, &EntrySession::reportDateChanged, this, &WorkerTurn::noteEntryChanged);
    connect(&tablet_, &Tablet::settingChanged, this, [this](TabletSetting s) {
        if (s == TabletSetting::IdleLogout)
            useSettings();
    });
}

WorkerTurn::~WorkerTurn() = default;

void WorkerTurn::setGuard(std::function<void(const std::function<void()>&)> guard)
{
    guard_ = std::move(guard);
}

void WorkerTurn::run(const std::function<void()>& work)
{
    if (guard_)
        guard_(work);
    else
        work();
}

// --- the login ---------------------------------------------------------------------------

WorkerTurn::Credential WorkerTurn::credentialOf(const User& user) const
{
    if (user.id == kAdministratorId && tablet_.session().officeSettings().askAdminPassword)
        return Credential::AdministratorPassword;
    return Credential::None;
}

LoginAnswer WorkerTurn::logIn(const QString& id, const std::optional<QString>& password)
{
    const User* user = tablet_.findUser(id);
    if (!user)
        return LoginAnswer::NoSuchUser;
    if (credentialOf(*user) == Credential::AdministratorPassword) {
        if (passwordWaitSeconds() > 0)
            return LoginAnswer::PasswordWait;
        if (!password)
            return LoginAnswer::NeedsPassword;
        if (const LoginAnswer checked = checkAdministratorPassword(*password); checked != LoginAnswer::LoggedIn)
            return checked;
    }
    const User chosen = *user;  // the list may be read again while the login goes on
    // Another worker starts clean; the same worker again keeps what they had.
    if (chosen.id != tablet_.session().worker().id)
        startClean();
    tablet_.logIn(chosen);
    role_ = chosen.id == kAdministratorId ? TurnRole::Administrator : TurnRole::Worker;
    idleWatch_.noteActivity();
    // A newcomer keeps the language they chose before logging in, from now on as theirs.
    const QString picked = std::exchange(pickedLanguage_, QString());
    if (!picked.isEmpty() && !tablet_.hasLanguageOf(chosen.id)) {
        try {
            tablet_.setWorkerLanguage(chosen.id, picked);
        } catch (const std::exception&) {
            // not kept: this turn still speaks it, nothing else is lost
        }
    }
    emit languageChosen(tablet_.hasLanguageOf(chosen.id) || picked.isEmpty() ? tablet_.languageOf(chosen.id) : picked);
    emit loggedIn(role_);
    return LoginAnswer::LoggedIn;
}

void WorkerTurn::chooseLanguage(const QString& code)
{
    emit languageChosen(code);
    if (tablet_.session().loggedIn())
        tablet_.setWorkerLanguage(tablet_.session().worker().id, code);
    else
        pickedLanguage_ = code;
}

TurnRole WorkerTurn::role() const
{
    return tablet_.session().loggedIn() ? role_ : TurnRole::Nobody;
}

bool WorkerTurn::administratorFound() const
{
    return tablet_.findUser(kAdministratorId) != nullptr;
}

bool WorkerTurn::administratorHasPassword() const
{
    const User* administrator = tablet_.findUser(kAdministratorId);
    return administrator && !administrator->password.isEmpty();
}

LoginAnswer WorkerTurn::checkAdministratorPassword(const QString& entered)
{
    if (passwordWaitSeconds() > 0)
        return LoginAnswer::PasswordWait;
    const User* administrator = tablet_.findUser(kAdministratorId);
    if (administrator && entered == administrator->password) {
        wrongPasswords_ = 0;
        passwordWaitUntil_ = {};
        return LoginAnswer::LoggedIn;
    }
    // No administrator: nothing matches. Past the free tries each wait doubles (30 s, 60 s ...).
    ++wrongPasswords_;
    if (wrongPasswords_ >= kMaxWrongPasswords) {
        const int doublings = qMin(wrongPasswords_ - kMaxWrongPasswords, 7);
        passwordWaitUntil_ = currentClock().now().addSecs(qint64(kFirstWaitSeconds) << doublings);
    }
    return LoginAnswer::WrongPassword;
}

int WorkerTurn::passwordWaitSeconds() const
{
    if (!passwordWaitUntil_.isValid())
        return 0;
    const QDateTime now = currentClock().now();
    // A clock set back never makes the wait longer than it was.
    const qint64 longest = qint64(kFirstWaitSeconds) << 7;
    return int(qBound<qint64>(0, now.secsTo(passwordWaitUntil_), longest));
}

// --- the end of a turn ---------------------------------------------------------------------

EndAnswer WorkerTurn::end(TurnEnd why)
{
    if (!tablet_.session().loggedIn()) {
        pendingEnd_.reset();
        return EndAnswer::NobodyLoggedIn;
    }
    // An index being built holds the file: the end waits for the build (asked again each
    // second; the build keeps the window painting, and the worker may still come back).
    if (tablet_.buildingIndexes()) {
        pendingEnd_ = why;
        endRetry_.start();
        return EndAnswer::Deferred;
    }
    pendingEnd_.reset();
    emit ending(why);
    // After the questions' event loops have returned.
    QTimer::singleShot(0, this, [this, why] { run([this, why] { finishEnd(why); }); });
    return EndAnswer::Done;
}

void WorkerTurn::retryEnd()
{
    if (!pendingEnd_)
        return;
    const TurnEnd why = *pendingEnd_;
    // An idle end waits only while nobody comes back; an asked one still holds.
    const bool stillWanted = (why != TurnEnd::Idle && why != TurnEnd::AfterRegistering) || idleWatch_.isIdle();
    if (!stillWanted) {
        pendingEnd_.reset();
        return;
    }
    end(why);
}

void WorkerTurn::finishEnd(TurnEnd why)
{
    if (!tablet_.session().loggedIn())
        return;
    keepSoon_.stop();
    startClean();
    tablet_.session().logOut();
    role_ = TurnRole::Nobody;
    removeDraft(entryDraftPath(tablet_.dataFolder()));
    pickedLanguage_.clear();
    emit languageChosen(tablet_.languageOf(QString()));
    emit ended(why);
}

void WorkerTurn::startClean()
{
    emit entryClearing();
    tablet_.session().endUndoOffer();
    tablet_.session().setReportDate(currentClock().today());
}

// --- the idle watch ------------------------------------------------------------------------

void WorkerTurn::useSettings()
{
    idleWatch_.setLimit(tablet_.settings().idleLogoutSeconds);
}

void WorkerTurn::noteActivity()
{
    idleWatch_.noteActivity();
}

void WorkerTurn::noteRegistered()
{
    // Written before the worker is told: a kill right after never brings the stored entry back.
    keepSoon_.stop();
    keepDraft();
    idleWatch_.setLimitUntilActivity(tablet_.settings().logoutAfterRegisterSeconds);
}

// --- the draft -----------------------------------------------------------------------------

void WorkerTurn::setDraftSource(std::function<EntryDraft()> source)
{
    draftSource_ = std::move(source);
}

void WorkerTurn::noteEntryChanged()
{
    if (!keeping_)
        return;
    if (tablet_.session().loggedIn()) {
        keepSoon_.start();
    } else {
        keepSoon_.stop();  // a logout: the next worker finds nothing of the last one, at once
        removeDraft(entryDraftPath(tablet_.dataFolder()));
    }
}

void WorkerTurn::keepDraft()
{
    if (!keeping_)
        return;  // before the start's restore, or after a normal close
    const QString path = entryDraftPath(tablet_.dataFolder());
    if (!tablet_.session().loggedIn() || !draftSource_) {
        removeDraft(path);
        return;
    }
    EntryDraft draft = draftSource_();
    draft.savedAt = currentClock().now();
    // A draft that cannot be written is no reason to stop a worker: the entry itself goes on.
    writeDraft(path, draft);
}

std::optional<RestoredDraft> WorkerTurn::restoreDraft()
{
    if (keeping_)
        return std::nullopt;  // once, at the start
    const QString path = entryDraftPath(tablet_.dataFolder());
    const std::optional<EntryDraft> draft = readDraft(path);
    // From here on every change is kept; the restore's own changes are not (its login would
    // otherwise remove the draft before it is read back into the fields).
    const auto keepFromNow = qScopeGuard([this] { keeping_ = true; });
    if (!draft)
        return std::nullopt;
    // Only what a worker could still have been busy with: within the idle time (any age when
    // there is none), and only for a login that asks nothing.
    const qint64 age = draft->savedAt.secsTo(currentClock().now());
    const int limit = tablet_.settings().idleLogoutSeconds;
    const bool recent = age >= 0 && (limit == 0 || age <= limit);
    if (!recent || logIn(draft->workerId) != LoginAnswer::LoggedIn) {
        removeDraft(path);
        return std::nullopt;
    }
    RestoredDraft restored{*draft};
    const QDate today = currentClock().today();
    restored.dateDropped = !isReportableDate(draft->reportDate, today);
    if (restored.dateDropped)
        restored.draft.reportDate = today;
    // A correction's fields would be stored as a second row beside the one corrected.
    restored.correctionDropped = !draft->correcting.isEmpty();
    tablet_.session().setReportDate(restored.draft.reportDate);
    tablet_.session().reloadDay();
    keepSoon_.start();  // kept again as now: the idle time counts from this start
    return restored;
}

void WorkerTurn::discardDraft()
{
    keeping_ = false;
    keepSoon_.stop();
    removeDraft(entryDraftPath(tablet_.dataFolder()));
}

}  // namespace daylo
