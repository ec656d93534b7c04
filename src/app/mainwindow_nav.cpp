// Navigation between the pages, the login, and the settings page's folder button.

#include "mainwindow.h"

#include "indexes.h"
#include "textfields.h"
#include "keypadpage.h"
#include "messages.h"
#include "paths.h"
#include "pickerpages.h"
#include "reportpage.h"
#include "settingspage.h"

#include <QStackedWidget>

namespace daylo {

// Each handler here runs inside guarded: the buttons through onClick, and the other signals
// through their own guarded calls. A double-click on the report page's day list deletes the
// selected entry. The picker pages and the user page connect their own signals in their make
// functions.
void MainWindow::connectHandlers()
{
    // Each lambda captures its own button, so stepClicked can read that button's "tag" property to
    // learn which step it stands for.
    for (GradientButton* b : stepButtons)
        onClick(b, [this, b] { stepClicked(b); });
    onClick(loginButton, [this] { showLogin(); });
    onClick(settingsButton, [this] { showSettings(); });
    onClick(closeButton, [this] { requestClose(); });
    onClick(footerCloseButton, [this] { requestClose(); });
    onClick(reportPage->registerButton, [this] { registerEntry(); });
    onClick(settingsPage->chooseDatabaseButton, [this] { chooseDatabaseFile(); });
    onClick(settingsPage->createIndexButton, [this] { createIndexes(); });
    onClick(settingsPage->dropIndexButton, [this] { dropIndexes(); });
    connect(reportPage->dayList, &TextGrid::rowDoubleClicked, this,
            [this] { guarded([this] { deleteSelectedEntry(); }); });
    onClick(reportPage->repeatButton, [this] { repeatLastWork(); });
    onClick(reportPage->recentButton, [this] { showRecentWork(); });
    onClick(reportPage->undoButton, [this] { undoDelete(); });
    connect(reportPage->recentPanel, &RecentWorkPanel::chosen, this, [this](int i) {
        guarded([this, i] {
            // An index outside recentChoices_, such as -1, is ignored, so the panel can never read
            // past the list.
            if (i >= 0 && i < recentChoices_.size())
                applyWorkChoice(recentChoices_[i]);
        });
    });
    for (TimeSelector* s : {reportPage->durationHours, reportPage->durationMinutes}) {
        connect(s, &QComboBox::currentIndexChanged, this, [this] {
            // Changes to the hour and minute boxes before start-up finishes compute no pay
            // preview.
            if (startUpCompleted_)
                guarded([this] { updatePayPreview(); });
        });
    }
    // The other pages are wired when they are made.
}

void MainWindow::onClick(GradientButton* button, std::function<void()> handler)
{
    // The handler is copied into the lambda, so a temporary std::function passed in stays valid
    // for the life of the connection.
    connect(button, &GradientButton::clicked, this, [this, handler] { guarded(handler); });
}

UserPage* MainWindow::makeUserPage()
{
    auto* page = new UserPage(pages);
    addPage(page, QStringLiteral("利用者選択"));
    // A double-click logs in the user on the grid's current row.
    connect(page->userGrid, &TextGrid::rowDoubleClicked, this, [this] { guarded([this] { logInSelectedUser(); }); });
    return page;
}

void MainWindow::setUpUserPage()
{
    // The headers are always set. Saved column widths are loaded only once settingsShown_ is set.
    // Rows come from users_ through a row source, so the grid builds each row on request.
    TextGrid* grid = userPage->userGrid;
    grid->setHeaderTexts(userHeaders);
    if (settingsShown_)
        loadColumnWidths(*grid, dataFolder, QStringLiteral("userGrid"));
    if (!users_ || users_->isEmpty())
        return;  // an empty list keeps the grid's rows
    // The lambda keeps its own shared pointer and its own copy of settings, so the rows it already
    // serves stay readable even after loadUserList replaces users_. A user whose column 5 is not a
    // number gets clubName(0).
    grid->setRowSource(users_->size(), [users = users_, clubs = settings](int i, QStringList& cells, QStringList&) {
        cells = {users->recordRows()[i], users->value(i, 0), clubs.clubName(toIntDef(users->value(i, 5), 0)),
                 users->value(i, 1)};
    });
}

void MainWindow::showStep(int step)
{
    // Every button is reset before the range check, so a step outside 1..kStepCount leaves no
    // button marked and keeps currentStep_ and the shown page unchanged.
    for (GradientButton* b : stepButtons) {
        b->setBeginColor(kBarEnd);
        b->setButtonShadowColor(kStepShadow);
        b->setEndColor(kBarEnd);
    }
    if (step < 1 || step > kStepCount)
        return;
    currentStep_ = step;
    // The job list is queried on the first visit to step 3, not at start-up.
    if (step == 3)
        ensureJobList();
    GradientButton* marked = stepButtons[step - 1];
    marked->setBeginColor(kTeal);
    marked->setButtonShadowColor(kTeal);
    marked->setEndColor(kTeal);
    // The order of this array must match the step numbers: step n shows pages[n - 1], so step 6
    // shows the report page.
    QWidget* pages[] = {calendarPage, keypadPage, jobPage, kindPage, contentPage, reportPage};
    showPage(pages[step - 1]);
    if (step == 1)
        calendarPage->calendarGrid->setFocus();
    else if (step == 4)
        loadWorkKinds();
    else if (step == 5)
        loadWorkContents();
}

bool MainWindow::requireLogin()
{
    // An empty user id means nobody is logged in.
    if (!userId().isEmpty())
        return true;
    infoMessage(this, QStringLiteral("確認"), QStringLiteral("ログインしてください。"));
    showPage(userPage);
    return false;
}

void MainWindow::stepClicked(GradientButton* button)
{
    if (!requireLogin())
        return;
    // The day list is reloaded before any step is shown. A tag that is not a number reads as 0,
    // which marks no step.
    loadDayList();
    showStep(button->property("tag").toInt());
}

void MainWindow::showLogin()
{
    showPage(userPage);
}

void MainWindow::showSettings()
{
    showPage(settingsPage);
    // The index state is read only after start-up.
    if (startUpCompleted_)
        showIndexState();
}

void MainWindow::requestClose()
{
    close();
}

void MainWindow::loadUserList()
{
    users_ = std::make_shared<const QueryResult>(data_.query(QStringLiteral("select * from user_list order by user_id;")));
    // Before the user page is made, only users_ is replaced here.
    if (userPage.isMade())
        setUpUserPage();
}

void MainWindow::logInSelectedUser()
{
    // Grid row 0 holds the headers, so grid row r matches users_ record r - 1. For example,
    // current row 3 reads record 2.
    TextGrid* grid = userPage->userGrid;
    const int r = grid->currentRow();
    const QString id = grid->cell(1, r);
    // The column values themselves: a ";" inside the password or a name shifts nothing.
    const auto user = [&](int column) { return users_ ? users_->value(r - 1, column) : QString(); };
    // The password is asked only for user "000" and only when Tablet_Opt1 is set. It is compared
    // with column 2. Cancelling the dialog or a wrong entry leaves the previous login in place.
    if (settings.Tablet_Opt1 && id == u"000") {
        QString entered;
        if (!currentDialogs().askText(this, QString::fromUtf16(kApplicationTitle),
                                      QStringLiteral("パスワードを入力してください"), true, entered)) {
            return;
        }
        if (entered != user(2)) {
            infoMessage(this, QStringLiteral("確認"), QStringLiteral("パスワードが正しくありません"));
            return;
        }
    }
    endUndoOffer();  // another worker's deletion is not this one's to undo
    reportPage->recentPanel->hide();
    userIdLabel->setText(id);
    reportPage->repeatButton->setEnabled(true);
    reportPage->recentButton->setEnabled(true);
    // Only user "000" gets admin mode, and only admin mode shows the settings button.
    adminMode = id == u"000" ? 1 : 0;
    settingsButton->setVisible(adminMode == 1);
    departmentLabel->setText(grid->cell(2, r));
    userNameLabel->setText(grid->cell(3, r));
    // Column 4 gives the rate. It becomes the rate in force only when Admin_Opt3 is non-zero.
    userRate = userRateOf(user(4));
    if (settings.Admin_Opt3 != 0)
        setRateInForce(userRate);
    // With the registered list as the source, the kind grid keeps the lines set by setUpKindPage.
    if (settingsPage->listSource->itemIndex() != lsRegistered)
        loadWorkKinds();
    loadDayList();
    showPage(reportPage);
    // A large file without the indexes is slow at every touch: offer them, once per run.
    if (adminMode == 1 && !indexesSuggested_) {
        // The flag is set before the question, so a "no" is not asked again in this run.
        indexesSuggested_ = true;
        const IndexState state = indexState(data_);
        if (state.reportRows > kSuggestIndexRows && !state.complete() &&
            taskMessage(this, QString::fromUtf16(kApplicationTitle), QStringLiteral("確認"),
                        QStringLiteral("データが多いため、索引を作成すると操作が速くなります。作成しますか？"),
                        mbYes + mbNo, miQuestion) == mrYes) {
            createIndexes();
        }
    }
}

void MainWindow::chooseDatabaseFile()
{
    // The file dialog opens in the folder of the current path. A cancelled dialog returns an empty
    // string and leaves the edit unchanged.
    const QString chosen = currentDialogs().openFile(this, folderOf(settingsPage->databaseEdit->text()));
    if (!chosen.isEmpty())
        settingsPage->databaseEdit->setText(chosen);
}

}  // namespace daylo
