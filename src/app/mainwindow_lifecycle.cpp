// The start-up that the first show runs, as the tablet reports it, and the closing sequence.

#include "app/mainwindow.h"

#include "app/settingspage.h"
#include "app/sharewaitpage.h"
#include "app/statusline.h"
#include "app/stepbar.h"
#include "core/messages.h"
#include "core/paths.h"
#include "entrypages/reportpage.h"
#include "pages/pickerpages.h"

#include <QCloseEvent>
#include <QStackedWidget>

namespace daylo {

namespace {
// The column-width file of each list.
const QString kDayListWidths = QStringLiteral("dialygrid");
const QString kUserWidths = QStringLiteral("userGrid");
const QString kJobWidths = QStringLiteral("projectGrid");
const QString kKindWidths = QStringLiteral("StringGrid3");
const QString kContentWidths = QStringLiteral("StringGrid4");
}  // namespace

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (tablet_.phase() == StartPhase::NotStarted)
        startUp();
}

void MainWindow::startUp()
{
    pages_->setCurrentWidget(reportPage_);
    showStartResult(tablet_.start());
}

void MainWindow::showStartResult(const StartResult& result)
{
    const LocalSettings& local = tablet_.settings();
    idleWatch_.setLimit(local.idleLogoutSeconds);
    switchLanguage(local.language);
    settingsPage_->setSettings(local);
    switch (result.phase) {
    case StartPhase::Ready:
    case StartPhase::OnCache:
        completeStartUp();
        break;
    case StartPhase::WaitingForShare:
        if (!waitPage_) {
            waitPage_ = new ShareWaitPage(pages_);
            addPage(waitPage_, QStringLiteral("shareWait"));
            connect(waitPage_, &ShareWaitPage::otherFileRequested, this, [this] {
                const QString chosen = currentDialogs().openFile(this, QString());
                if (!chosen.isEmpty())
                    guarded([this, chosen] { showStartResult(tablet_.startWith(chosen)); });
            });
        }
        waitPage_->showPath(local.databasePath);
        pages_->setCurrentWidget(waitPage_);
        break;
    case StartPhase::DatabaseFileNeeded:
        askForDatabaseFile();
        break;
    case StartPhase::Failed:
        // A start-up that fails cannot go on: report it and end the program. Nothing is
        // written back: the choices and widths read so far were never applied.
        taskMessage(this, applicationTitle(), errorHeading(), result.reason, mbOK, miError);
        close();
        break;
    default:
        break;
    }
}

void MainWindow::askForDatabaseFile()
{
    infoMessage(this, confirmHeading(), tr("データベースの接続先を指定してください"));
    const QString chosen = currentDialogs().openFile(this, folderOf(tablet_.settings().databasePath));
    if (chosen.isEmpty()) {
        close();
        return;
    }
    // The chosen database is used from the next start on (the close keeps it).
    LocalSettings local = tablet_.settings();
    local.databasePath = chosen;
    settingsPage_->setSettings(local);
}

void MainWindow::completeStartUp()
{
    pages_->setCurrentWidget(reportPage_);
    statusLine_->showDatabase(tablet_.settings().databasePath);
    applyOfficeSettings();
    reportPage_->resetEntryFields();
    if (userPage_.isMade())
        userPage_->setUsers(tablet_.users(), session_.officeSettings());
    setUpMadePages();
    // A start-up that waited for the share comes after the first frame (of the wait page).
    if (waitPage_)
        afterFirstFrame();
}

void MainWindow::afterFirstFrame()
{
    guarded([this] { makeAllPages(); });
    if (tablet_.phase() != StartPhase::Ready && tablet_.phase() != StartPhase::OnCache)
        return;
    tablet_.afterFirstFrame();
    guarded([this] { session_.reloadDay(); });
    guarded([this] { tablet_.ensureJobs(); });
}

void MainWindow::applyOfficeSettings()
{
    const SystemSettings& office = session_.officeSettings();
    reportPage_->setCaptions(office.jobCaption, office.kindCaption, office.contentCaption);
    stepBar_->setCaptions(office.jobCaption, office.kindCaption, office.contentCaption);
    reportPage_->showEntryMode(office.durationEntry);
}

void MainWindow::setUpMadePages()
{
    loadColumnWidths(*reportPage_->dayList(), tablet_.dataFolder(), kDayListWidths);
    if (jobPage_.isMade())
        setUpJobPage(jobPage_);
    if (kindPage_.isMade())
        setUpKindPage(kindPage_);
    if (contentPage_.isMade())
        setUpContentPage(contentPage_);
    if (userPage_.isMade())
        setUpUserPage(userPage_);
}

void MainWindow::setUpUserPage(UserPage* page)
{
    loadColumnWidths(*page->grid(), tablet_.dataFolder(), kUserWidths);
}

// Pages made after the start-up take its titles, headers and widths when they are made.
void MainWindow::setUpJobPage(JobPage* page)
{
    const QString caption = session_.officeSettings().jobCaption;  // the office's, as stored
    page->setWindowTitle(caption);
    whenLanguageChanges(page, [page, caption] {
        page->grid()->setHeaderTexts({QString(), caption, tr("得意先名称"), tr("仕事名称")});
    });
    if (tablet_.jobs())
        page->setJobs(tablet_.jobs());
    loadColumnWidths(*page->grid(), tablet_.dataFolder(), kJobWidths);
}

void MainWindow::setUpKindPage(ChoicePage* page)
{
    const QString& caption = session_.officeSettings().kindCaption;
    page->setRegisteredChoices(tablet_.registeredKinds());
    page->setWindowTitle(caption);
    page->grid()->setHeaderTexts({QString(), caption});
    loadColumnWidths(*page->grid(), tablet_.dataFolder(), kKindWidths);
}

void MainWindow::setUpContentPage(ChoicePage* page)
{
    const QString& caption = session_.officeSettings().contentCaption;
    page->setRegisteredChoices(tablet_.registeredContents());
    page->setWindowTitle(caption);
    page->grid()->setHeaderTexts({QString(), caption});
    loadColumnWidths(*page->grid(), tablet_.dataFolder(), kContentWidths);
}

QString MainWindow::saveLocalFiles()
{
    const QString folder = tablet_.dataFolder();
    QStringList failedWidths;
    QString reason;
    // Widths are saved only when they were loaded: a stopped start-up never read them.
    if (startUpCompleted()) {
        const std::pair<TextGrid*, QString> grids[] = {
            {jobPage_->grid(), kJobWidths},         {kindPage_->grid(), kKindWidths},
            {contentPage_->grid(), kContentWidths}, {reportPage_->dayList(), kDayListWidths},
            {userPage_->grid(), kUserWidths},
        };
        for (const auto& [grid, name] : grids) {
            QString why;
            if (!saveColumnWidths(*grid, folder, name, &why)) {
                failedWidths << columnWidthsPath(folder, name);
                reason = why;
            }
        }
    }
    QStringList parts = tablet_.saveSettings(settingsPage_->settings());
    if (!failedWidths.isEmpty())
        parts << tr("列幅の設定ファイルを保存できません。\n") + failedWidths.join(u'\n') + u'\n' + reason;
    return parts.join(QStringLiteral("\n\n"));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (startUpFailed()) {
        event->accept();  // the tablet's files stay exactly as they were
        return;
    }
    const QString failure = saveLocalFiles();
    if (failure.isEmpty() || closeRefused_) {
        event->accept();  // saved, or told once already: the worker leaves anyway
        return;
    }
    taskMessage(this, applicationTitle(), errorHeading(), failure, mbOK, miError);
    // A stopped start-up holds nothing typed: it ends, as the cancelled choice does.
    if (!startUpCompleted()) {
        event->accept();
        return;
    }
    closeRefused_ = true;
    event->ignore();  // the window stays open, so nothing typed is lost
}

}  // namespace daylo
