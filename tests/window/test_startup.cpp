// Start-up, layout and closing of the real window.

#include "application.h"
#include "connectionfile.h"
#include "paths.h"
#include "windowfixture.h"

#include <QDir>
#include <QStatusBar>

#include <sqlite3.h>

using namespace daylo;
using daylo::test::PlainExec;
using daylo::test::ReadFile;
using daylo::test::WriteFile;

namespace {

class StartUp : public daylo::test::WindowTest {};

TEST_F(StartUp, WithoutAConnectionFileItAsksForTheDatabaseAndCancelClosesTheWindow)
{
    start();
    ASSERT_EQ(messages(), QStringList({"データベースの接続先を指定してください"}));
    EXPECT_EQ(dialogs->messages().front().instruction, "確認");
    EXPECT_EQ(dialogs->fileFolders(), QStringList({""}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->startUpCompleted());
    // Closing wrote the connection file with the default database path.
    EXPECT_EQ(ReadFile(ConnectionFilePath(dataFolder)),
              ("[DATABASE]=" + DefaultDatabasePath(dataFolder) + "\r\n[INPUTMODE]=0\r\n"
               "[LISTOPTION]=0\r\n").toUtf8());
}

TEST_F(StartUp, AChosenDatabaseIsUsedFromTheNextStart)
{
    writeConnectionFile(path("missing/nothing.db3"));
    dialogs->queueFile(dbPath);
    start();
    EXPECT_EQ(dialogs->fileFolders(), QStringList({path("missing")}));  // the named file's folder
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->startUpCompleted());  // stopped: no database opened
    EXPECT_EQ(window->TabSheet8->database->text(), dbPath);
    window->close();
    window.reset();
    dialogs->clear();
    start();
    EXPECT_TRUE(window->startUpCompleted());
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(StartUp, WithAConnectionFileTheReportPageShowsNobodyLoggedIn)
{
    writeConnectionFile(dbPath, 1, 0);
    start();
    ASSERT_TRUE(window->startUpCompleted());
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(page(), window->TabSheet3);
    EXPECT_TRUE(window->userID->text().isEmpty());
    EXPECT_FALSE(window->GradBtn7->isVisible());
    EXPECT_EQ(window->statusPanels[3]->text(), dbPath);
    EXPECT_EQ(window->TabSheet8->inputmode->ItemIndex(), 1);
    EXPECT_EQ(window->TabSheet3->wtitle2->text(), "作業種別");
    EXPECT_EQ(window->stepButtons[2]->Caption(), "仕事番号");
    EXPECT_EQ(window->TabSheet3->dialygrid->HeaderTexts(),
              QStringList({"", "時間", "仕事番号", "作業種別", "作業内容"}));
    // Start/end entry by default; the rate in force is the base rate.
    EXPECT_TRUE(window->TabSheet3->timepanel->isVisible());
    EXPECT_FALSE(window->TabSheet3->hourpanel->isVisible());
    EXPECT_EQ(window->work.WDATA4.toText(), "1500");
    // Today, 2015-05-07, a Thursday: the real era and weekday factors.
    EXPECT_EQ(window->TabSheet3->eraLabel->text(), "平成");
    EXPECT_EQ(window->TabSheet3->YERBOX->text(), "27");
    EXPECT_EQ(window->TabSheet3->Weekpl->text(), "木");
    EXPECT_EQ(window->statusPanels[2]->text(), "平日");
    EXPECT_EQ(window->work.over_avr, "1.25");
    // The users are listed with their departments.
    EXPECT_EQ(window->TabSheet9->userGrid->Cells(2, 1), "工事部");
    EXPECT_EQ(window->TabSheet9->userGrid->Cells(3, 1), "管理者");
}

TEST_F(StartUp, PagesNotShownFirstAreMadeAfterTheFirstFrameWithTheStartsState)
{
    PlainExec(dbPath, "update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'");
    writeConnectionFile(dbPath);
    QDir().mkpath(dataFolder + "/conf");
    WriteFile(dataFolder + "/conf/userGrid.ini", "[StringGrid_Colwidths[1]]=77\r\n");
    window = std::make_unique<Tftdwdialy>(*data);
    window->resize(1694, 1121);
    window->show();  // the start-up runs; nothing has been painted yet
    ASSERT_TRUE(window->startUpCompleted());
    const auto made = [&] {
        return QList<bool>({window->TabSheet1.isMade(), window->TabSheet2.isMade(), window->TabSheet4.isMade(),
                            window->TabSheet5.isMade(), window->TabSheet6.isMade(), window->TabSheet7.isMade(),
                            window->TabSheet9.isMade()});
    };
    EXPECT_EQ(made(), QList<bool>(7, false));
    // Asked for early, a page is made at once with what the start-up gave the window.
    TStringGrid* users = window->TabSheet9->userGrid;
    EXPECT_EQ(users->Cells(3, 1), "管理者");
    EXPECT_EQ(users->HeaderTexts(), QStringList({"", "ID", "部　署", "名　前"}));
    EXPECT_EQ(users->ColWidths(1), 77);
    EXPECT_EQ(made(), QList<bool>({false, false, false, false, false, false, true}));
    // The first frame, then the rest.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(made(), QList<bool>(7, true));
    EXPECT_EQ(window->TabSheet1->Monthpl->text(), "2015年05月07日");
    EXPECT_EQ(window->TabSheet1->calendergrid->HeaderTexts().value(1), "日");
    EXPECT_EQ(window->TabSheet1->calendergrid->Cells(5, 2), "7");  // Thursday of the second week
    EXPECT_EQ(window->TabSheet4->windowTitle(), "仕事番号");
    EXPECT_EQ(window->TabSheet4->grid->HeaderTexts().value(2), "得意先名称");
    EXPECT_GT(window->TabSheet4->grid->RowCount(), 1);  // the job list followed the pages
    EXPECT_EQ(window->TabSheet5->windowTitle(), "作業種別");
    EXPECT_EQ(window->TabSheet5->grid->Cells(1, 2), "施工");
    EXPECT_EQ(window->TabSheet7->WDATA4->text(), "1500");
    EXPECT_TRUE(window->TabSheet2->tempHour->text().isEmpty());
}

TEST_F(StartUp, DurationEntryShowsTheDurationSelectors)
{
    setTitle("[Admin_Opt5]=True\r\n[Project_Number]=工番");
    writeConnectionFile(dbPath);
    start();
    EXPECT_TRUE(window->TabSheet3->hourpanel->isVisible());
    EXPECT_FALSE(window->TabSheet3->timepanel->isVisible());
    EXPECT_TRUE(window->TabSheet3->wtitle2->text().isEmpty());  // no TITLE12 setting
    EXPECT_EQ(window->stepButtons[2]->Caption(), "工番");
}

TEST_F(StartUp, RegisteredListsFillTheKindAndContentGrids)
{
    PlainExec(dbPath, "update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'");
    PlainExec(dbPath, "update text_conf set notes='現場視察' where kind='Dialy_List2'");
    writeConnectionFile(dbPath);
    start();
    TStringGrid* kinds = window->TabSheet5->grid;
    EXPECT_EQ(kinds->RowCount(), 3);
    EXPECT_EQ(kinds->Cells(1, 1), "打合");
    EXPECT_EQ(kinds->Cells(1, 2), "施工");
    EXPECT_EQ(window->TabSheet6->grid->Cells(1, 1), "現場視察");
}

TEST_F(StartUp, ADatabaseThatIsNotADatabaseEndsTheStartWithAMessage)
{
    WriteFile(path("broken.db3"), QByteArray("not a database").repeated(300));
    writeConnectionFile(path("broken.db3"));
    start();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("データベースではありません"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadFile(path("broken.db3")), QByteArray("not a database").repeated(300));
}

TEST_F(StartUp, LayoutFollowsTheOrientation)
{
    writeConnectionFile(dbPath);
    start();
    window->resize(1694, 1121);
    QApplication::processEvents();
    EXPECT_EQ(window->TabSheet3->Panel8->geometry().width(), 650);
    EXPECT_EQ(window->TabSheet3->Panel8->x(), 0);
    EXPECT_EQ(window->TabSheet3->dialygrid->x(), 650);
    EXPECT_EQ(window->GradBtn6->x(), window->frameGeometry().width() - 200);
    window->resize(1121, 1694);
    QApplication::processEvents();
    EXPECT_EQ(window->TabSheet3->Panel8->height(), 495);
    EXPECT_EQ(window->TabSheet3->dialygrid->y(), 495);
    // Everything on the panel stays inside it.
    for (QWidget* w : window->TabSheet3->Panel8->findChildren<QWidget*>()) {
        if (w->isVisibleTo(window->TabSheet3->Panel8) && w->parentWidget() == window->TabSheet3->Panel8) {
            EXPECT_TRUE(window->TabSheet3->Panel8->rect().contains(w->geometry()))
                << w->objectName().toStdString();
        }
    }
}

TEST_F(StartUp, ColumnWidthsSurviveARestart)
{
    writeConnectionFile(dbPath);
    start();
    window->TabSheet3->dialygrid->setColWidths(2, 222);
    window->TabSheet9->userGrid->setColWidths(3, 333);
    window->close();
    EXPECT_EQ(ReadFile(dataFolder + "/conf/dialygrid.ini"),
              "[StringGrid_Colwidths[0]]=0\r\n[StringGrid_Colwidths[1]]=117\r\n"
              "[StringGrid_Colwidths[2]]=222\r\n[StringGrid_Colwidths[3]]=127\r\n"
              "[StringGrid_Colwidths[4]]=217\r\n");
    window.reset();
    start();
    EXPECT_EQ(window->TabSheet3->dialygrid->ColWidths(2), 222);
    EXPECT_EQ(window->TabSheet9->userGrid->ColWidths(3), 333);
}

TEST_F(StartUp, AConnectionFileThatCannotBeWrittenKeepsTheWindowOpen)
{
    writeConnectionFile(dbPath);
    start();
    // The conf folder replaced by a file: nothing can be written there.
    QDir(dataFolder + "/conf").removeRecursively();
    WriteFile(dataFolder + "/conf", "in the way");
    dialogs->clear();
    window->close();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("接続設定ファイルを保存できません。"));
}

}  // namespace

namespace {

TEST_F(StartUp, FilesWithoutTheProgramsTablesEndTheStartWithAClearMessage)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"an empty file", [](const QString& p) { WriteFile(p, QByteArray()); }},
        {"another program's database", [](const QString& p) { PlainExec(p, "create table other(a)"); }},
        {"a file of zeros", [](const QString& p) { WriteFile(p, QByteArray(8192, '\0')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("case.db3"));
        QFile::remove(file);
        if (QString(c.name) == "another program's database") {
            sqlite3* db = nullptr;
            sqlite3_open(file.toUtf8().constData(), &db);
            sqlite3_close(db);
        }
        c.make(file);
        writeConnectionFile(file);
        dialogs->clear();
        start();
        ASSERT_EQ(dialogs->messages().size(), 1);
        EXPECT_TRUE(messages().front().contains("データベースではありません")) << messages().front().toStdString();
        EXPECT_FALSE(window->isVisible());
        window.reset();
    }
}

TEST_F(StartUp, ACutShortDatabaseIsReportedAndLeftAsItWas)
{
    const QByteArray whole = ReadFile(dbPath);
    const QByteArray half = whole.left(whole.size() / 2);
    WriteFile(path("half.db3"), half);
    writeConnectionFile(path("half.db3"));
    start();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadFile(path("half.db3")), half);
}

}  // namespace

namespace {

// Records the pointer's shape each time the database runs the probe function.
void RecordCursor(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* seen = static_cast<QList<int>*>(sqlite3_user_data(ctx));
    const QCursor* c = QGuiApplication::overrideCursor();
    seen->append(c ? int(c->shape()) : -1);
    sqlite3_result_int(ctx, 1);
}

class BusyCursor : public daylo::test::TempEnvironment {};

TEST_F(BusyCursor, ShownWhileADatabaseCallRunsAndGoneAfterEvenOnAnError)
{
    TDataModule1 data;
    data.OpenDatabase(path("busy.db3"));
    UseBusyCursor(data);
    QList<int> seen;
    sqlite3_create_function(data.handle(), "probe", 0, SQLITE_UTF8, &seen, RecordCursor, nullptr, nullptr);
    data.QueryRows("select probe()");
    data.QueryFieldList("select probe()", 0);
    data.ExecSql("select probe()");
    EXPECT_EQ(seen, QList<int>({Qt::WaitCursor, Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_THROW(data.QueryRows("select probe() from no_such_table"), DbError);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace

namespace {

// The tablet's own files, byte for byte, before and after a start.
class LocalFiles {
public:
    explicit LocalFiles(const QString& dataFolder) : folder_(dataFolder + "/conf") {}
    QMap<QString, QByteArray> read() const
    {
        QMap<QString, QByteArray> files;
        for (const QFileInfo& f : QDir(folder_).entryInfoList(QDir::Files))
            files.insert(f.fileName(), ReadFile(f.filePath()));
        return files;
    }

private:
    QString folder_;
};

class FailedStartUp : public daylo::test::WindowTest {
protected:
    // A connection file with choices that differ from the defaults, and a worker's widths.
    void prepareLocalFiles(const QString& database)
    {
        writeConnectionFile(database, 1, 2);
        WriteFile(dataFolder + "/conf/dialygrid.ini", "[StringGrid_Colwidths[2]]=222\r\n");
        WriteFile(dataFolder + "/conf/userGrid.ini", "[StringGrid_Colwidths[3]]=333\r\n");
    }
};

TEST_F(FailedStartUp, WritesNothingBackAndEndsTheProgram)
{
    struct Case {
        const char* name;
        std::function<QString()> prepare;  // returns the database path
    } cases[] = {
        {"not a database",
         [this] {
             WriteFile(path("broken.db3"), QByteArray("not a database").repeated(300));
             return path("broken.db3");
         }},
        {"another program's file",
         [this] {
             sqlite3* db = nullptr;
             sqlite3_open(path("other.db3").toUtf8().constData(), &db);
             sqlite3_exec(db, "create table Other(a)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return path("other.db3");
         }},
        {"a cut-short file",
         [this] {
             WriteFile(path("half.db3"), ReadFile(dbPath).left(4096));
             return path("half.db3");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareLocalFiles(c.prepare());
        const auto before = LocalFiles(dataFolder).read();
        dialogs->clear();
        window = std::make_unique<Tftdwdialy>(*data);
        EXPECT_EQ(ShowAndRun(*window), 1);  // returns at once: no event loop is entered
        EXPECT_TRUE(window->startUpFailed());
        EXPECT_EQ(dialogs->messages().size(), 1);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(LocalFiles(dataFolder).read(), before);
        window.reset();
    }
}

TEST_F(FailedStartUp, AConnectionFileTooLargeToBeOursIsLeftAsItIs)
{
    QDir().mkpath(dataFolder + "/conf");
    const QByteArray huge = "[DATABASE]=" + dbPath.toUtf8() + "\r\n" + QByteArray(2 * 1024 * 1024, 'x');
    WriteFile(ConnectionFilePath(dataFolder), huge);
    window = std::make_unique<Tftdwdialy>(*data);
    EXPECT_EQ(ShowAndRun(*window), 1);
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(ReadFile(ConnectionFilePath(dataFolder)), huge);
    EXPECT_FALSE(QFile::exists(dataFolder + "/conf/dialygrid.ini"));
}

TEST_F(FailedStartUp, CancellingTheDatabaseChoiceKeepsTheChoicesAndWidthsThatWereRead)
{
    prepareLocalFiles(path("gone/nothing.db3"));
    const QByteArray widths = ReadFile(dataFolder + "/conf/dialygrid.ini");
    window = std::make_unique<Tftdwdialy>(*data);
    EXPECT_EQ(ShowAndRun(*window), 0);  // cancelled: the program ends
    EXPECT_FALSE(window->startUpFailed());
    EXPECT_EQ(ReadFile(ConnectionFilePath(dataFolder)),
              ("[DATABASE]=" + path("gone/nothing.db3") + "\r\n[INPUTMODE]=1\r\n[LISTOPTION]=2\r\n").toUtf8());
    EXPECT_EQ(ReadFile(dataFolder + "/conf/dialygrid.ini"), widths);
    EXPECT_FALSE(QFile::exists(dataFolder + "/conf/projectGrid.ini"));  // never loaded, never saved
}

TEST_F(FailedStartUp, APathThatNamesAFolderAsksForTheDatabase)
{
    QDir().mkpath(path("afolder.db3"));
    writeConnectionFile(path("afolder.db3"));
    dialogs->queueFile(dbPath);
    start();
    EXPECT_FALSE(window->startUpFailed());
    EXPECT_EQ(messages(), QStringList({"データベースの接続先を指定してください"}));
    EXPECT_EQ(window->TabSheet8->database->text(), dbPath);
    window->close();
    window.reset();
    dialogs->clear();
    start();
    EXPECT_TRUE(window->startUpCompleted());
}

TEST_F(StartUp, AfterTheWriteErrorASecondCloseEndsTheProgram)
{
    writeConnectionFile(dbPath);
    start();
    QDir(dataFolder + "/conf").removeRecursively();
    QDir().mkpath(ConnectionFilePath(dataFolder));  // a folder where the file should be
    dialogs->clear();
    window->GradBtn6->click();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("接続設定ファイルを保存できません。"));
    window->GradBtn6->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(messages().size(), 1);  // told once
}

TEST_F(StartUp, TheWindowTitleIsTheProgramsNameAlone)
{
    SetApplicationNames(*QCoreApplication::instance());
    writeConnectionFile(dbPath);
    start();
    EXPECT_EQ(window->windowTitle(), "作業日報入力");
    // Qt appends a display name to every window title on desktop platforms: none is set.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

}  // namespace
