// Repeating earlier work in one tap, and undoing a deletion.

#include "mainwindow.h"

#include "clock.h"
#include "messages.h"
#include "reportpage.h"
#include "textfields.h"

#include <QTimer>

#include <optional>

namespace daylo {

namespace {
const char16_t* const kNoEarlierReports = u"以前の日報がありません。";

// "仕事番号 ／ 作業種別 ／ 作業内容", one line of the recent work panel.
QString choiceCaption(const WorkChoice& c)
{
    return QStringList{c.job, c.workKind, c.workContent}.join(QStringLiteral(" ／ "));
}
}  // namespace

void MainWindow::applyWorkChoice(const WorkChoice& choice)
{
    ReportPage* page = reportPage;
    page->jobEdit->setText(choice.job);
    const std::optional<JobDetails> job = jobDetailsOf(data_, choice.job);
    page->jobCustomer->setText(job ? job->customer : QString());
    page->jobName->setText(job ? job->title : QString());
    jobCustomerId = job ? job->customerId : QString();
    page->kindEdit->setText(choice.workKind);
    page->contentEdit->setText(choice.workContent);
}

void MainWindow::repeatLastWork()
{
    if (userId().isEmpty())
        return;
    const std::optional<WorkChoice> last = lastWorkOf(data_, userId());
    if (!last) {
        infoMessage(this, QStringLiteral("確認"), QString::fromUtf16(kNoEarlierReports));
        return;
    }
    applyWorkChoice(*last);
    if (settings.Admin_Opt5)
        return;
    // The next entry usually starts where the day's work ended so far.
    const std::optional<int> end = latestEndOn(data_, userId(), reportDateText());
    if (const auto start = end ? startChoiceAtOrAfter(*end) : std::nullopt) {
        reportPage->startHour->selectText(start->first);
        reportPage->startMinute->selectText(start->second);
    }
}

void MainWindow::showRecentWork()
{
    if (userId().isEmpty())
        return;
    recentChoices_ = recentWorkOf(data_, userId());
    if (recentChoices_.isEmpty()) {
        infoMessage(this, QStringLiteral("確認"), QString::fromUtf16(kNoEarlierReports));
        return;
    }
    QStringList captions;
    for (const WorkChoice& c : recentChoices_)
        captions << choiceCaption(c);
    reportPage->recentPanel->showChoices(captions);
}

void MainWindow::undoDelete()
{
    if (!undoOffer_)
        return;
    if (currentClock().now() > undoOffer_->until) {
        endUndoOffer();  // the offer had run out
        return;
    }
    // A failed store (a busy office program) throws before anything is committed: the offer
    // stays for another press. After a store the offer is gone, so a row is never stored twice.
    restoreReportRow(data_, undoOffer_->row);
    endUndoOffer();
    loadDayList();
}

void MainWindow::endUndoOffer()
{
    undoOffer_.reset();
    reportPage->undoBar->hide();
}

void MainWindow::deleteSelectedEntry()
{
    if (!requireLogin())
        return;
    TextGrid* grid = reportPage->dayList;
    const int r = grid->currentRow();
    if (taskMessage(this, QString::fromUtf16(kApplicationTitle), QStringLiteral("確認"),
                    QStringLiteral("削除していいですか？\r\n") + grid->cell(3, r), mbOK + mbCancel,
                    miQuestion) != mrOK) {
        return;
    }
    // An empty line stands for no row: nothing to delete, the list is read again.
    if (r < 1 || r > dayRows_.size()) {
        loadDayList();
        return;
    }
    std::optional<StoredRow> taken = takeReportRow(data_, dayRows_[r - 1]);
    if (!taken) {
        infoMessage(this, QStringLiteral("確認"),
                    QStringLiteral("この日報は他の端末で変更されています。一覧を更新します。"));
        loadDayList();
        return;
    }
    const int serial = ++undoSerial_;
    undoOffer_ = UndoOffer{std::move(*taken), currentClock().now().addSecs(kUndoSeconds), serial};
    reportPage->undoBar->show();
    reportPage->undoBar->raise();
    QTimer::singleShot(kUndoSeconds * 1000, this, [this, serial] {
        if (undoOffer_ && undoOffer_->serial == serial)
            endUndoOffer();
    });
    loadDayList();
}

}  // namespace daylo
