// The worker's turn as the window shows it: the login and its password, the end of a turn,
// the restored draft, and the settings the window follows. The turn decides; the window
// shows what it says and asks what it asks.

#include "app/mainwindow.h"

#include "app/languagepanel.h"
#include "app/settingspage.h"
#include "app/stepbar.h"
#include "app/windowpages.h"
#include "core/language.h"
#include "core/messages.h"
#include "entrypages/reportpage.h"
#include "pages/look.h"
#include "pages/pickerpages.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>

namespace daylo {

void MainWindow::wireTurn()
{
    turn_.setGuard([this](const std::function<void()>& work) { guarded(work); });
    turn_.setDraftSource([this] { return reportPage_->draft(); });
    connect(reportPage_, &ReportPage::fieldsEdited, &turn_, &WorkerTurn::noteEntryChanged);
    // Soon after 「登録しました」 (or a correction) the turn ends, unless the worker goes on.
    connect(reportPage_, &ReportPage::entryStored, &turn_, &WorkerTurn::noteRegistered);
    connect(&turn_, &WorkerTurn::entryClearing, this, &MainWindow::clearEntryForNextWorker);
    connect(&turn_, &WorkerTurn::ending, this, &MainWindow::closeQuestions);
    connect(&turn_, &WorkerTurn::ended, this, &MainWindow::showTurnEnded);
    connect(&turn_, &WorkerTurn::languageChosen, this, &MainWindow::switchLanguage);
    connect(&turn_, &WorkerTurn::loggedIn, this, &MainWindow::showLoggedIn);
    connect(&tablet_, &Tablet::settingChanged, this, &MainWindow::followSetting);
    whenLanguageChanges(openNotice_, [this] { showOpenNotice(); });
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
    LoginAnswer answer = turn_.logIn(user.id);
    if (answer == LoginAnswer::NeedsPassword) {
        QString entered;
        if (!currentDialogs().askText(this, applicationTitle(), tr("パスワードを入力してください"), true, entered))
            return;
        answer = turn_.logIn(user.id, entered);
    }
    tellPasswordRefused(answer);
}

void MainWindow::tellPasswordRefused(LoginAnswer answer)
{
    if (answer == LoginAnswer::WrongPassword)
        infoMessage(this, confirmHeading(), tr("パスワードが正しくありません"));
    else if (answer == LoginAnswer::PasswordWait)
        infoMessage(this, confirmHeading(),
                    tr("パスワードを続けて間違えたため、%1秒後まで入力できません。").arg(turn_.passwordWaitSeconds()));
}

void MainWindow::showLoggedIn(TurnRole role)
{
    loadWorkKinds();
    stack_->setCurrentWidget(reportPage_);
    if (role == TurnRole::Administrator)
        offerIndexes();
}

void MainWindow::closeQuestions()
{
    // An open question is left unanswered: it answers its "no", so nothing is stored or
    // deleted for a worker who walked away.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
    languagePanel_->hide();
}

void MainWindow::showTurnEnded()
{
    currentStep_.reset();
    stepBar_->mark(std::nullopt);
    showUserPage();
}

void MainWindow::clearEntryForNextWorker()
{
    reportPage_->clearForNextWorker();
    pages_->users()->clearChoice();
}

void MainWindow::restoreDraft()
{
    const std::optional<RestoredDraft> restored = turn_.restoreDraft();
    if (!restored)
        return;
    if (restored->correctionDropped) {
        reportPage_->showNotice(tr("前回終了時に修正中だった入力は復元しませんでした。一覧から修正し直してください。"));
        return;
    }
    reportPage_->restoreDraft(restored->draft);
    reportPage_->showNotice(restored->dateDropped
                                ? tr("前回終了時の入力を復元しました(日付は正しくないため今日にしました)")
                                : tr("前回終了時の入力を復元しました"));
}

void MainWindow::followSetting(TabletSetting setting)
{
    switch (setting) {
    case TabletSetting::Kiosk:
        kiosk_.apply();
        showOpenNotice();
        break;
    case TabletSetting::Language:
        switchLanguage(tablet_.languageOf(session_.worker().id));
        break;
    default:
        break;
    }
}

void MainWindow::showOpenNotice()
{
    // In kiosk mode without the administrator's password anyone can close the program.
    const bool open = kiosk_.isOn() && startUpCompleted() && !turn_.administratorHasPassword();
    openNotice_->setText(open ? tr("管理者のパスワードが設定されていないため、だれでもこの端末を終了できます。"
                                   "事務所の利用者設定で000のパスワードを設定してください。")
                              : QString());
    openNotice_->setVisible(open);
}

}  // namespace daylo
