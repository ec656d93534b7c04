/*
 * Routes every message through one current Dialogs object, a silent one until another is
 * installed. Also supplies the translated title and headings. The free taskMessage shortens each
 * text before passing it on.
 */
#include "core/messages.h"

#include <QCoreApplication>

namespace daylo {
namespace {

class SilentDialogs final : public Dialogs {
public:
    int taskMessage(QWidget*, const QString&, const QString&, const QString&, int, int) override
    {
        // mrNone tells callers that no dialog was shown, so no button counts as pressed.
        return mrNone;
    }
    bool askText(QWidget*, const QString&, const QString&, bool, QString&) override { return false; }
    QString openFile(QWidget*, const QString&) override { return {}; }
    void beep() override {}
};

SilentDialogs g_silent;
Dialogs* g_current = &g_silent;

}  // namespace

Dialogs& currentDialogs()
{
    return *g_current;
}

Dialogs* setDialogs(Dialogs* dialogs)
{
    // The silent object is reported as nullptr, so passing the returned value back to setDialogs
    // restores what was installed before.
    Dialogs* previous = g_current == &g_silent ? nullptr : g_current;
    g_current = dialogs ? dialogs : &g_silent;
    return previous;
}

int taskMessage(QWidget* owner, const QString& title, const QString& instruction,
                const QString& text, int buttons, int icon)
{
    // left() keeps at most kMessageTextLimit (2049) characters; shorter texts pass unchanged.
    return g_current->taskMessage(owner, title.left(kMessageTextLimit),
                                  instruction.left(kMessageTextLimit),
                                  text.left(kMessageTextLimit), buttons, icon);
}

QString applicationTitle()
{
    return QCoreApplication::translate("Messages", "作業日報入力アプリケーション");
}

QString confirmHeading()
{
    return QCoreApplication::translate("Messages", "確認");
}

QString errorHeading()
{
    return QCoreApplication::translate("Messages", "エラー");
}

void infoMessage(QWidget* owner, const QString& instruction, const QString& text)
{
    taskMessage(owner, applicationTitle(), instruction, text, mbOK, miNone);
}

}  // namespace daylo
