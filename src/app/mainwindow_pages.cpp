// The pages the window makes and the road between them: steps, pickers, the login and the
// settings page.

#include "app/mainwindow.h"

#include "app/settingspage.h"
#include "app/stepbar.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/textfields.h"
#include "entrypages/keypadpage.h"
#include "entrypages/ratepage.h"
#include "entrypages/startendpage.h"
#include "entrypages/reportpage.h"
#include "pages/pickerpages.h"
#include "store/indexes.h"

#include <QCoreApplication>
#include <QStackedWidget>

namespace daylo {

void MainWindow::showStep(Step step)
{
    currentStep_ = step;
    stepBar_->mark(step);
    switch (step) {
    case Step::Date:
        pages_->setCurrentWidget(calendarPage_);
        calendarPage_->grid()->setFocus();
        break;
    case Step::Duration:
        // A duration on the keypad; a start and an end on keys of their own.
        if (session_.durationEntry()) {
            pages_->setCurrentWidget(keypadPage_);
        } else {
            const auto [start, end] = reportPage_->startEnd();
            startEndPage_->showTimes(start, end);
            pages_->setCurrentWidget(startEndPage_);
        }
        break;
    case Step::Job:
        ensureJobList();
        pages_->setCurrentWidget(jobPage_);
        break;
    case Step::WorkKind:
        pages_->setCurrentWidget(kindPage_);
        loadWorkKinds();
        break;
    case Step::WorkContent:
        pages_->setCurrentWidget(contentPage_);
        loadWorkContents();
        break;
    case Step::Report:
        pages_->setCurrentWidget(reportPage_);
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
    const InputStyle style = local_.wizardInput() ? InputStyle::Wizard : InputStyle::Buttons;
    showStep(stepAfter(step, style, session_.durationEntry()));
}

void MainWindow::showUserPage()
{
    pages_->setCurrentWidget(userPage_);
}

void MainWindow::showSettings()
{
    pages_->setCurrentWidget(settingsPage_);
    // The indexes are the shared file's: out of reach, they are not shown.
    if (startUpCompleted_ && !source_.isLocal())
        settingsPage_->showIndexState();
}

bool MainWindow::logInUser(const QString& id)
{
    if (!users_)
        return false;
    for (int r = 0; r < users_->size(); ++r) {
        if (users_->value(r, 0) == id) {
            const SystemSettings& office = session_.officeSettings();
            logIn({id, office.departmentName(toIntDef(users_->value(r, 5), 0)), users_->value(r, 1), QString(),
                   users_->value(r, 4)});
            return true;
        }
    }
    return false;
}

void MainWindow::logIn(const UserChoice& user)
{
    const bool administrator = user.id == kAdministratorId;
    if (administrator && session_.officeSettings().askAdminPassword) {
        QString entered;
        if (!currentDialogs().askText(this, applicationTitle(),
                                      tr("パスワードを入力してください"), true, entered)) {
            return;
        }
        if (entered != user.password) {
            infoMessage(this, confirmHeading(), tr("パスワードが正しくありません"));
            return;
        }
    }
    session_.logIn({user.id, user.department, user.name, userRateOf(user.rate)});
    switchLanguage(languageInForce());
    if (local_.listSource != lsRegistered)
        loadWorkKinds();
    pages_->setCurrentWidget(reportPage_);
    if (administrator)
        offerIndexes();
}

void MainWindow::offerIndexes()
{
    // A large file without the indexes is slow at every touch: offer them, once per run.
    if (indexesSuggested_ || source_.isLocal())
        return;
    indexesSuggested_ = true;
    const IndexState state = indexState(data_);
    if (state.reportRows > kSuggestIndexRows && !state.complete() &&
        taskMessage(this, applicationTitle(), confirmHeading(),
                    tr("データが多いため、索引を作成すると操作が速くなります。作成しますか？"),
                    mbYes + mbNo, miQuestion) == mrYes) {
        settingsPage_->createIndexes();
    }
}

void MainWindow::loadUserList()
{
    users_ = std::make_shared<const QueryResult>(source_.users());
    if (userPage_.isMade())
        userPage_->setUsers(users_, session_.officeSettings());
}

void MainWindow::ensureJobList()
{
    if (jobListLoaded_ || !startUpCompleted_)
        return;
    // Marked only after both queries: a lock held by the office now means another try at
    // the next visit of the job page, not an empty list for the whole run.
    JobListing listing = source_.jobList(session_.officeSettings().jobsInProgressOnly);
    customers_ = std::move(listing.customers);
    jobPage_->setJobs(std::make_shared<const JobList>(std::move(listing.jobs)));
    jobListLoaded_ = true;
}

void MainWindow::loadWorkKinds()
{
    const int source = local_.listSource;
    if (source == lsRegistered || source < 0)
        return;
    kindPage_->setChoices(source_.workKinds(source, session_.worker().id, reportPage_->customerId()));
}

void MainWindow::loadWorkContents()
{
    const int source = local_.listSource;
    if (source == lsRegistered || source < 0)
        return;
    contentPage_->setChoices(
        source_.workContents(source, session_.worker().id, reportPage_->customerId(), reportPage_->workKind()));
}

CalendarPage* MainWindow::makeCalendarPage()
{
    auto* page = new CalendarPage(pages_);
    addPage(page, QStringLiteral("日付"));
    connect(page, &CalendarPage::dateClicked, this, [this](const QDate& d) { session_.setReportDate(d); });
    connect(page, &CalendarPage::dayChosen, this, [this] {
        guarded([this] {
            session_.reloadDay();
            advanceFrom(Step::Date);
        });
    });
    if (session_.reportDate().isValid())
        page->showMonth(session_.reportDate(), session_.holidays());
    return page;
}

KeypadPage* MainWindow::makeKeypadPage()
{
    auto* pad = new KeypadPage(pages_);
    addPage(pad, QStringLiteral("作業時間"));
    connect(pad, &KeypadPage::durationKeyed, reportPage_, &ReportPage::setDuration);
    connect(pad, &KeypadPage::durationConfirmed, this, [this](int h, int m) {
        reportPage_->setDuration(h, m);
        showStep(Step::Report);
    });
    connect(reportPage_, &ReportPage::entryFieldsReset, pad, &KeypadPage::reset);
    return pad;
}

StartEndPage* MainWindow::makeStartEndPage()
{
    auto* page = new StartEndPage(pages_);
    addPage(page, QStringLiteral("作業時間"));
    connect(page, &StartEndPage::timesKeyed, reportPage_, [this](KeyedTime start, KeyedTime end) {
        reportPage_->setStartEnd(start.hour, start.minute, end.hour, end.minute);
    });
    connect(page, &StartEndPage::timesConfirmed, this, [this] { showStep(Step::Report); });
    connect(reportPage_, &ReportPage::entryFieldsReset, page, &StartEndPage::reset);
    return page;
}

// A list page's cancel button returns to the report, whichever list it is.
void MainWindow::addListPage(ListPage* page, const QString& title)
{
    addPage(page, title);
    connect(page, &ListPage::cancelled, this, [this] { showStep(Step::Report); });
}

JobPage* MainWindow::makeJobPage()
{
    auto* page = new JobPage(pages_);
    addListPage(page, QStringLiteral("仕事番号"));
    connect(page, &JobPage::jobPicked, this, [this](const JobLine& job) {
        reportPage_->setJob(job);
        guarded([this] { advanceFrom(Step::Job); });
    });
    if (startUpCompleted_)
        setUpJobPage(page);
    return page;
}

ChoicePage* MainWindow::makeKindPage()
{
    auto* page = new ChoicePage(QStringLiteral("kindPage"), QStringLiteral("StringGrid3"),
                                QStringLiteral("kindCancelButton"), pages_);
    addListPage(page, QStringLiteral("仕事種別"));
    connect(page, &ChoicePage::picked, this, [this](const QString& kind) {
        guarded([this, kind] {
            reportPage_->setWorkKind(kind);
            // The wizard's next step loads the contents for the new kind; the button style
            // must load them here, or the list would still show the previous kind's.
            if (!local_.wizardInput())
                loadWorkContents();
            advanceFrom(Step::WorkKind);
        });
    });
    if (startUpCompleted_)
        setUpKindPage(page);
    return page;
}

ChoicePage* MainWindow::makeContentPage()
{
    auto* page = new ChoicePage(QStringLiteral("contentPage"), QStringLiteral("StringGrid4"),
                                QStringLiteral("contentCancelButton"), pages_);
    addListPage(page, QStringLiteral("作業内容"));
    page->grid()->setHeaderTexts({QString(), session_.officeSettings().contentCaption});
    connect(page, &ChoicePage::picked, this, [this](const QString& content) {
        reportPage_->setWorkContent(content);
        guarded([this] { advanceFrom(Step::WorkContent); });
    });
    if (startUpCompleted_)
        setUpContentPage(page);
    return page;
}

RatePage* MainWindow::makeRatePage()
{
    auto* page = new RatePage(pages_);
    addPage(page, QStringLiteral("ratePage"));
    const auto show = [this, page] { page->showRate(session_.work().rate); };
    connect(&session_, &EntrySession::rateChanged, page, show);
    show();
    return page;
}

UserPage* MainWindow::makeUserPage()
{
    auto* page = new UserPage(pages_);
    addPage(page, QStringLiteral("利用者選択"));
    connect(page, &UserPage::userChosen, this, [this](const UserChoice& u) { guarded([this, u] { logIn(u); }); });
    if (users_)
        page->setUsers(users_, session_.officeSettings());
    if (startUpCompleted_)
        setUpUserPage(page);
    return page;
}

void MainWindow::makeAllPages()
{
    calendarPage_.get();
    keypadPage_.get();
    startEndPage_.get();
    jobPage_.get();
    kindPage_.get();
    contentPage_.get();
    ratePage_.get();
    userPage_.get();
    hoursPage_.get();
}

}  // namespace daylo
