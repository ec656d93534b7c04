/*
 * Checks the message helpers through the test's scripted dialogs. Each shown message is recorded
 * with its title, instruction, text, buttons and icon, and a queued answer becomes the call's
 * result. Texts longer than kMessageTextLimit are cut to it. With no dialogs installed, calls show
 * nothing and give mrNone. Scripted dialogs nest: the innermost one records, and leaving its scope
 * hands the calls back to the one around it.
 */
#include "core/messages.h"
#include "scripted_dialogs.h"

#include "testutil.h"

using namespace daylo;

namespace {

TEST(Messages, InfoMessageShowsTheApplicationTitleWithOkOnly)
{
    test::ScriptedDialogs dialogs;
    infoMessage(nullptr, QStringLiteral("確認"), QStringLiteral("時間が選択されていません。"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const test::ShownMessage& m = dialogs.messages().front();
    EXPECT_EQ(m.title, QStringLiteral("作業日報入力アプリケーション"));
    EXPECT_EQ(m.instruction, QStringLiteral("確認"));
    EXPECT_EQ(m.text, QStringLiteral("時間が選択されていません。"));
    EXPECT_EQ(m.buttons, mbOK);
    EXPECT_EQ(m.icon, miNone);
}

TEST(Messages, TaskMessageCutsLongTextsAndReturnsTheAnswer)
{
    test::ScriptedDialogs dialogs;
    dialogs.queueAnswer(mrNo);
    const QString longText(5000, u'あ');
    // The buttons are checked below as 6, the value of mbYes + mbNo as passed here.
    EXPECT_EQ(taskMessage(nullptr, longText, longText, longText, mbYes + mbNo, miQuestion), mrNo);
    const test::ShownMessage& m = dialogs.messages().front();
    EXPECT_EQ(m.title.size(), kMessageTextLimit);
    EXPECT_EQ(m.instruction.size(), kMessageTextLimit);
    EXPECT_EQ(m.text.size(), kMessageTextLimit);
    EXPECT_EQ(m.buttons, 6);
}

TEST(Messages, WithoutDialogsNothingIsShownAndTheResultIsZero)
{
    EXPECT_EQ(taskMessage(nullptr, "t", "i", "x", mbOK, miNone), mrNone);
    QString value = QStringLiteral("kept");
    // With no dialogs, askText reports false and leaves value as it was.
    EXPECT_FALSE(currentDialogs().askText(nullptr, "t", "p", true, value));
    EXPECT_EQ(value, QStringLiteral("kept"));
}

TEST(Messages, ScriptedDialogsRestoreThePreviousOnes)
{
    {
        test::ScriptedDialogs outer;
        {
            test::ScriptedDialogs inner;
            infoMessage(nullptr, "確認", "inner");
            EXPECT_EQ(inner.messages().size(), 1);
        }
        infoMessage(nullptr, "確認", "outer");
        EXPECT_EQ(outer.messages().size(), 1);
        EXPECT_EQ(outer.messages().front().text, QStringLiteral("outer"));
    }
    // Both scopes have ended, so no dialogs remain: the call shows nothing and gives mrNone.
    EXPECT_EQ(taskMessage(nullptr, "t", "i", "x", mbOK, miNone), mrNone);
}

}  // namespace
