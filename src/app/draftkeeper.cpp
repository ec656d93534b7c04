#include "app/draftkeeper.h"

#include "core/clock.h"
#include "core/entrydraft.h"
#include "core/paths.h"
#include "entrypages/reportpage.h"
#include "tablet/tablet.h"

#include <QScopeGuard>

namespace daylo {

DraftKeeper::DraftKeeper(Tablet& tablet, ReportPage& page, QObject* parent)
    : QObject(parent), tablet_(tablet), page_(page)
{
    setObjectName(QStringLiteral("draftKeeper"));
    saveSoon_.setSingleShot(true);
    // A write syncs the disk (10 to 60 ms on a slow one): the keys typed within a quarter
    // second are kept together, so typing never waits on it.
    saveSoon_.setInterval(250);
    connect(&saveSoon_, &QTimer::timeout, this, &DraftKeeper::save);
    const auto changed = [this] {
        if (!keeping_)
            return;
        if (tablet_.session().loggedIn()) {
            saveSoon_.start();
        } else {
            saveSoon_.stop();  // a logout: the next worker finds nothing of the last one, at once
            removeDraft(entryDraftPath(tablet_.dataFolder()));
        }
    };
    connect(&page_, &ReportPage::fieldsEdited, this, changed);
    connect(&tablet_.session(), &EntrySession::workerChanged, this, changed);
    connect(&tablet_.session(), &EntrySession::reportDateChanged, this, changed);
}

bool DraftKeeper::restore(const std::function<bool(const QString& id)>& logIn)
{
    if (keeping_)
        return false;  // once, at the start
    const QString path = entryDraftPath(tablet_.dataFolder());
    const std::optional<EntryDraft> draft = readDraft(path);
    // From here on every change is kept; the restore's own changes are not (its login would
    // otherwise remove the draft before it is read back into the fields).
    const auto keepFromNow = qScopeGuard([this] { keeping_ = true; });
    if (!draft)
        return false;
    // Only what a worker could still have been busy with: within the idle time, and never the
    // administrator's when the login asks for a password.
    const qint64 age = draft->savedAt.secsTo(currentClock().now());
    const int limit = tablet_.settings().idleLogoutSeconds;
    const bool recent = age >= 0 && (limit == 0 || age <= limit);
    const bool guarded = draft->workerId == kAdministratorId && tablet_.session().officeSettings().askAdminPassword;
    if (!recent || guarded || !logIn(draft->workerId)) {
        removeDraft(path);
        return false;
    }
    tablet_.session().setReportDate(draft->reportDate);
    tablet_.session().reloadDay();
    page_.restoreDraft(*draft);
    page_.showNotice(tr("前回終了時の入力を復元しました"));
    saveSoon_.start();  // kept again as now: the idle time counts from this start
    return true;
}

void DraftKeeper::discard()
{
    keeping_ = false;
    saveSoon_.stop();
    removeDraft(entryDraftPath(tablet_.dataFolder()));
}

void DraftKeeper::save()
{
    const QString path = entryDraftPath(tablet_.dataFolder());
    if (!tablet_.session().loggedIn()) {
        removeDraft(path);
        return;
    }
    EntryDraft draft = page_.draft();
    draft.savedAt = currentClock().now();
    // A draft that cannot be written is no reason to stop a worker: the entry itself goes on.
    writeDraft(path, draft);
}

}  // namespace daylo
