/*
 * Builds the window's secondary pages on demand and relays what the worker does on them as its own
 * signals. Each LazyPage member holds a maker. The first request for a page runs it: the maker
 * creates the page on the shared stack, lets it take any room, and connects its signals. Once the
 * tablet has started, the maker also applies the office's captions, headers and saved column
 * widths. setUp applies the same to pages already made when a start-up comes later, and saveWidths
 * writes the list widths back to the tablet's data folder; where to go next is left to whoever
 * receives the signals.
 */
#include "app/windowpages.h"

#include "entrypages/hourspage.h"
#include "entrypages/keypadpage.h"
#include "entrypages/ratepage.h"
#include "entrypages/reportpage.h"
#include "entrypages/startendpage.h"
#include "entry/officecaptions.h"
#include "pages/pickerpages.h"
#include "tablet/tablet.h"

#include <QStackedWidget>

namespace daylo {

namespace {
// The column-width file of each list.
const QString kDayListWidths = QStringLiteral("dialygrid");
const QString kUserWidths = QStringLiteral("userGrid");
const QString kJobWidths = QStringLiteral("projectGrid");
// The kind and content width files share their names with the grid names passed to the two
// ChoicePage constructors below.
const QString kKindWidths = QStringLiteral("StringGrid3");
const QString kContentWidths = QStringLiteral("StringGrid4");
}  // namespace

// Only the makers are stored here; no page exists until something asks for it, so the start-up
// builds none of them.
WindowPages::WindowPages(QStackedWidget* stack, Tablet& tablet, ReportPage* report)
    : QObject(stack),
      stack_(stack),
      tablet_(tablet),
      report_(report),
      calendar_([this] { return makeCalendar(); }),
      keypad_([this] { return makeKeypad(); }),
      startEnd_([this] { return makeStartEnd(); }),
      jobs_([this] { return makeJobs(); }),
      kinds_([this] { return makeKinds(); }),
      contents_([this] { return makeContents(); }),
      rate_([this] { return makeRate(); }),
      users_([this] { return makeUsers(); }),
      hours_([this] { return makeHours(); })
{
}

void WindowPages::add(QWidget* page, const QString& title)
{
    page->setWindowTitle(title);
    // Every page lays itself out for the room it gets: none may hold the window larger
    // than the screen.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    stack_->addWidget(page);
}

// A list page's cancel button returns to the report, whichever list it is.
void WindowPages::addList(ListPage* page, const QString& title)
{
    add(page, title);
    // Every list's cancel comes out as the one listCancelled, so the receiver cannot tell which
    // list was cancelled.
    connect(page, &ListPage::cancelled, this, &WindowPages::listCancelled);
}

bool WindowPages::started() const
{
    return tablet_.started();
}

// Asking for each page builds any not made yet, so after this call every accessor has a page
// behind it.
void WindowPages::makeAll()
{
    calendar_.get();
    keypad_.get();
    startEnd_.get();
    jobs_.get();
    kinds_.get();
    contents_.get();
    rate_.get();
    users_.get();
    hours_.get();
}

// The day list belongs to the report page, which exists from the start, so its widths load
// unconditionally. The four lists are set up here only if already made; one made later sets itself
// up in its maker, because started() then holds. The calendar, keypad, start/end, rate and hours
// pages take nothing from the start-up.
void WindowPages::setUp()
{
    loadColumnWidths(*report_->dayList(), tablet_.dataFolder(), kDayListWidths);
    if (jobs_.isMade())
        setUpJobs(jobs_);
    if (kinds_.isMade())
        setUpKinds(kinds_);
    if (contents_.isMade())
        setUpContents(contents_);
    if (users_.isMade())
        setUpUsers(users_);
}

void WindowPages::showUsers()
{
    // Without a users list from the tablet, the page keeps whatever it showed before.
    if (users_.isMade() && tablet_.users())
        users_->setUsers(tablet_.users(), tablet_.session().officeSettings());
}

void WindowPages::showJobs()
{
    if (jobs_.isMade() && tablet_.jobs())
        jobs_->setJobs(tablet_.jobs());
}

QStringList WindowPages::saveWidths(QString* reason)
{
    // Every grid is tried even after a failure. Each failure adds its file path, but reason is
    // overwritten, so with two failures the caller gets two paths and only the second message.
    // reason must point somewhere whenever a write can fail.
    QStringList failed;
    const std::pair<TextGrid*, QString> grids[] = {
        {jobs_->grid(), kJobWidths},         {kinds_->grid(), kKindWidths},
        {contents_->grid(), kContentWidths}, {report_->dayList(), kDayListWidths},
        {users_->grid(), kUserWidths},
    };
    for (const auto& [grid, name] : grids) {
        QString why;
        if (!saveColumnWidths(*grid, tablet_.dataFolder(), name, &why)) {
            failed << columnWidthsPath(tablet_.dataFolder(), name);
            *reason = why;
        }
    }
    return failed;
}

// Pages made after the start-up take its titles, headers and widths when they are made.
void WindowPages::setUpJobs(JobPage* page)
{
    // The caption is copied into the lambda, so later header rebuilds use the start-up caption;
    // the window title is set once to the stored text, and the first column header stays empty.
    const QString stored = tablet_.session().officeSettings().jobCaption;  // the office's, as stored
    page->setWindowTitle(stored);
    whenLanguageChanges(page, [page, stored] {
        page->grid()->setHeaderTexts(
            {QString(), shownCaption(OfficeCaption::Job, stored), tr("得意先名称"), tr("仕事名称")});
    });
    showJobs();
    loadColumnWidths(*page->grid(), tablet_.dataFolder(), kJobWidths);
}

void WindowPages::setUpKinds(ChoicePage* page)
{
    const QString stored = tablet_.session().officeSettings().kindCaption;
    page->setRegisteredChoices(tablet_.registeredKinds());
    // The list source is read from the tablet's settings each time the page asks, so a later
    // settings change takes effect without a new setup.
    page->setListSourceOf([this] { return tablet_.settings().listSource; });
    page->setWindowTitle(stored);
    whenLanguageChanges(page, [page, stored] {
        page->grid()->setHeaderTexts({QString(), shownCaption(OfficeCaption::WorkKind, stored)});
    });
    loadColumnWidths(*page->grid(), tablet_.dataFolder(), kKindWidths);
}

void WindowPages::setUpContents(ChoicePage* page)
{
    const QString stored = tablet_.session().officeSettings().contentCaption;
    page->setRegisteredChoices(tablet_.registeredContents());
    page->setListSourceOf([this] { return tablet_.settings().listSource; });
    page->setWindowTitle(stored);
    whenLanguageChanges(page, [page, stored] {
        page->grid()->setHeaderTexts({QString(), listHeaderCaption(OfficeCaption::WorkContent, stored)});
    });
    loadColumnWidths(*page->grid(), tablet_.dataFolder(), kContentWidths);
}

void WindowPages::setUpUsers(UserPage* page)
{
    showUsers();
    loadColumnWidths(*page->grid(), tablet_.dataFolder(), kUserWidths);
}

CalendarPage* WindowPages::makeCalendar()
{
    auto* page = new CalendarPage(stack_);
    add(page, QStringLiteral("日付"));
    connect(page, &CalendarPage::dateClicked, this, &WindowPages::dateClicked);
    connect(page, &CalendarPage::dayChosen, this, &WindowPages::dayChosen);
    const EntrySession& session = tablet_.session();
    // An invalid report date leaves the calendar on its own month; otherwise the holidays come
    // with the month shown.
    if (session.reportDate().isValid())
        page->showMonth(session.reportDate(), session.holidays());
    return page;
}

KeypadPage* WindowPages::makeKeypad()
{
    auto* pad = new KeypadPage(stack_);
    add(pad, QStringLiteral("作業時間"));
    connect(pad, &KeypadPage::durationKeyed, report_, &ReportPage::setDuration);
    // Keyed durations update the report as they are typed. On confirmation the report gets the
    // final value first, so it already holds it when durationConfirmed reaches the window.
    connect(pad, &KeypadPage::durationConfirmed, this, [this](int h, int m) {
        report_->setDuration(h, m);
        emit durationConfirmed();
    });
    // Clearing the report's entry fields clears the keypad too, so the next entry does not start
    // from an old duration.
    connect(report_, &ReportPage::entryFieldsReset, pad, &KeypadPage::reset);
    return pad;
}

StartEndPage* WindowPages::makeStartEnd()
{
    auto* page = new StartEndPage(stack_);
    add(page, QStringLiteral("作業時間"));
    connect(page, &StartEndPage::timesKeyed, report_, [this](KeyedTime start, KeyedTime end) {
        report_->setStartEnd(start.hour, start.minute, end.hour, end.minute);
    });
    connect(page, &StartEndPage::timesConfirmed, this, &WindowPages::timesConfirmed);
    connect(report_, &ReportPage::entryFieldsReset, page, &StartEndPage::reset);
    return page;
}

JobPage* WindowPages::makeJobs()
{
    auto* page = new JobPage(stack_);
    addList(page, QStringLiteral("仕事番号"));
    connect(page, &JobPage::jobPicked, this, &WindowPages::jobPicked);
    // Before the tablet has started, this page's setup waits for setUp after the start-up.
    if (started())
        setUpJobs(page);
    return page;
}

ChoicePage* WindowPages::makeKinds()
{
    auto* page = new ChoicePage(QStringLiteral("kindPage"), QStringLiteral("StringGrid3"),
                                QStringLiteral("kindCancelButton"), stack_);
    addList(page, QStringLiteral("仕事種別"));
    connect(page, &ChoicePage::picked, this, &WindowPages::kindPicked);
    if (started())
        setUpKinds(page);
    return page;
}

ChoicePage* WindowPages::makeContents()
{
    auto* page = new ChoicePage(QStringLiteral("contentPage"), QStringLiteral("StringGrid4"),
                                QStringLiteral("contentCancelButton"), stack_);
    addList(page, QStringLiteral("作業内容"));
    connect(page, &ChoicePage::picked, this, &WindowPages::contentPicked);
    if (started())
        setUpContents(page);
    return page;
}

RatePage* WindowPages::makeRate()
{
    auto* page = new RatePage(stack_);
    add(page, QStringLiteral("ratePage"));
    EntrySession& session = tablet_.session();
    // show captures the session by reference and reads the rate afresh each time. It runs once now
    // and again on every rateChanged, with the page as connection context, so the connection ends
    // when the page is destroyed.
    const auto show = [page, &session] { page->showRate(session.work().rate); };
    connect(&session, &EntrySession::rateChanged, page, show);
    show();
    return page;
}

UserPage* WindowPages::makeUsers()
{
    auto* page = new UserPage(stack_);
    add(page, QStringLiteral("利用者選択"));
    connect(page, &UserPage::userChosen, this, &WindowPages::userChosen);
    // The users list is filled as soon as the tablet has one, even before the start-up; setUpUsers
    // then adds the saved widths.
    if (tablet_.users())
        page->setUsers(tablet_.users(), tablet_.session().officeSettings());
    if (started())
        setUpUsers(page);
    return page;
}

HoursPage* WindowPages::makeHours()
{
    auto* page = new HoursPage(stack_);
    add(page, QStringLiteral("hoursPage"));
    connect(page, &HoursPage::dayChosen, this, &WindowPages::hoursDayChosen);
    connect(page, &HoursPage::closed, this, &WindowPages::hoursClosed);
    return page;
}

}  // namespace daylo
