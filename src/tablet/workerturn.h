#pragma once
// A worker's turn at the shared tablet, without widgets: who may log in and how, what ends a
// turn, the idle watch and its limits, and the entry kept against a crash (what is kept, what
// may come back, and when it is removed). The window shows what the turn says and asks what
// it asks (the administrator's password), nothing more.

#include "core/idlewatch.h"
#include "entry/entrydraft.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace daylo {

class Tablet;
struct User;

// Who holds the turn. Each role has its own way of logging in (credentialOf).
enum class TurnRole { Nobody, Worker, Administrator };

enum class LoginAnswer {
    LoggedIn,
    NeedsPassword,  // the administrator's password is asked: log in again with it
    WrongPassword,
    PasswordWait,   // too many wrong passwords in a row: no try until passwordWaitSeconds()
    NoSuchUser,
};

// The ways a turn ends.
enum class TurnEnd { Logout, Idle, WrongWorker, AfterRegistering };
enum class EndAnswer {
    Done,            // ended now: ending(), then ended() once the window's questions are closed
    Deferred,        // indexes are being built: it ends after them (asked again each second)
    NobodyLoggedIn,  // nothing to end
};

// What a restored draft brought back.
struct RestoredDraft {
    EntryDraft draft;
    bool correctionDropped = false;  // it was a correction: its fields are not brought back
    bool dateDropped = false;        // its date could not be a report's: today instead
};

class WorkerTurn : public QObject {
    Q_OBJECT

public:
    explicit WorkerTurn(Tablet& tablet, QObject* parent = nullptr);
    ~WorkerTurn() override;

    // The login of user `id`, with the password the window asked for when the turn said
    // NeedsPassword. Another worker starts with an empty entry (entryClearing); a newcomer
    // with no language of their own keeps the one in force, and it is kept for them.
    LoginAnswer logIn(const QString& id, const std::optional<QString>& password = std::nullopt);
    TurnRole role() const;
    // The language chosen on the language panel: the logged-in worker's from now on (kept,
    // whole or not at all: throws), or with nobody logged in the one the next login keeps
    // for a newcomer.
    void chooseLanguage(const QString& code);

    // The administrator's password, the one comparison of the program (the login and the
    // kiosk's close). After kMaxWrongPasswords wrong tries in a row each further try waits,
    // longer each time, by the program's clock; a right one counts from nothing again.
    bool administratorFound() const;
    bool administratorHasPassword() const;
    LoginAnswer checkAdministratorPassword(const QString& entered);
    int passwordWaitSeconds() const;
    static constexpr int kMaxWrongPasswords = 5;
    static constexpr int kFirstWaitSeconds = 30;

    // Ends the turn (nothing is stored or deleted for a worker who walked away).
    EndAnswer end(TurnEnd why);
    // The window's errors handler for what the end and the restore do after their answer.
    void setGuard(std::function<void(const std::function<void()>&)> guard);

    // The idle watch: its limit is the tablet's, and soon after a registration (or a
    // correction) the shorter one until the next touch.
    IdleWatch& idleWatch() { return idleWatch_; }
    void useSettings();
    void noteActivity();
    void noteRegistered();

    // The draft: `source` gives the entry as the window shows it.
    void setDraftSource(std::function<EntryDraft()> source);
    // The entry changed: kept within a quarter second (a logout removes it at once).
    void noteEntryChanged();
    // Once after the start: a draft a worker could still have been busy with, its worker
    // logged in; anything else is removed. From then on every change is kept.
    std::optional<RestoredDraft> restoreDraft();
    // A normal close: nothing to restore.
    void discardDraft();

signals:
    // The entry is emptied for the next worker (the window clears its fields).
    void entryClearing();
    // The turn ends: questions are answered "no", panels closed (before ended()).
    void ending(daylo::TurnEnd why);
    void ended(daylo::TurnEnd why);
    // The language the window speaks from now on.
    void languageChosen(const QString& code);
    // Somebody logged in (the window shows their entry).
    void loggedIn(daylo::TurnRole role);

private:
    enum class Credential { None, AdministratorPassword };
    Credential credentialOf(const User& user) const;
    void finishEnd(TurnEnd why);
    void retryEnd();
    void startClean();
    void keepDraft();
    void run(const std::function<void()>& work);

    Tablet& tablet_;
    IdleWatch idleWatch_{this};
    TurnRole role_ = TurnRole::Nobody;
    int wrongPasswords_ = 0;
    QDateTime passwordWaitUntil_;
    QString pickedLanguage_;  // chosen with nobody logged in, for the next login
    std::optional<TurnEnd> pendingEnd_;
    QTimer endRetry_;
    std::function<void(const std::function<void()>&)> guard_;
    std::function<EntryDraft()> draftSource_;
    QTimer keepSoon_;  // the changes of a moment written once
    bool keeping_ = false;
};

}  // namespace daylo

Q_DECLARE_METATYPE(daylo::TurnEnd)
