// The pages the window makes and the road between them: steps, pickers, the login, the
// settings page and the worker's week.

#include "app/mainwindow.h"

#include "app/settingspage.h"
#include "app/stepbar.h"
#include "core/clock.h"
#include "core/messages.h"
#include "entry/periodhours.h"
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
        tablet_.ensureJobs();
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
    const InputStyle style = tablet_.settings().wizardInput() ? InputStyle::Wizard : InputStyle::Buttons;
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
    if (tablet_.sharedFileServes())
        settingsPage_->showIndexState();
}

void MainWindow::showHours()
{
    if (!session_.loggedIn())
        return;
    // Both periods in one read: the tabs then switch without asking the file again.
    hoursPage_->showHours(readHoursAround(tablet_.source(), session_.worker().id, session_.reportDate(),
                                          session_.durationEntry(), session_.holidays()),
                          currentClock().today());
    pages_->setCurrentWidget(hoursPage_);
}

bool MainWindow::logInUser(const QString& id)
{
    const User* user = tablet_.findUser(id);
    if (!user)
        return false;
    logIn(*user);
    return true;
}

void MainWindow::logIn(const User& user)
{
    const bool administrator = user.id == kAdministratorId;
    if (administrator && session_.officeSettings().askAdminPassword) {
        QString entered;
        if (!currentDialogs().askText(this, applicationTitle(), tr("パスワードを入力してください"), true, entered))
            return;
        if (entered != user.password) {
            infoMessage(this, confirmHeading(), tr("パスワードが正しくありません"));
            return;
        }
    }
    // Another worker starts clean; the same worker again keeps what they had.
    if (user.id != session_.worker().id)
        clearEntryForNextWorker();
    tablet_.logIn(user);
    switchLanguage(tablet_.languageOf(user.id));
    loadWorkKinds();
    pages_->setCurrentWidget(reportPage_);
    if (administrator)
        offerIndexes();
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
        kindPage_->setChoices(*kinds);
}

void MainWindow::loadWorkContents()
{
    if (const auto contents = tablet_.workContents(reportPage_->customerId(), reportPage_->workKind()))
        contentPage_->setChoices(*contents);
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
    if (startUpCompleted())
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
            if (!tablet_.settings().wizardInput())
                loadWorkContents();
            advanceFrom(Step::WorkKind);
        });
    });
    if (startUpCompleted())
        setUpKindPage(page);
    return page;
}

ChoicePage* MainWindow::makeContentPage()
{
    auto* page = new ChoicePage(QStringLiteral("contentPage"), QStringLiteral("StringGrid4"),
                                QStringLiteral("contentCancelButton"), pages_);
    addListPage(page, QStringLiteral("作業内容"));
    connect(page, &ChoicePage::picked, this, [this](const QString& content) {
        reportPage_->setWorkContent(content);
        guarded([this] { advanceFrom(Step::WorkContent); });
    });
    if (startUpCompleted())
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
    connect(page, &UserPage::userChosen, this, [this](const User& u) { guarded([this, u] { logIn(u); }); });
    if (tablet_.users())
        page->setUsers(tablet_.users(), session_.officeSettings());
    if (startUpCompleted())
        setUpUserPage(page);
    return page;
}

HoursPage* MainWindow::makeHoursPage()
{
    auto* page = new HoursPage(pages_);
    addPage(page, QStringLiteral("hoursPage"));
    connect(page, &HoursPage::dayChosen, this, [this](const QDate& date) {
        guarded([this, date] {
            session_.setReportDate(date);
            session_.reloadDay();
            showStep(Step::Report);
        });
    });
    connect(page, &HoursPage::closed, this, [this] { showStep(Step::Report); });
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
