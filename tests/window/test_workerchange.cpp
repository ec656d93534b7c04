// One tablet, many workers: what the next worker finds after an idle logout or a login,
// and the tablet's own options kept the moment they are chosen.

#include "windowfixture.h"

#include "core/idlewatch.h"
#include "core/paths.h"
#include "entrypages/startendpage.h"

#include <QItemSelectionModel>

using namespace daylo;

namespace {

class WorkerChange : public daylo::test::WindowTest {
protected:
    void startWithWorkers()
    {
        // Two workers besides the sample ones, and two rows of yesterday for the first of them.
        for (const char* sql : {"insert into user_list(user_id,user_name,computer_name,w_ntanka,w_gtanka,office) "
                                "values('005','作業員5','','0','0','0')",
                                "insert into user_list(user_id,user_name,computer_name,w_ntanka,w_gtanka,office) "
                                "values('006','作業員6','','0','0','0')"})
            daylo::test::plainExec(dbPath, QString::fromUtf8(sql));
        for (int id : {100, 101}) {
            daylo::test::plainExec(dbPath, QStringLiteral("insert into workdialy(dialy_id,user_id,work_date,starttime,"
                                                          "endtime,wdata1,wdata2,wdata3,atime,daykind) values(%1,'005',"
                                                          "'%2','%3:00:00','%4:00:00','J','K','C','1:00:00',0)")
                                               .arg(id)
                                               .arg(clock_.today().addDays(-1).toString(QStringLiteral("yyyy/MM/dd")))
                                               .arg(id - 92)
                                               .arg(id - 91));
        }
        writeConnectionFile(dbPath, 1);
        start();
        ASSERT_TRUE(window->startUpCompleted());
    }
    // Logs in through ログイン, tapping the worker's line of the user list.
    void logInAs(const QString& id)
    {
        click(find<GradientButton>("loginButton"));
        TextGrid* users = find<TextGrid>("userGrid");
        int row = 0;
        for (int r = 1; r < users->rowCount() && row == 0; ++r) {
            if (users->cell(1, r) == id)
                row = r;
        }
        ASSERT_GT(row, 0) << id.toStdString();
        doubleClickRow(users, row);
        ASSERT_EQ(window->session().worker().id, id);
    }
    // Another day and half an entry.
    void enterSomething()
    {
        window->session().setReportDate(clock_.today().addDays(-1));
        window->session().reloadDay();
        find<ReportPage>("reportPage")->setWorkKind(QStringLiteral("施工"));
        typeText(find<QPlainTextEdit>("notesEdit"), QStringLiteral("途中"));
    }
    // A row of the day deleted, its undo offered.
    void deleteFirstLine()
    {
        ASSERT_EQ(window->session().deleteLine(1), EntrySession::Deletion::Deleted);
        ASSERT_TRUE(window->session().undoOffered());
    }
    IdleWatch* idleWatch() { return &window->turn().idleWatch(); }
};

TEST_F(WorkerChange, AnIdleLogoutLeavesNobodyChosenAndTheLanguagePanelClosed)
{
    startWithWorkers();
    logInAs(QStringLiteral("005"));
    click(find<GradientButton>("languageButton"));
    ASSERT_TRUE(find<QWidget>("languagePanel")->isVisible());
    // Left as it is, past the limit on the test clock.
    clock_.set(clock_.now().addSecs(idleWatch()->limit() + 1));
    idleWatch()->check();
    ASSERT_TRUE(waitFor([&] { return !window->session().loggedIn(); }));
    EXPECT_EQ(page(), find<QWidget>("userPage"));
    EXPECT_FALSE(find<QWidget>("languagePanel")->isVisible());
    TextGrid* users = find<TextGrid>("userGrid");
    EXPECT_EQ(users->currentRow(), 0);
    EXPECT_FALSE(users->selectionModel()->hasSelection()) << "the last worker still highlighted";
}

TEST_F(WorkerChange, TheSameWorkerAgainKeepsWhatTheyHadAnotherWorkerStartsClean)
{
    startWithWorkers();
    logInAs(QStringLiteral("005"));
    enterSomething();
    const QDate yesterday = clock_.today().addDays(-1);
    struct Case {
        const char* next;
        bool keeps;
    } cases[] = {{"005", true}, {"006", false}};  // in this order: the second finds the first's entry
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        deleteFirstLine();
        logInAs(QString::fromLatin1(c.next));
        EXPECT_EQ(page(), find<QWidget>("reportPage"));
        EXPECT_EQ(find<QLineEdit>("kindEdit")->text(), c.keeps ? QStringLiteral("施工") : QString());
        EXPECT_EQ(find<QPlainTextEdit>("notesEdit")->toPlainText(), c.keeps ? QStringLiteral("途中") : QString());
        EXPECT_EQ(window->session().reportDate(), c.keeps ? yesterday : clock_.today());
        // Any login ends the offer (the session's rule); the other worker must not see one.
        EXPECT_FALSE(window->session().undoOffered());
        EXPECT_FALSE(find<QWidget>("undoBar")->isVisible());
    }
}

TEST_F(WorkerChange, TheTabletsOptionsAreWrittenTheMomentTheyAreChosen)
{
    startWithWorkers();
    logInAs(QStringLiteral("000"));
    click(find<GradientButton>("settingsButton"));
    ASSERT_EQ(page(), find<QWidget>("settingsPage"));
    click(find<GradientButton>("loginSettingsTab"));
    const QString file = tabletOptionsPath(dataFolder);
    struct Step {
        const char* group;
        int item;
        const char* written;
    } steps[] = {
        {"idleLogout", 3, "[IDLELOGOUT]=300\r\n[LANGUAGE]=ja\r\n[SHARE_WAIT_MS]=1000\r\n[KIOSK]=0\r\n[LOGOUT_AFTER_REGISTER]=0\r\n[PAY_LINE]=1\r\n"},
        {"tabletLanguage", 2, "[IDLELOGOUT]=300\r\n[LANGUAGE]=vi\r\n[SHARE_WAIT_MS]=1000\r\n[KIOSK]=0\r\n[LOGOUT_AFTER_REGISTER]=0\r\n[PAY_LINE]=1\r\n"},
        {"idleLogout", 0, "[IDLELOGOUT]=0\r\n[LANGUAGE]=vi\r\n[SHARE_WAIT_MS]=1000\r\n[KIOSK]=0\r\n[LOGOUT_AFTER_REGISTER]=0\r\n[PAY_LINE]=1\r\n"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.written);
        click(find<RadioGroup>(QString::fromLatin1(s.group))->item(s.item));
        // Read back at once, the window still open: no close or restart wrote it.
        EXPECT_EQ(daylo::test::readFile(file), QByteArray(s.written));
        EXPECT_TRUE(window->isVisible());
    }
    // Only the whole file, never a part of one beside it.
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList({QStringLiteral("*tablet_options*")}, QDir::Files),
              QStringList({QFileInfo(file).fileName()}));
}

}  // namespace
