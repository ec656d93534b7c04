// Start-up, layout and closing of the real window.

#include "app/application.h"
#include "store/connectionfile.h"
#include "core/paths.h"
#include "windowfixture.h"

#include "griddrag.h"

#include <QDir>
#include <QStatusBar>

#include <sqlite3.h>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::readFile;
using daylo::test::writeFile;

namespace {

// Uses the window fixture as it stands; each test starts, checks and closes the real window.
class StartUp : public daylo::test::WindowTest {};

TEST_F(StartUp, WithoutAConnectionFileItAsksForTheDatabaseAndCancelClosesTheWindow)
{
    start();
    ASSERT_EQ(messages(), QStringList({"データベースの接続先を指定してください"}));
    EXPECT_EQ(dialogs->messages().front().instruction, "確認");
    // With no file named, there is no folder to start the file dialog in, so it opens at an empty
    // path.
    EXPECT_EQ(dialogs->fileFolders(), QStringList({""}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->startUpCompleted());
    // Closing wrote the connection file with the default database path.
    EXPECT_EQ(readFile(connectionFilePath(dataFolder)),
              ("[DATABASE]=" + defaultDatabasePath(dataFolder) + "\r\n[INPUTMODE]=0\r\n"
               "[LISTOPTION]=0\r\n").toUtf8());
}

TEST_F(StartUp, AChosenDatabaseIsUsedAtOnceAndFromTheNextStart)
{
    // Names a file inside a folder that does not exist. The queued file is the answer the dialog
    // gives.
    writeConnectionFile(path("missing/nothing.db3"));
    dialogs->queueFile(dbPath);
    start();
    EXPECT_EQ(dialogs->fileFolders(), QStringList({path("missing")}));  // the named file's folder
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->startUpCompleted());  // the start went on with the chosen file
    EXPECT_EQ(find<QLineEdit>("databaseEdit")->text(), dbPath);
    window->close();
    // Closing writes the chosen path. The second start must then open it without asking.
    closeWindow();
    dialogs->clear();
    start();
    EXPECT_TRUE(window->startUpCompleted());
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(StartUp, WithAConnectionFileTheReportPageShowsNobodyLoggedIn)
{
    // INPUTMODE 1 and LISTOPTION 0. The inputStyle index checked below follows the first of these.
    writeConnectionFile(dbPath, 1, 0);
    start();
    ASSERT_TRUE(window->startUpCompleted());
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_TRUE(find<QLabel>("userIdLabel")->text().isEmpty());
    EXPECT_FALSE(find<GradientButton>("settingsButton")->isVisible());
    EXPECT_EQ(find<QLabel>("StatusPanel3")->text(), dbPath);
    EXPECT_EQ(find<RadioGroup>("inputStyle")->itemIndex(), 1);
    EXPECT_EQ(find<QLabel>("kindTitle")->text(), "作業種別");
    EXPECT_EQ(find<GradientButton>("step3")->caption(), "仕事番号");
    EXPECT_EQ(find<TextGrid>("dialygrid")->headerTexts(),
              QStringList({"", "時間", "仕事番号", "作業種別", "作業内容"}));
    // Start/end entry by default; the rate in force is the base rate.
    EXPECT_TRUE(find<QWidget>("startEndPanel")->isVisible());
    EXPECT_FALSE(find<QWidget>("durationPanel")->isVisible());
    EXPECT_EQ(window->session().work().rate.toText(), "1500");
    // Today, 2015-05-07, a Thursday: the real era and weekday factors.
    EXPECT_EQ(find<QLabel>("eraLabel")->text(), "平成");
    EXPECT_EQ(find<DateBox>("yearBox")->text(), "27");
    EXPECT_EQ(find<QLabel>("weekdayLabel")->text(), "木");
    EXPECT_EQ(find<QLabel>("StatusPanel2")->text(), "平日");
    EXPECT_EQ(window->session().work().overtimeFactor, "1.25");
    // The users are listed with their departments.
    EXPECT_EQ(find<TextGrid>("userGrid")->cell(2, 1), "工事部");
    EXPECT_EQ(find<TextGrid>("userGrid")->cell(3, 1), "管理者");
}

TEST_F(StartUp, PagesNotShownFirstAreMadeAfterTheFirstFrameWithTheStartsState)
{
    // The list is stored as lines separated by CR LF in the text_conf row.
    plainExec(dbPath, "update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'");
    writeConnectionFile(dbPath);
    QDir().mkpath(dataFolder + "/conf");
    // A saved width of 77 for the user list's column 1. The page made on demand must read it.
    writeFile(dataFolder + "/conf/userGrid.ini", "[StringGrid_Colwidths[1]]=77\r\n");
    makeWindow();
    window->resize(1694, 1121);
    window->show();  // the start-up runs; nothing has been painted yet
    ASSERT_TRUE(window->startUpCompleted());
    const auto made = [&] {
        QList<bool> out;
        for (const char* name : {"calendarPage", "keypadPage", "jobPage", "kindPage", "contentPage", "ratePage",
                                 "userPage"})
            out << (window->findChild<QWidget*>(name) != nullptr);
        return out;
    };
    // None of the seven pages exists before the first frame.
    EXPECT_EQ(made(), QList<bool>(7, false));
    // Asked for early, a page is made at once with what the start-up gave the window.
    find<GradientButton>("loginButton")->click();
    TextGrid* users = find<TextGrid>("userGrid");
    EXPECT_EQ(users->cell(3, 1), "管理者");
    EXPECT_EQ(users->headerTexts(), QStringList({"", "ID", "部　署", "名　前"}));
    EXPECT_EQ(users->proportions().value(1), 77);  // the width file read
    EXPECT_EQ(made(), QList<bool>({false, false, false, false, false, false, true}));
    // The first frame, then the rest.
    EXPECT_TRUE(waitFor([&] { return made() == QList<bool>(7, true); }));
    EXPECT_EQ(find<QLabel>("monthLabel")->text(), "2015年05月07日");
    EXPECT_EQ(find<TextGrid>("calendarGrid")->headerTexts().value(1), "日");
    // Header column 1 is 日, so columns 1 to 7 run Sunday to Saturday and column 5 is Thursday.
    EXPECT_EQ(find<TextGrid>("calendarGrid")->cell(5, 2), "7");  // Thursday of the second week
    EXPECT_EQ(find<QWidget>("jobPage")->windowTitle(), "仕事番号");
    EXPECT_EQ(find<TextGrid>("projectGrid")->headerTexts().value(2), "得意先名称");
    EXPECT_GT(find<TextGrid>("projectGrid")->rowCount(), 1);  // the job list followed the pages
    EXPECT_EQ(find<QWidget>("kindPage")->windowTitle(), "作業種別");
    EXPECT_EQ(find<TextGrid>("StringGrid3")->cell(1, 2), "施工");
    EXPECT_EQ(find<NumberEdit>("rateBox")->text(), "1500");
    EXPECT_TRUE(find<QLabel>("hourReadout")->text().isEmpty());
}

TEST_F(StartUp, DurationEntryShowsTheDurationSelectors)
{
    // Duration entry and a different job-number caption are switched on through the title settings
    // alone.
    setTitle("[Admin_Opt5]=True\r\n[Project_Number]=工番");
    writeConnectionFile(dbPath);
    start();
    EXPECT_TRUE(find<QWidget>("durationPanel")->isVisible());
    EXPECT_FALSE(find<QWidget>("startEndPanel")->isVisible());
    EXPECT_TRUE(find<QLabel>("kindTitle")->text().isEmpty());  // no TITLE12 setting
    EXPECT_EQ(find<GradientButton>("step3")->caption(), "工番");
}

TEST_F(StartUp, RegisteredListsFillTheKindAndContentGrids)
{
    plainExec(dbPath, "update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'");
    plainExec(dbPath, "update text_conf set notes='現場視察' where kind='Dialy_List2'");
    writeConnectionFile(dbPath);
    start();
    TextGrid* kinds = find<TextGrid>("StringGrid3");
    // One header row plus the two list lines.
    EXPECT_EQ(kinds->rowCount(), 3);
    EXPECT_EQ(kinds->cell(1, 1), "打合");
    EXPECT_EQ(kinds->cell(1, 2), "施工");
    EXPECT_EQ(find<TextGrid>("StringGrid4")->cell(1, 1), "現場視察");
}

TEST_F(StartUp, ADatabaseThatIsNotADatabaseEndsTheStartWithAMessage)
{
    // 4200 bytes of text, large enough to be read as a database file.
    writeFile(path("broken.db3"), QByteArray("not a database").repeated(300));
    writeConnectionFile(path("broken.db3"));
    start();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("データベースではありません"));
    EXPECT_FALSE(window->isVisible());
    // The file is left byte for byte as it was.
    EXPECT_EQ(readFile(path("broken.db3")), QByteArray("not a database").repeated(300));
}

TEST_F(StartUp, ColumnWidthsSurviveARestart)
{
    writeConnectionFile(dbPath);
    start();
    TextGrid* list = find<TextGrid>("dialygrid");
    // Dragged by the worker: kept for this screen size, the other columns fill the rest.
    daylo::test::dragColumnEdge(list, 2, 40);
    const int dragged = list->colWidth(2);
    find<GradientButton>("loginButton")->click();
    ASSERT_TRUE(waitFor([&] { return find<QWidget>("userPage")->isVisible(); }));
    daylo::test::dragColumnEdge(find<TextGrid>("userGrid"), 3, -30);
    const int draggedName = find<TextGrid>("userGrid")->colWidth(3);
    // Captured before the close, because the close writes them to the file.
    const QList<int> proportions = list->proportions();
    window->close();
    // Dragged widths are stored under a key for the current screen, after the proportions.
    const QString key = list->screenKey();
    EXPECT_EQ(readFile(dataFolder + "/conf/dialygrid.ini"),
              (columnWidthsText(proportions) + QStringLiteral("[%1:StringGrid_Colwidths[2]]=%2\r\n").arg(key).arg(dragged))
                  .toLatin1());
    closeWindow();
    start();
    list = find<TextGrid>("dialygrid");
    EXPECT_EQ(list->colWidth(2), dragged);
    EXPECT_TRUE(list->fitsColumnsToWidth());  // the columns not dragged still fill the list
    int sum = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        sum += list->colWidth(c);
    EXPECT_EQ(sum, list->viewport()->width());
    find<GradientButton>("loginButton")->click();
    ASSERT_TRUE(waitFor([&] { return find<QWidget>("userPage")->isVisible(); }));
    EXPECT_EQ(find<TextGrid>("userGrid")->colWidth(3), draggedName);
}

// A close on one screen must not fit the lists of the next start on another.
TEST_F(StartUp, ListsClosedOnOneScreenFillAnother)
{
    // An ASSERT inside a lambda returns only from the lambda. The test itself goes on after a
    // failed wait.
    const auto showOn = [this](QSize screen) {
        start();
        window->resize(screen);
        ASSERT_TRUE(waitFor([&] { return window->size() == screen; }));
        find<GradientButton>("loginButton")->click();
        ASSERT_TRUE(waitFor([&] { return find<QWidget>("userPage")->isVisible(); }));
    };
    // Every visible column inside the list, together as wide as it.
    const auto fills = [](TextGrid* grid) {
        const QHeaderView* header = grid->horizontalHeader();
        const int last = grid->columnCount() - 1;
        // The end of the last section must equal the viewport width.
        EXPECT_EQ(header->sectionPosition(last) + header->sectionSize(last), grid->viewport()->width())
            << grid->objectName().toStdString();
    };
    writeConnectionFile(dbPath);
    showOn({1280, 800});
    window->close();  // a normal close, no column dragged
    closeWindow();
    ASSERT_TRUE(QFile::exists(dataFolder + "/conf/userGrid.ini"));
    // Two other screens, one portrait and one landscape, each with its own start and close.
    for (const QSize screen : {QSize(800, 1280), QSize(1920, 1200)}) {
        SCOPED_TRACE(screen.width());
        showOn(screen);
        fills(find<TextGrid>("userGrid"));  // 名前 on the screen
        find<QStackedWidget>("pages")->setCurrentWidget(find<QWidget>("reportPage"));
        ASSERT_TRUE(waitFor([&] { return find<TextGrid>("dialygrid")->isVisible(); }));
        fills(find<TextGrid>("dialygrid"));  // not squeezed into the last screen's width
        closeWindow();
    }
}

TEST_F(StartUp, AConnectionFileThatCannotBeWrittenKeepsTheWindowOpen)
{
    writeConnectionFile(dbPath);
    start();
    // The conf folder replaced by a file: nothing can be written there.
    QDir(dataFolder + "/conf").removeRecursively();
    // A file now stands where the conf folder was, so nothing can be created under it.
    writeFile(dataFolder + "/conf", "in the way");
    dialogs->clear();
    window->close();
    // The failed write keeps the window open and is reported in one message.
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
        // Removes the previous case's file, so each case begins from nothing.
        QFile::remove(file);
        if (QString(c.name) == "another program's database") {
            // For this case an empty SQLite file is created first, and make then adds a table of
            // another name to it.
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
        closeWindow();
    }
}

TEST_F(StartUp, ACutShortDatabaseIsReportedAndLeftAsItWas)
{
    const QByteArray whole = readFile(dbPath);
    // Half the bytes of a working database, so the file starts like one but is cut short.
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
    // The list pointer was given as user data when probe was registered. The shape is recorded, or
    // -1 when no override cursor is set.
    auto* seen = static_cast<QList<int>*>(sqlite3_user_data(ctx));
    const QCursor* c = QGuiApplication::overrideCursor();
    seen->append(c ? int(c->shape()) : -1);
    // Returns 1, so the statement yields a row.
    sqlite3_result_int(ctx, 1);
}

class BusyCursor : public daylo::test::TempEnvironment {};

// The window waits for the share's thread: the pointer says so, and not after, even on an error.
TEST_F(BusyCursor, ShownWhileTheWindowWaitsForTheShareAndGoneAfterEvenOnAnError)
{
    ShareLine line;
    useBusyCursor(line);
    QList<int> seen;
    const QString file = path("busy.db3");
    // Opens the file and registers probe on the share's thread. This call runs no probe, so it
    // records nothing.
    line.call([&seen, file](Database& db, ShareCall&) {
        db.open(file);
        sqlite3_create_function(db.handle(), "probe", 0, SQLITE_UTF8, &seen, recordCursor, nullptr, nullptr);
    });
    line.call([](Database& db, ShareCall&) { return db.query("select probe()"); });
    line.call([](Database& db, ShareCall&) { return db.exec("select probe()"); });
    // Each of the two probe calls recorded the wait cursor, and it is gone once the calls return.
    EXPECT_EQ(seen, QList<int>({Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // probe never runs because the table is missing. The cursor must be cleared even though the
    // call throws.
    EXPECT_THROW(line.call([](Database& db, ShareCall&) { return db.query("select probe() from no_such_table"); }),
                 DbError);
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
        // Only plain files, keyed by file name with their bytes, so any write or new file changes
        // the map.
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
        // INPUTMODE 1 and LISTOPTION 2, with widths for two lists. The later tests check that
        // these were kept.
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
             // Only the first 4096 bytes of a working database.
             writeFile(path("half.db3"), readFile(dbPath).left(4096));
             return path("half.db3");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareLocalFiles(c.prepare());
        // Snapshot of the conf folder, compared with the folder after the failed start.
        const auto before = LocalFiles(dataFolder).read();
        dialogs->clear();
        makeWindow();
        EXPECT_EQ(showAndRun(*window), 1);  // returns at once: no event loop is entered
        EXPECT_TRUE(window->startUpFailed());
        EXPECT_EQ(dialogs->messages().size(), 1);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(LocalFiles(dataFolder).read(), before);
        closeWindow();
    }
}

TEST_F(FailedStartUp, AConnectionFileTooLargeToBeOursIsLeftAsItIs)
{
    QDir().mkpath(dataFolder + "/conf");
    // The database line followed by 2 MiB of filler.
    const QByteArray huge = "[DATABASE]=" + dbPath.toUtf8() + "\r\n" + QByteArray(2 * 1024 * 1024, 'x');
    writeFile(connectionFilePath(dataFolder), huge);
    makeWindow();
    EXPECT_EQ(showAndRun(*window), 1);
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(readFile(connectionFilePath(dataFolder)), huge);
    // No width file is written when the start fails.
    EXPECT_FALSE(QFile::exists(dataFolder + "/conf/dialygrid.ini"));
}

TEST_F(FailedStartUp, CancellingTheDatabaseChoiceKeepsTheChoicesAndWidthsThatWereRead)
{
    prepareLocalFiles(path("gone/nothing.db3"));
    const QByteArray widths = readFile(dataFolder + "/conf/dialygrid.ini");
    makeWindow();
    EXPECT_EQ(showAndRun(*window), 0);  // cancelled: the program ends
    EXPECT_FALSE(window->startUpFailed());
    // Rewritten with the path, input mode and list option that were read, so cancelling loses none
    // of them.
    EXPECT_EQ(readFile(connectionFilePath(dataFolder)),
              ("[DATABASE]=" + path("gone/nothing.db3") + "\r\n[INPUTMODE]=1\r\n[LISTOPTION]=2\r\n").toUtf8());
    EXPECT_EQ(readFile(dataFolder + "/conf/dialygrid.ini"), widths);
    EXPECT_FALSE(QFile::exists(dataFolder + "/conf/projectGrid.ini"));  // never loaded, never saved
}

TEST_F(FailedStartUp, APathThatNamesAFolderAsksForTheDatabase)
{
    // A folder carrying a database's name, so the path exists but is not a file.
    QDir().mkpath(path("afolder.db3"));
    writeConnectionFile(path("afolder.db3"));
    dialogs->queueFile(dbPath);
    start();
    EXPECT_FALSE(window->startUpFailed());
    EXPECT_EQ(messages(), QStringList({"データベースの接続先を指定してください"}));
    EXPECT_EQ(find<QLineEdit>("databaseEdit")->text(), dbPath);
    window->close();
    closeWindow();
    dialogs->clear();
    start();
    EXPECT_TRUE(window->startUpCompleted());
}

TEST_F(StartUp, AfterTheWriteErrorASecondCloseEndsTheProgram)
{
    writeConnectionFile(dbPath);
    start();
    QDir(dataFolder + "/conf").removeRecursively();
    // A folder now stands at the connection file's own path.
    QDir().mkpath(connectionFilePath(dataFolder));  // a folder where the file should be
    dialogs->clear();
    find<GradientButton>("closeButton")->click();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("接続設定ファイルを保存できません。"));
    find<GradientButton>("closeButton")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(messages().size(), 1);  // told once
}

TEST_F(StartUp, TheWindowTitleIsTheProgramsNameAlone)
{
    // Sets the names before the window is made, so its title and the display name come from them.
    setApplicationNames(*QCoreApplication::instance());
    writeConnectionFile(dbPath);
    start();
    EXPECT_EQ(window->windowTitle(), "作業日報入力");
    // Qt appends a display name to every window title on desktop platforms: none is set.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

}  // namespace
