// The pages the window makes and the road between them: steps, pickers, the login, the
// settings page and the worker's week.

#include "app/mainwindow.h"

#include "app/settingspage.h"
#include "app/stepbar.h"
#include "app/windowpages.h"
#include "core/clock.h"
#include "core/messages.h"
#include "entrypages/hourspage.h"
#include "entrypages/keypadpage.h"
#include "entrypages/ratepage.h"
#include "entrypages/reportpage.h"
#include "entrypages/startendpage.h"
#include "pages/pickerpages.h"

#include <QStackedWidget>

namespace daylo {

void MainWindow::showStep(Step step)
{
    currentStep_ = step;
    stepBar_->mark(step);
    switch (step) {
    case Step::Date:
        stack_->setCurrentWidget(pages_->calendar());
        pages_->calendar()->grid()->setFocus();
        break;
    case Step::Duration:
        // A duration on the keypad; a start and an end on keys of their own.
        if (session_.durationEntry()) {
            stack_->setCurrentWidget(pages_->keypad());
        } else {
            const auto [start, end] = reportPage_->startEnd();
            pages_->startEnd()->showTimes(start, end);
            stack_->setCurrentWidget(pages_->startEnd());
        }
        break;
    case Step::Job:
        tablet_.ensureJobs();
        stack_->setCurrentWidget(pages_->jobs());
        break;
    case Step::WorkKind:
        stack_->setCurrentWidget(pages_->kinds());
        loadWorkKinds();
        break;
    case Step::WorkContent:
        stack_->setCurrentWidget(pages_->contents());
        loadWorkContents();
        break;
    case Step::Report:
        stack_->setCurrentWidget(reportPage_);
        break;
    }
}

void MainWindow::stepClicked(Step step)
{
    if (!session_.loggedIn()) {
        infoMessage(this, confirmHeading(), tr("ログインしてください。"));
        showUserPage();
        return;
    }
    session_.reloadDay();
    showStep(step);
}

void MainWindow::advanceFrom(Step step)
{
    const InputStyle style = tablet_.settings().wizardInput() ? InputStyle::Wizard : InputStyle::Buttons;
    showStep(stepAfter(step, style, session_.durationEntry()));
}

void MainWindow::showUserPage()
{
    stack_->setCurrentWidget(pages_->users());
}

void MainWindow::showSettings()
{
    stack_->setCurrentWidget(settingsPage_);
    // The indexes are the shared file's: out of reach, they are not shown.
    if (tablet_.sharedFileServes())
        settingsPage_->showIndexState();
}

void MainWindow::showHours()
{
    if (!session_.loggedIn())
        return;
    // Both periods in one read: the tabs then switch without asking the file again.
    pages_->hours()->showHours(tablet_.hoursAround(session_.worker().id, session_.reportDate(),
                                                   session_.durationEntry(), session_.holidays()),
                               currentClock().today());
    stack_->setCurrentWidget(pages_->hours());
}

void MainWindow::offerIndexes()
{
    // A large file without the indexes is slow at every touch: offer them, once per run.
    if (indexesOffered_ || !tablet_.sharedFileServes())
        return;
    indexesOffered_ = true;
    const IndexState state = tablet_.indexState();
    if (state.reportRows > kSuggestIndexRows && !state.complete() &&
        taskMessage(this, applicationTitle(), confirmHeading(),
                    tr("データが多いため、索引を作成すると操作が速くなります。作成しますか？"), mbYes + mbNo,
                    miQuestion) == mrYes) {
        settingsPage_->createIndexes();
    }
}

void MainWindow::loadWorkKinds()
{
    if (const auto kinds = tablet_.workKinds(reportPage_->customerId()))
        pages_->kinds()->setChoices(*kinds);
}

void MainWindow::loadWorkContents()
{
    if (const auto contents = tablet_.workContents(reportPage_->customerId(), reportPage_->workKind()))
        pages_->contents()->setChoices(*contents);
}

void MainWindow::wirePages()
{
    connect(pages_, &WindowPages::dateClicked, this, [this](const QDate& d) { session_.setReportDate(d); });
    connect(pages_, &WindowPages::dayChosen, this, [this] {
        guarded([this] {
            session_.reloadDay();
            advanceFrom(Step::Date);
        });
    });
    connect(pages_, &WindowPages::durationConfirmed, this, [this] { showStep(Step::Report); });
    connect(pages_, &WindowPages::timesConfirmed, this, [this] { showStep(Step::Report); });
    connect(pages_, &WindowPages::listCancelled, this, [this] { showStep(Step::Report); });
    connect(pages_, &WindowPages::jobPicked, this, [this](const JobLine& job) {
        reportPage_->setJob(job);
        guarded([this] { advanceFrom(Step::Job); });
    });
    connect(pages_, &WindowPages::kindPicked, this, [this](const QString& kind) {
        guarded([this, kind] {
            reportPage_->setWorkKind(kind);
            // The wizard's next step loads the contents for the new kind; the button style
            // must load them here, or the list would still show the previous kind's.
            if (!tablet_.settings().wizardInput())
                loadWorkContents();
            advanceFrom(Step::WorkKind);
        });
    });
    connect(pages_, &WindowPages::contentPicked, this, [this](const QString& content) {
        reportPage_->setWorkContent(content);
        guarded([this] { advanceFrom(Step::WorkContent); });
    });
    connect(pages_, &WindowPages::userChosen, this, [this](const User& u) { guarded([this, u] { logIn(u); }); });
    connect(pages_, &WindowPages::hoursDayChosen, this, [this](const QDate& date) {
        guarded([this, date] {
            session_.setReportDate(date);
            session_.reloadDay();
            showStep(Step::Report);
        });
    });
    connect(pages_, &WindowPages::hoursClosed, this, [this] { showStep(Step::Report); });
}

}  // namespace daylo
