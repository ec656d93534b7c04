// Start-up, layout and closing of the real window.

#include "application.h"
#include "connectionfile.h"
#include "paths.h"
#include "windowfixture.h"

#include <QDir>
#include <QStatusBar>

#include <sqlite3.h>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::readFile;
using daylo::test::writeFile;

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
    EXPECT_EQ(readFile(connectionFilePath(dataFolder)),
              ("[DATABASE]=" + defaultDatabasePath(dataFolder) + "\r\n[INPUTMODE]=0\r\n"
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
    EXPECT_EQ(window->settingsPage->databaseEdit->text(), dbPath);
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
    EXPECT_EQ(page(), window->reportPage);
    EXPECT_TRUE(window->userIdLabel->text().isEmpty());
    EXPECT_FALSE(window->settingsButton->isVisible());
    EXPECT_EQ(window->statusPanels[3]->text(), dbPath);
    EXPECT_EQ(window->settingsPage->inputStyle->itemIndex(), 1);
    EXPECT_EQ(window->reportPage->kindTitle->text(), "作業種別");
    EXPECT_EQ(window->stepButtons[2]->caption(), "仕事番号");
    EXPECT_EQ(window->reportPage->dayList->headerTexts(),
              QStringList({"", "時間", "仕事番号", "作業種別", "作業内容"}));
    // Start/end entry by default; the rate in force is the base rate.
    EXPECT_TRUE(window->reportPage->startEndPanel->isVisible());
    EXPECT_FALSE(window->reportPage->durationPanel->isVisible());
    EXPECT_EQ(window->work.rate.toText(), "1500");
    // Today, 2015-05-07, a Thursday: the real era and weekday factors.
    EXPECT_EQ(window->reportPage->eraLabel->text(), "平成");
    EXPECT_EQ(window->reportPage->yearBox->text(), "27");
    EXPECT_EQ(window->reportPage->weekdayLabel->text(), "木");
    EXPECT_EQ(window->statusPanels[2]->text(), "平日");
    EXPECT_EQ(window->work.overtimeFactor, "1.25");
    // The users are listed with their departments.
    EXPECT_EQ(window->userPage->userGrid->cell(2, 1), "工事部");
    EXPECT_EQ(window->userPage->userGrid->cell(3, 1), "管理者");
}

TEST_F(StartUp, PagesNotShownFirstAreMadeAfterTheFirstFrameWithTheStartsState)
{
    plainExec(dbPath, "update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'");
    writeConnectionFile(dbPath);
    QDir().mkpath(dataFolder + "/conf");
    writeFile(dataFolder + "/conf/userGrid.ini", "[StringGrid_Colwidths[1]]=77\r\n");
    window = std::make_unique<MainWindow>(*data);
    window->resize(1694, 1121);
    window->show();  // the start-up runs; nothing has been painted yet
    ASSERT_TRUE(window->startUpCompleted());
    const auto made = [&] {
        return QList<bool>({window->calendarPage.isMade(), window->keypadPage.isMade(), window->jobPage.isMade(),
                            window->kindPage.isMade(), window->contentPage.isMade(), window->ratePage.isMade(),
                            window->userPage.isMade()});
    };
    EXPECT_EQ(made(), QList<bool>(7, false));
    // Asked for early, a page is made at once with what the start-up gave the window.
    TextGrid* users = window->userPage->userGrid;
    EXPECT_EQ(users->cell(3, 1), "管理者");
    EXPECT_EQ(users->headerTexts(), QStringList({"", "ID", "部　署", "名　前"}));
    EXPECT_EQ(users->colWidth(1), 77);
    EXPECT_EQ(made(), QList<bool>({false, false, false, false, false, false, true}));
    // The first frame, then the rest.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(made(), QList<bool>(7, true));
    EXPECT_EQ(window->calendarPage->monthLabel->text(), "2015年05月07日");
    EXPECT_EQ(window->calendarPage->calendarGrid->headerTexts().value(1), "日");
    EXPECT_EQ(window->calendarPage->calendarGrid->cell(5, 2), "7");  // Thursday of the second week
    EXPECT_EQ(window->jobPage->windowTitle(), "仕事番号");
    EXPECT_EQ(window->jobPage->grid->headerTexts().value(2), "得意先名称");
    EXPECT_GT(window->jobPage->grid->rowCount(), 1);  // the job list followed the pages
    EXPECT_EQ(window->kindPage->windowTitle(), "作業種別");
    EXPECT_EQ(window->kindPage->grid->cell(1, 2), "施工");
    EXPECT_EQ(window->ratePage->rateBox->text(), "1500");
    EXPECT_TRUE(window->keypadPage->hourReadout->text().isEmpty());
}

TEST_F(StartUp, DurationEntryShowsTheDurationSelectors)
{
    setTitle("[Admin_Opt5]=True\r\n[Project_Number]=工番");
    writeConnectionFile(dbPath);
    start();
    EXPECT_TRUE(window->reportPage->durationPanel->isVisible());
    EXPECT_FALSE(window->reportPage->startEndPanel->isVisible());
    EXPECT_TRUE(window->reportPage->kindTitle->text().isEmpty());  // no TITLE12 setting
    EXPECT_EQ(window->stepButtons[2]->caption(), "工番");
}

TEST_F(StartUp, RegisteredListsFillTheKindAndContentGrids)
{
    plainExec(dbPath, "update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'");
    plainExec(dbPath, "update text_conf set notes='現場視察' where kind='Dialy_List2'");
    writeConnectionFile(dbPath);
    start();
    TextGrid* kinds = window->kindPage->grid;
    EXPECT_EQ(kinds->rowCount(), 3);
    EXPECT_EQ(kinds->cell(1, 1), "打合");
    EXPECT_EQ(kinds->cell(1, 2), "施工");
    EXPECT_EQ(window->contentPage->grid->cell(1, 1), "現場視察");
}

TEST_F(StartUp, ADatabaseThatIsNotADatabaseEndsTheStartWithAMessage)
{
    writeFile(path("broken.db3"), QByteArray("not a database").repeated(300));
    writeConnectionFile(path("broken.db3"));
    start();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("データベースではありません"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readFile(path("broken.db3")), QByteArray("not a database").repeated(300));
}

TEST_F(StartUp, LayoutFollowsTheOrientation)
{
    writeConnectionFile(dbPath);
    start();
    window->resize(1694, 1121);
    QApplication::processEvents();
    EXPECT_EQ(window->reportPage->entryPanel->geometry().width(), 650);
    EXPECT_EQ(window->reportPage->entryPanel->x(), 0);
    EXPECT_EQ(window->reportPage->dayList->x(), 650);
    EXPECT_EQ(window->closeButton->x(), window->frameGeometry().width() - 200);
    window->resize(1121, 1694);
    QApplication::processEvents();
    EXPECT_EQ(window->reportPage->entryPanel->height(), 495);
    EXPECT_EQ(window->reportPage->dayList->y(), 495);
    // Everything on the panel stays inside it.
    for (QWidget* w : window->reportPage->entryPanel->findChildren<QWidget*>()) {
        if (w->isVisibleTo(window->reportPage->entryPanel) && w->parentWidget() == window->reportPage->entryPanel) {
            EXPECT_TRUE(window->reportPage->entryPanel->rect().contains(w->geometry()))
                << w->objectName().toStdString();
        }
    }
}

TEST_F(StartUp, ColumnWidthsSurviveARestart)
{
    writeConnectionFile(dbPath);
    start();
    TextGrid* list = window->reportPage->dayList;
    list->setColWidth(2, 222);
    window->userPage->userGrid->setColWidth(3, 333);
    QList<int> widths;
    for (int c = 0; c < list->columnCount(); ++c)
        widths << list->colWidth(c);
    window->close();
    EXPECT_EQ(readFile(dataFolder + "/conf/dialygrid.ini"), columnWidthsText(widths).toLatin1());
    EXPECT_TRUE(readFile(dataFolder + "/conf/dialygrid.ini").contains("[StringGrid_Colwidths[2]]=222\r\n"));
    window.reset();
    start();
    for (int c = 0; c < widths.size(); ++c)
        EXPECT_EQ(window->reportPage->dayList->colWidth(c), widths[c]) << c;
    EXPECT_FALSE(window->reportPage->dayList->fitsColumnsToWidth());  // the worker's widths now
    EXPECT_EQ(window->userPage->userGrid->colWidth(3), 333);
}

TEST_F(StartUp, AConnectionFileThatCannotBeWrittenKeepsTheWindowOpen)
{
    writeConnectionFile(dbPath);
    start();
    // The conf folder replaced by a file: nothing can be written there.
    QDir(dataFolder + "/conf").removeRecursively();
    writeFile(dataFolder + "/conf", "in the way");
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
        {"an empty file", [](const QString& p) { writeFile(p, QByteArray()); }},
        {"another program's database", [](const QString& p) { plainExec(p, "create table other(a)"); }},
        {"a file of zeros", [](const QString& p) { writeFile(p, QByteArray(8192, '\0')); }},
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
    const QByteArray whole = readFile(dbPath);
    const QByteArray half = whole.left(whole.size() / 2);
    writeFile(path("half.db3"), half);
    writeConnectionFile(path("half.db3"));
    start();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readFile(path("half.db3")), half);
}

}  // namespace

namespace {

// Records the pointer's shape each time the database runs the probe function.
void recordCursor(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* seen = static_cast<QList<int>*>(sqlite3_user_data(ctx));
    const QCursor* c = QGuiApplication::overrideCursor();
    seen->append(c ? int(c->shape()) : -1);
    sqlite3_result_int(ctx, 1);
}

class BusyCursor : public daylo::test::TempEnvironment {};

TEST_F(BusyCursor, ShownWhileADatabaseCallRunsAndGoneAfterEvenOnAnError)
{
    Database data;
    data.open(path("busy.db3"));
    useBusyCursor(data);
    QList<int> seen;
    sqlite3_create_function(data.handle(), "probe", 0, SQLITE_UTF8, &seen, recordCursor, nullptr, nullptr);
    data.query("select probe()");
    data.queryFirstRow("select probe()", 0);
    data.exec("select probe()");
    EXPECT_EQ(seen, QList<int>({Qt::WaitCursor, Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_THROW(data.query("select probe() from no_such_table"), DbError);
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
            files.insert(f.fileName(), readFile(f.filePath()));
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
        writeFile(dataFolder + "/conf/dialygrid.ini", "[StringGrid_Colwidths[2]]=222\r\n");
        writeFile(dataFolder + "/conf/userGrid.ini", "[StringGrid_Colwidths[3]]=333\r\n");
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
             writeFile(path("broken.db3"), QByteArray("not a database").repeated(300));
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
             writeFile(path("half.db3"), readFile(dbPath).left(4096));
             return path("half.db3");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareLocalFiles(c.prepare());
        const auto before = LocalFiles(dataFolder).read();
        dialogs->clear();
        window = std::make_unique<MainWindow>(*data);
        EXPECT_EQ(showAndRun(*window), 1);  // returns at once: no event loop is entered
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
    writeFile(connectionFilePath(dataFolder), huge);
    window = std::make_unique<MainWindow>(*data);
    EXPECT_EQ(showAndRun(*window), 1);
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(readFile(connectionFilePath(dataFolder)), huge);
    EXPECT_FALSE(QFile::exists(dataFolder + "/conf/dialygrid.ini"));
}

TEST_F(FailedStartUp, CancellingTheDatabaseChoiceKeepsTheChoicesAndWidthsThatWereRead)
{
    prepareLocalFiles(path("gone/nothing.db3"));
    const QByteArray widths = readFile(dataFolder + "/conf/dialygrid.ini");
    window = std::make_unique<MainWindow>(*data);
    EXPECT_EQ(showAndRun(*window), 0);  // cancelled: the program ends
    EXPECT_FALSE(window->startUpFailed());
    EXPECT_EQ(readFile(connectionFilePath(dataFolder)),
              ("[DATABASE]=" + path("gone/nothing.db3") + "\r\n[INPUTMODE]=1\r\n[LISTOPTION]=2\r\n").toUtf8());
    EXPECT_EQ(readFile(dataFolder + "/conf/dialygrid.ini"), widths);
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
    EXPECT_EQ(window->settingsPage->databaseEdit->text(), dbPath);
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
    QDir().mkpath(connectionFilePath(dataFolder));  // a folder where the file should be
    dialogs->clear();
    window->closeButton->click();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("接続設定ファイルを保存できません。"));
    window->closeButton->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(messages().size(), 1);  // told once
}

TEST_F(StartUp, TheWindowTitleIsTheProgramsNameAlone)
{
    setApplicationNames(*QCoreApplication::instance());
    writeConnectionFile(dbPath);
    start();
    EXPECT_EQ(window->windowTitle(), "作業日報入力");
    // Qt appends a display name to every window title on desktop platforms: none is set.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

}  // namespace
