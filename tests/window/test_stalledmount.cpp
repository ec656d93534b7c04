// The window over a real mount that stalls (a FUSE pass-through whose every operation is held
// while the network is gone): a worker registers, lists the day, opens the job list and logs
// in while the share is held, and the entry reaches the file once the share answers.

#include "windowfixture.h"

#include "stallmount.h"

#include <QFile>
#include <QScopeGuard>

using namespace daylo;

namespace {

class StalledMount : public daylo::test::WindowTest {
protected:
    static bool inCi() { return !qEnvironmentVariableIsEmpty("CI"); }
};

TEST_F(StalledMount, AWorkerGoesOnWhileTheShareIsHeldAndTheEntryArrivesOnce)
{
    if (const QString why = daylo::test::StallMount::whyUnavailable(); !why.isEmpty()) {
        if (inCi())
            FAIL() << "a stalling mount is needed here: " << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    daylo::test::StallMount mount;
    ASSERT_TRUE(mount.ok()) << mount.error().toStdString();
    // The office's file on the share; the window reaches it only through the mount.
    const QString onShare = mount.mountPath() + QStringLiteral("/site.db3");
    ASSERT_TRUE(QFile::copy(dbPath, mount.sourcePath() + QStringLiteral("/site.db3")));
    dbPath = mount.sourcePath() + QStringLiteral("/site.db3");  // the checks look past the mount
    writeConnectionFile(onShare);
    start();
    // Every connection to the mount is gone before it is.
    const auto closeFirst = qScopeGuard([&] {
        mount.release();
        closeWindow();
    });
    ASSERT_TRUE(window->startUpCompleted());
    window->tablet().line().setLimit(ShareLine::kDefaultLimit);
    loginRow(4);  // 003
    ASSERT_EQ(window->session().worker().id, "003");

    mount.stall();
    fillWork(QStringLiteral("施工"), QStringLiteral("保留中に登録"));
    startEnd("9", "00", "10", "00");
    dialogs->clear();
    click(find<GradientButton>("registerButton"));
    // Answered from the tablet while the share is still held.
    ASSERT_TRUE(mount.isStalled());
    EXPECT_TRUE(mount.waitUntilHeld());
    EXPECT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_TRUE(find<QLineEdit>("contentEdit")->text().isEmpty());
    EXPECT_EQ(find<QLabel>("shareBarLabel")->text(),
              "共有のデータベースが応答しません。この端末に保存しています（未送信 1件）");
    TextGrid* list = find<TextGrid>("dialygrid");
    EXPECT_TRUE(list->cell(2, 1).startsWith(QStringLiteral("未送信"))) << list->cell(2, 1).toStdString();
    // The day list, the job list and a login are answered too.
    click(step(3));
    EXPECT_GT(find<TextGrid>("projectGrid")->rowCount(), 1);
    click(step(6));
    loginRow(2);
    EXPECT_EQ(window->session().worker().id, "001");
    loginRow(4);
    EXPECT_EQ(window->session().worker().id, "003");
    EXPECT_TRUE(mount.isStalled());

    mount.release();
    EXPECT_TRUE(waitFor([&] {
        window->tablet().noteTouch();
        return find<QWidget>("shareBar")->isHidden();
    }, 30000));
    EXPECT_EQ(dbRows("select count(*) from workdialy where wdata3='保留中に登録'"), QStringList({"1"}));
    EXPECT_EQ(dbRows("pragma integrity_check"), QStringList({"ok"}));
}

}  // namespace
