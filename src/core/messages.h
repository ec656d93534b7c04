#pragma once
// Messages and questions. Every notice and question of the program goes through the
// current `Dialogs` object: the real one shows Qt dialogs, tests install a scripted one.

#include <QString>

class QWidget;

namespace daylo {

// Button flags of taskMessage, combined by addition.
enum MessageButton : int {
    mbOK = 1,
    mbYes = 2,
    mbNo = 4,
    mbCancel = 8,
    mbRetry = 16,
    mbClose = 32,
};

// Result codes: the button that was pressed.
enum MessageResult : int {
    mrNone = 0,  // no dialog could be shown
    mrOK = 1,
    mrCancel = 2,
    mrClose = 3,
    mrRetry = 4,
    mrYes = 6,
    mrNo = 7,
};

// Icons understood by taskMessage; any other value shows no icon.
enum MessageIcon : int {
    miNone = 0,
    miError = 32513,
    miQuestion = 32514,
    miWarning = 32515,
    miInformation = 32516,
};

inline constexpr int kMessageTextLimit = 2049;
// The title of the program's messages and their headings, in the worker's language.
QString applicationTitle();
QString confirmHeading();  // 確認
QString errorHeading();    // エラー

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a message with the buttons of `buttons`; returns an MessageResult code.
    virtual int taskMessage(QWidget* owner, const QString& title, const QString& instruction,
                            const QString& text, int buttons, int icon) = 0;
    // A text prompt; `masked` hides what is typed. Returns false when cancelled.
    virtual bool askText(QWidget* owner, const QString& title, const QString& prompt,
                         bool masked, QString& value) = 0;
    // A file-open dialog starting in `folder`; returns the chosen path or an empty text.
    virtual QString openFile(QWidget* owner, const QString& folder) = 0;
    virtual void beep() = 0;
};

// The dialogs in use. Until one is installed, a silent object answers every question with
// mrNone / cancel, so code without a window (tools, store tests) never blocks.
Dialogs& currentDialogs();
// Installs `dialogs` (not owned; nullptr restores the silent one). Returns the previous one.
Dialogs* setDialogs(Dialogs* dialogs);

// Shows a message; texts are cut to kMessageTextLimit characters.
int taskMessage(QWidget* owner, const QString& title, const QString& instruction,
                const QString& text, int buttons, int icon);
// A notice with the application title, OK only, no icon.
void infoMessage(QWidget* owner, const QString& instruction, const QString& text);

}  // namespace daylo
