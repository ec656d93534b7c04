#pragma once
// The main window: a shell over the tablet core. It builds the pages, wires what the worker
// asks for on one to the tablet and the next page, and shows what the tablet announces.

#include "app/kioskmode.h"
#include "app/sharewaitpage.h"
#include "entry/steps.h"
#include "tablet/tablet.h"
#include "tablet/workerturn.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;

namespace daylo {

class LanguagePanel;
class ReportPage;
class SettingsPage;
class StatusLine;
class StepBar;
class TopBar;
class WindowPages;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Shows `tablet` and the worker's `turn` made beside it (both outlive the window).
    MainWindow(Tablet& tablet, WorkerTurn& turn, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence; the first show runs it.
    void startUp();
    bool startUpCompleted() const { return tablet_.started(); }
    // The start-up met an error: it was reported, and the program ends writing nothing.
    bool startUpFailed() const { return tablet_.phase() == StartPhase::Failed; }

    Tablet& tablet() { return tablet_; }
    EntrySession& session() { return tablet_.session(); }
    WorkerTurn& turn() { return turn_; }
    std::optional<Step> currentStep() const { return currentStep_; }
    // Logs in the user of that id as a tap on the user list would (tools and benchmarks).
    bool logInUser(const QString& id);
    KioskMode& kiosk() { return kiosk_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void wireWindow();
    void wireTablet();
    void wirePages();
    void guarded(const std::function<void()>& action);

    // Start-up and closing (mainwindow_lifecycle.cpp).
    void showStartResult(const StartResult& result);
    void askForDatabaseFile();
    void showWaitPage(ShareWaitPage::Waiting why);
    // Another database file for a start that waits; in a kiosk, after the password.
    void chooseOtherFile();
    void completeStartUp();
    void afterFirstFrame();
    void applyOfficeSettings();
    // Writes the width files and the tablet's files; returns what could not be saved.
    QString saveLocalFiles();

    // Navigation, the pickers and the login (mainwindow_pages.cpp).
    void showStep(Step step);
    void stepClicked(Step step);
    void advanceFrom(Step step);
    void showUserPage();
    void showSettings();
    void showHours();
    void logIn(const User& user);
    // Tells why a password was not taken (wrong, or the wait after too many wrong ones).
    void tellPasswordRefused(LoginAnswer answer);
    void showLoggedIn(TurnRole role);
    void offerIndexes();
    void loadWorkKinds();
    void loadWorkContents();
    // The turn (mainwindow_turn.cpp): what it says shown, what it asks asked.
    void wireTurn();
    // The turn ends: questions closed unanswered, panels hidden.
    void closeQuestions();
    // The turn ended: nobody logged in, the user page.
    void showTurnEnded();
    // The entry emptied for the next worker: no fields or notes, no choice on the user list.
    void clearEntryForNextWorker();
    void restoreDraft();
    // The settings the window follows: the kiosk, the open tablet's notice, the pay line.
    void followSetting(TabletSetting setting);
    void showOpenNotice();
    // The window speaks `code` from now on: its typeface first, then every text.
    void switchLanguage(const QString& code);

    Tablet& tablet_;
    EntrySession& session_;
    WorkerTurn& turn_;
    KioskMode kiosk_{*this, tablet_};
    std::optional<Step> currentStep_;
    bool closeRefused_ = false;  // the tablet's files could not be written at a close
    bool indexesOffered_ = false;  // once per run at most
    bool firstFrameShown_ = false;

    TopBar* topBar_;
    StepBar* stepBar_;
    StatusLine* statusLine_;
    QStackedWidget* stack_;
    ReportPage* reportPage_;
    SettingsPage* settingsPage_;
    ShareWaitPage* waitPage_ = nullptr;
    WindowPages* pages_;  // the pages made when first asked for
    LanguagePanel* languagePanel_ = nullptr;
    QLabel* openNotice_;  // kiosk mode without an administrator's password
};

// Shows the window (its start-up runs) and runs the event loop, unless the start-up ended
// the program: 1 after a failed start-up, 0 after the worker cancelled the database choice.
// An end nobody asked for (a start that failed later; a kiosk gone without its close) is not
// 0, so the service manager starts the program again.
int showAndRun(MainWindow& window);

}  // namespace daylo
