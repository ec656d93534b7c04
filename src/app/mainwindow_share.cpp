// The tablet's own store under the window: the cache and outbox that keep the entry going
// while the shared file is out of reach, and the way back to the file when it returns.

#include "app/mainwindow.h"

#include "core/clock.h"
#include "core/messages.h"
#include "core/paths.h"
#include "entry/outboxcourier.h"
#include "entrypages/reportpage.h"

#include <QFile>
#include <QDateTime>

#include <sqlite3.h>

namespace daylo {

void MainWindow::openTabletStore(const QString& databasePath)
{
    const QString file = LocalStore::pathIn(defaultDataFolder());
    try {
        tabletStore_.open(file);
    } catch (const DbError& e) {
        if (e.code() != SQLITE_NOTADB && e.code() != SQLITE_CORRUPT)
            return;  // a full or read-only disk: the shared file serves alone
        // A store that is no database any more is kept aside for the administrator (it may
        // hold unsent entries that a repair can save) and a new one takes its place.
        const QString aside =
            file + QStringLiteral(".damaged-") + currentClock().now().toString(QStringLiteral("yyyyMMddHHmmss"));
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (QFile::exists(file + QLatin1String(suffix)))
                QFile::rename(file + QLatin1String(suffix), aside + QLatin1String(suffix));
        }
        try {
            tabletStore_.open(file);
        } catch (const std::exception&) {
            return;
        }
    } catch (const std::exception&) {
        return;
    }
    try {
        tabletStore_.belongTo(databasePath);
    } catch (const std::exception&) {
        // The cache is refreshed after the first frame; until then it holds nothing of use.
    }
}

bool MainWindow::startOnCache(const QString& databasePath)
{
    if (!LocalStore::holdsCacheOf(LocalStore::pathIn(defaultDataFolder()), databasePath))
        return false;
    openTabletStore(databasePath);
    if (!tabletStore_.isOpen())
        return false;
    data_.openLater(databasePath);
    source_.serveLocally();
    return true;
}

void MainWindow::startCourier()
{
    if (!tabletStore_.isOpen()) {
        showShareState();
        return;
    }
    courier_ = std::make_unique<OutboxCourier>(defaultDataFolder(), local_.databasePath);
    // Emitted on the courier's thread: the window hears of it in its own turn.
    connect(courier_.get(), &OutboxCourier::tried, this, &MainWindow::courierTried);
    connect(&source_, &TabletSource::outboxTouched, courier_.get(), &OutboxCourier::trigger);
    // What a run before this one left unsent goes first: the tablet serves until it is sent.
    bool unsentLeft = false;
    try {
        unsentLeft = source_.unsentCount() > 0;
    } catch (const std::exception&) {
    }
    if (unsentLeft)
        source_.serveLocally();
    showShareState();
    courier_->start();
}

void MainWindow::courierTried(const SendOutcome& outcome)
{
    int unsent = 0;
    try {
        unsent = source_.unsentCount();
    } catch (const std::exception&) {
        unsent = -1;  // the store cannot be read: stay where we are
    }
    if (outcome.reachable && source_.isLocal() && unsent == 0)
        returnToShare();
    showShareState();
    if (!outcome.notices.isEmpty())
        infoMessage(this, confirmHeading(), outcome.notices.join(u'\n'));
    // Neither the share gone nor a busy office: something the administrator must look at
    // (the outbox stays, `daylo-db outbox list` shows it). Said once for each new reason.
    // Only a round that reached the file and found it free says whether the reason holds.
    if (outcome.reachable && !outcome.busy && outcome.error != lastSendError_) {
        lastSendError_ = outcome.error;
        if (!outcome.error.isEmpty()) {
            taskMessage(this, applicationTitle(), errorHeading(),
                        tr("この端末の日報を共有のデータベースへ送信できません。管理者に連絡してください。") +
                            u'\n' + outcome.error,
                        mbOK, miError);
        }
    }
}

void MainWindow::returnToShare()
{
    source_.serveShared();
    // The lists and the day as the file holds them now; a file gone again in between is
    // noticed by the reads themselves, which then serve from the tablet.
    try {
        source_.refreshCache();
        loadUserList();
        if (jobListLoaded_) {
            jobListLoaded_ = false;
            ensureJobList();
        }
        if (session_.loggedIn())
            session_.reloadDay();
    } catch (const std::exception&) {
        // A busy file: the worker's next touch reads again.
    }
}

void MainWindow::showShareState()
{
    int unsent = 0;
    try {
        if (tabletStore_.isOpen())
            unsent = source_.unsentCount();
    } catch (const std::exception&) {
    }
    const bool held = source_.isLocal() || unsent > 0;
    reportPage_->showShareState(held, unsent);
    if (courier_)
        courier_->setWanted(held);
}

}  // namespace daylo
