// The start-up sequence that the first show runs, and the closing sequence.

#include "app/mainwindow.h"

#include "app/settingspage.h"
#include "app/stepbar.h"
#include "core/clock.h"
#include "store/connectionfile.h"
#include "core/messages.h"
#include "core/paths.h"
#include "entrypages/reportpage.h"
#include "pages/pickerpages.h"
#include "store/holidays.h"
#include "store/reachability.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>

namespace daylo {

namespace {
// The column-width file of each list.
const QString kDayListWidths = QStringLiteral("dialygrid");
const QString kUserWidths = QStringLiteral("userGrid");
const QString kJobWidths = QStringLiteral("projectGrid");
const QString kKindWidths = QStringLiteral("StringGrid3");
const QString kContentWidths = QStringLiteral("StringGrid4");

// A connection file's keys over the tablet's choices; a key the file lacks keeps its value.
void applyConnection(LocalSettings& local, const ConnectionSettings& file)
{
    if (file.database)
        local.databasePath = *file.database;
    if (file.inputStyle)
        local.inputStyle = clampChoice(*file.inputStyle, kInputModeCount);
    if (file.listSource)
        local.listSource = clampChoice(*file.listSource, kListOptionCount);
}
}  // namespace

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (startUpRan_)
        return;
    startUpRan_ = true;
    try {
        startUp();
    } catch (const std::exception& e) {
        // A start-up that fails cannot go on: report it and end the program. Nothing is
        // written back: the choices and widths read so far were never applied.
        startUpFailed_ = true;
        taskMessage(this, applicationTitle(), errorHeading(), QString::fromUtf8(e.what()),
                    mbOK, miError);
        close();
    }
}

void MainWindow::startUp()
{
    pages_->setCurrentWidget(reportPage_);
    if (!openDatabaseOfConnectionFile())
        return;  // the chosen database is used from the next start on
    if (source_.isLocal()) {
        readStartUp(tabletStore_.db());
    } else {
        try {
            readStartUp(data_);
        } catch (const DbError& e) {
            // Gone between the open and the reads: the cache, when it holds this file's.
            if (!meansUnreachable(e, local_.databasePath) || !startOnCache(local_.databasePath))
                throw;
            readStartUp(tabletStore_.db());
        }
    }
    startUpCompleted_ = true;
    setUpMadePages();
}

void MainWindow::readStartUp(Database& db)
{
    // Everything the first frame shows, read in one read transaction: over a share each
    // separate read is another round of locks and looks at the file.
    db.inReadTransaction([&] {
        if (!source_.isLocal())
            checkProgramTables(db);
        statusPanels_[kDatabasePanel]->setText(local_.databasePath);
        const QStringList holidays = loadHolidays(db, currentClock().today().year());
        session_.setOfficeSettings(loadSettings(db), holidays);
        applyOfficeSettings(session_.officeSettings());
        session_.setReportDate(currentClock().today());
        reportPage_->resetEntryFields();
        loadUserList();
        // The job list (the largest list) and the day list (nobody is logged in yet; on a
        // large file without indexes its query scans) wait for the first frame: see eventFilter.
        if (local_.listSource == lsRegistered) {
            registeredKinds_ = loadRegisteredList(db, QStringLiteral("Dialy_List1"));
            registeredContents_ = loadRegisteredList(db, QStringLiteral("Dialy_List2"));
        }
        session_.setRateInForce(Decimal());
    });
}

bool MainWindow::openDatabaseOfConnectionFile()
{
    const QString dataFolder = defaultDataFolder();
    applyConnection(local_, readConnectionFile(connectionFilePath(dataFolder)));
    readTabletOptions(tabletOptionsPath(dataFolder), local_);
    idleWatch_.setLimit(local_.idleLogoutSeconds);
    workerLanguages_ = readWorkerLanguages(workerLanguagesPath(dataFolder));
    switchLanguage(local_.language);
    settingsPage_->setSettings(local_);
    // A file out of reach now (a share not mounted yet, a server restarting) whose cache the
    // tablet holds: the worker goes on from the cache instead of choosing another file.
    const QString& path = local_.databasePath;
    const QFileInfo file(path);  // one look at the file: over a share each is a round trip
    if (!path.isEmpty() && !file.exists() && startOnCache(path))
        return true;
    // A folder (or anything but a plain file) at the path is no database either.
    if (path.isEmpty() || !file.isFile()) {
        infoMessage(this, confirmHeading(), tr("データベースの接続先を指定してください"));
        const QString chosen = currentDialogs().openFile(this, folderOf(local_.databasePath));
        if (chosen.isEmpty()) {
            close();
            return false;
        }
        local_.databasePath = chosen;
        settingsPage_->setSettings(local_);
        return false;
    }
    if (!QFileInfo::exists(dataFolder)) {
        local_.databasePath = defaultDatabasePath(dataFolder);
        settingsPage_->setSettings(local_);
    }
    try {
        data_.open(local_.databasePath);
    } catch (const DbError& e) {
        if (!meansUnreachable(e, path) || !startOnCache(path))
            throw;
        return true;
    }
    // The tablet's store is opened after the first frame (see eventFilter): the file is there.
    return true;
}

void MainWindow::applyOfficeSettings(const SystemSettings& office)
{
    reportPage_->setCaptions(office.jobCaption, office.kindCaption, office.contentCaption);
    stepBar_->setCaptions(office.jobCaption, office.kindCaption, office.contentCaption);
    reportPage_->showEntryMode(office.durationEntry);
}

void MainWindow::setUpMadePages()
{
    loadColumnWidths(*reportPage_->dayList(), defaultDataFolder(), kDayListWidths);
    if (jobPage_.isMade())
        setUpJobPage(jobPage_);
    if (kindPage_.isMade())
        setUpKindPage(kindPage_);
    if (contentPage_.isMade())
        setUpContentPage(contentPage_);
    if (userPage_.isMade())
        setUpUserPage(userPage_);
}

// Pages made after the start-up take its titles, headers and widths when they are made.
void MainWindow::setUpJobPage(JobPage* page)
{
    const QString caption = session_.officeSettings().jobCaption;  // the office's, as stored
    page->setWindowTitle(caption);
    whenLanguageChanges(page, [page, caption] {
        page->grid()->setHeaderTexts({QString(), caption, tr("得意先名称"), tr("仕事名称")});
    });
    loadColumnWidths(*page->grid(), defaultDataFolder(), kJobWidths);
}

void MainWindow::setUpKindPage(ChoicePage* page)
{
    const QString& caption = session_.officeSettings().kindCaption;
    page->setRegisteredChoices(registeredKinds_);
    page->setWindowTitle(caption);
    page->grid()->setHeaderTexts({QString(), caption});
    loadColumnWidths(*page->grid(), defaultDataFolder(), kKindWidths);
}

void MainWindow::setUpContentPage(ChoicePage* page)
{
    page->setRegisteredChoices(registeredContents_);
    page->setWindowTitle(session_.officeSettings().contentCaption);
    loadColumnWidths(*page->grid(), defaultDataFolder(), kContentWidths);
}

void MainWindow::setUpUserPage(UserPage* page)
{
    loadColumnWidths(*page->grid(), defaultDataFolder(), kUserWidths);
}

QString MainWindow::saveLocalFiles()
{
    const QString folder = defaultDataFolder();
    QStringList failedWidths;
    QString reason;
    // Widths are saved only when they were loaded: a stopped start-up never read them.
    if (startUpCompleted_) {
        const std::pair<TextGrid*, QString> grids[] = {
            {jobPage_->grid(), kJobWidths},           {kindPage_->grid(), kKindWidths},
            {contentPage_->grid(), kContentWidths},   {reportPage_->dayList(), kDayListWidths},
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
    QStringList parts;
    LocalSettings local = settingsPage_->settings();
    if (local.databasePath.isEmpty())
        local.databasePath = defaultDatabasePath(folder);
    try {
        writeConnectionFile(connectionFilePath(folder), local.databasePath, local.inputStyle, local.listSource);
    } catch (const std::exception& e) {
        parts << QString::fromUtf8(e.what());
    }
    try {
        writeTabletOptions(tabletOptionsPath(folder), local);
    } catch (const std::exception& e) {
        parts << QString::fromUtf8(e.what());
    }
    if (!failedWidths.isEmpty())
        parts << tr("列幅の設定ファイルを保存できません。\n") + failedWidths.join(u'\n') + u'\n' + reason;
    return parts.join(QStringLiteral("\n\n"));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (startUpFailed_) {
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
    if (!startUpCompleted_) {
        event->accept();
        return;
    }
    closeRefused_ = true;
    event->ignore();  // the window stays open, so nothing typed is lost
}

}  // namespace daylo
