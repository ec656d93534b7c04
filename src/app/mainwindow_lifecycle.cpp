// The start-up that the first show runs, as the tablet reports it, and the closing sequence.

#include "app/mainwindow.h"

#include "app/settingspage.h"
#include "app/sharewaitpage.h"
#include "app/statusline.h"
#include "app/stepbar.h"
#include "app/windowpages.h"
#include "core/messages.h"
#include "core/paths.h"
#include "entrypages/reportpage.h"
#include "pages/pickerpages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStackedWidget>

namespace daylo {


void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (tablet_.phase() == StartPhase::NotStarted)
        startUp();
}

void MainWindow::startUp()
{
    stack_->setCurrentWidget(reportPage_);
    showStartResult(tablet_.start());
}

void MainWindow::showStartResult(const StartResult& result)
{
    const LocalSettings& local = tablet_.settings();
    turn_.useSettings();
    switchLanguage(local.language);
    settingsPage_->showKioskForced(kiosk_.forced());
    settingsPage_->showSettings();
    kiosk_.apply();
    showOpenNotice();
    switch (result.phase) {
    case StartPhase::Ready:
    case StartPhase::OnCache:
        completeStartUp();
        break;
    case StartPhase::WaitingForShare:
        showWaitPage(ShareWaitPage::Waiting::ShareSilent);
        break;
    case StartPhase::DatabaseFileNeeded:
        // A kiosk's worker never gets the file dialog: the tablet waits for its file instead.
        if (kiosk_.isOn())
            showWaitPage(ShareWaitPage::Waiting::FileMissing);
        else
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

void MainWindow::showWaitPage(ShareWaitPage::Waiting why)
{
    if (!waitPage_) {
        waitPage_ = new ShareWaitPage(stack_);
        pages_->add(waitPage_, QStringLiteral("shareWait"));
        connect(waitPage_, &ShareWaitPage::otherFileRequested, this, [this] { guarded([this] { chooseOtherFile(); }); });
        // A file that was missing (a share mounted late) is looked for again.
        connect(waitPage_, &ShareWaitPage::retryRequested, this, [this] {
            if (tablet_.phase() == StartPhase::DatabaseFileNeeded)
                guarded([this] { showStartResult(tablet_.start()); });
        });
    }
    waitPage_->showWaiting(why, tablet_.settings().databasePath);
    stack_->setCurrentWidget(waitPage_);
}

void MainWindow::chooseOtherFile()
{
    // In a kiosk only the administrator chooses the file.
    if (kiosk_.isOn() && !kiosk_.allowsClose())
        return;
    const QString chosen = currentDialogs().openFile(this, folderOf(tablet_.settings().databasePath));
    if (!chosen.isEmpty())
        showStartResult(tablet_.startWith(chosen));
}

void MainWindow::askForDatabaseFile()
{
    infoMessage(this, confirmHeading(), tr("データベースの接続先を指定してください"));
    const QString chosen = currentDialogs().openFile(this, folderOf(tablet_.settings().databasePath));
    if (chosen.isEmpty()) {
        close();
        return;
    }
    // Kept in the connection file, and the start goes on with it as any start does.
    showStartResult(tablet_.startWith(chosen));
}

void MainWindow::completeStartUp()
{
    stack_->setCurrentWidget(reportPage_);
    statusLine_->showDatabase(tablet_.settings().databasePath);
    applyOfficeSettings();
    reportPage_->resetEntryFields();
    pages_->setUp();
    // A start-up that waited (for the share, or for a file to be chosen while the window
    // painted) comes after the first frame.
    if (firstFrameShown_)
        afterFirstFrame();
}

void MainWindow::afterFirstFrame()
{
    firstFrameShown_ = true;
    guarded([this] { pages_->makeAll(); });
    if (tablet_.phase() != StartPhase::Ready && tablet_.phase() != StartPhase::OnCache)
        return;
    tablet_.afterFirstFrame();
    guarded([this] { session_.reloadDay(); });
    guarded([this] { tablet_.ensureJobs(); });
    guarded([this] { restoreDraft(); });
    showOpenNotice();
}

void MainWindow::applyOfficeSettings()
{
    const SystemSettings& office = session_.officeSettings();
    reportPage_->setCaptions(office.jobCaption, office.kindCaption, office.contentCaption);
    stepBar_->setCaptions(office.jobCaption, office.kindCaption, office.contentCaption);
    reportPage_->showEntryMode(office.durationEntry);
}

QString MainWindow::saveLocalFiles()
{
    QStringList failedWidths;
    QString reason;
    // Widths are saved only when they were loaded: a stopped start-up never read them.
    if (startUpCompleted())
        failedWidths = pages_->saveWidths(&reason);
    QStringList parts = tablet_.saveSettings();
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
    if (!kiosk_.allowsClose()) {
        event->ignore();  // a shared tablet is closed by the administrator only, started or not
        return;
    }
    const QString failure = saveLocalFiles();
    if (failure.isEmpty() || closeRefused_) {
        turn_.discardDraft();  // a normal close: nothing to restore at the next start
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

int showAndRun(MainWindow& window)
{
    window.kiosk().show();  // the start-up runs now
    if (window.startUpFailed())
        return 1;
    if (!window.isVisible())
        return window.kiosk().isOn() ? 1 : 0;  // the worker cancelled the choice of a database
    const int code = QApplication::exec();
    return window.startUpFailed() ? 1 : code;
}

}  // namespace daylo
