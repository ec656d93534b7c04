// The tablet's pick lists, what the pages read through it, the login and the shared file's
// indexes.

#include "tablet/tablet.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace daylo {

const User* Tablet::findUser(const QString& id) const
{
    if (!users_)
        return nullptr;
    for (const User& u : *users_) {
        if (u.id == id)
            return &u;
    }
    return nullptr;
}

void Tablet::reloadUsers()
{
    users_ = std::make_shared<const QList<User>>(usersOf(source_->users()));
    emit usersChanged();
}

void Tablet::ensureJobs()
{
    if (jobs_ || !started())
        return;
    // Kept only after both queries: a lock held by the office now means another try at the
    // next visit of the job page, not an empty list for the whole run.
    JobListing listing = source_->jobList(session_.officeSettings().jobsInProgressOnly);
    jobs_ = std::make_shared<const JobList>(std::move(listing.jobs));
    emit jobsChanged();
}

std::optional<QStringList> Tablet::workKinds(const QString& orderId)
{
    const int list = settings_.listSource;
    if (list == lsRegistered || list < 0)
        return std::nullopt;
    return source_->workKinds(list, session_.worker().id, orderId);
}

std::optional<QStringList> Tablet::workContents(const QString& orderId, const QString& kind)
{
    const int list = settings_.listSource;
    if (list == lsRegistered || list < 0)
        return std::nullopt;
    return source_->workContents(list, session_.worker().id, orderId, kind);
}

QStringList Tablet::phrases()
{
    return source_->phrases();
}

void Tablet::savePhrases(const QStringList& phrases)
{
    source_->savePhrases(phrases);
}

HoursOverview Tablet::hoursAround(const QString& user, const QDate& date, bool durationMode,
                                  const QStringList& holidays)
{
    return readHoursAround(*source_, user, date, durationMode, holidays);
}

void Tablet::logIn(const User& user)
{
    session_.logIn({user.id, session_.officeSettings().departmentName(user.department), user.name,
                    userRateOf(user.rate)});
}

IndexState Tablet::indexState()
{
    return line_->call([](Database& db, ShareCall&) { return daylo::indexState(db); });
}

void Tablet::createIndexes(const std::function<void(int done, int total)>& progress)
{
    // Told in this thread's turn, and only while the caller waits (its dialog is gone after).
    auto waiting = std::make_shared<bool>(true);
    auto report = [this, progress, waiting](int done, int total) {
        QMetaObject::invokeMethod(this, [progress, waiting, done, total] {
            if (*waiting && progress)
                progress(done, total);
        });
    };
    buildingIndexes_ = true;
    const auto finished = qScopeGuard([&] {
        // The steps the share's thread reported are told before the build counts as over,
        // however fast it went.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        *waiting = false;
        buildingIndexes_ = false;
    });
    line_->callPumping([report](Database& db, ShareCall&) { createProgramIndexes(db, report); });
}

void Tablet::dropIndexes()
{
    line_->call([](Database& db, ShareCall&) { dropProgramIndexes(db); });
}

}  // namespace daylo
