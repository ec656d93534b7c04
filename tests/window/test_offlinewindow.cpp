// The window on a tablet whose share drops: the entry goes on from the tablet's store with
// the bar saying so, the outbox reaches the file once when it is back, a start with the share
// gone goes on from the cache, and a send that stalls never holds up the window.

#include "stallgate.h"
#include "windowfixture.h"

#include "entrypages/recentworkpanel.h"

#include "entry/localstore.h"
#include "tablet/outboxcourier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>

#include <sys/stat.h>

using namespace daylo;
using daylo::test::plainExec;
using daylo::test::plainQuery;

namespace {

class OfflineWindow : public daylo::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The shared file in a folder of its own, as on a mounted share.
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("share")));
        const QString inShare = path(QStringLiteral("share/site.db3"));
        ASSERT_TRUE(QFile::rename(dbPath, inShare));
        dbPath = inShare;
        plainExec(dbPath, QStringLiteral("update text_conf set notes='打合\r\n施工\r\n' where kind='Dialy_List1'"));
        plainExec(dbPath, QStringLiteral("update text_conf set notes='現場視察\r\n本堂補修\r\n' where kind='Dialy_List2'"));
    }

    void startWith(bool duration)
    {
        setTitle(QString::fromUtf8(daylo::test::kTitleOptions) +
                 (duration ? QStringLiteral("[Admin_Opt5]=True\r\n") : QString()));
        writeConnectionFile(dbPath);
        start();
        ASSERT_TRUE(window->startUpCompleted());
    }

    // The share's folder unmounted (moved away) and back.
    void dropShare() { ASSERT_TRUE(QDir(root()).rename(QStringLiteral("share"), QStringLiteral("away"))); }
    void bringBack() { ASSERT_TRUE(QDir(root()).rename(QStringLiteral("away"), QStringLiteral("share"))); }
    QString awayPath() const { return path(QStringLiteral("away/site.db3")); }

    // Fills the entry fields with the job NA140618A, 施工 and `content`; `hour` starts an
    // hour of work (a duration of 1 h 15 min in the duration mode).
    void fillEntry(const QString& content, int hour, bool duration)
    {
        fillWork(QStringLiteral("施工"), content);
        auto* report = find<ReportPage>("reportPage");
        if (duration)
            report->setDuration(1, 15);
        else
            report->setStartEnd(hour, 0, hour + 1, 0);
    }
    void registerEntry(const QString& content, int hour, bool duration)
    {
        fillEntry(content, hour, duration);
        dialogs->clear();
        click(find<GradientButton>("registerButton"));
    }

    // Whether the report page shows the bar when it is shown (also while another page is).
    bool barShown() const { return !find<QWidget>("shareBar")->isHidden(); }
    QString barText() const { return find<QLabel>("shareBarLabel")->text(); }
    // The contents of the day list's lines, each with 「未送信」 when its job cell says so,
    // sorted (the list's own order is the start's text).
    QStringList dayLines() const
    {
        TextGrid* list = find<TextGrid>("dialygrid");
        QStringList out;
        for (int r = 1; r < list->rowCount(); ++r) {
            if (list->cell(4, r).isEmpty())
                continue;
            out << (list->cell(2, r).startsWith(QStringLiteral("未送信")) ? QStringLiteral("未送信 ") : QString()) +
                       list->cell(4, r);
        }
        out.sort();
        return out;
    }
    int lineOf(const QString& content) const
    {
        TextGrid* list = find<TextGrid>("dialygrid");
        for (int r = 1; r < list->rowCount(); ++r) {
            if (list->cell(4, r) == content)
                return r;
        }
        return -1;
    }
    void deleteLine(const QString& content)
    {
        const int line = lineOf(content);
        ASSERT_GT(line, 0) << content.toStdString();
        dialogs->clear();
        dialogs->queueAnswer(mrOK);
        doubleClickRow(find<TextGrid>("dialygrid"), line);
    }
    // Asks the courier to send now (as the next touch would) and waits for the bar to go.
    bool sendAndWait(int timeoutMs = 20000)
    {
        window->tablet().courier()->trigger();
        return waitFor([this] { return !barShown(); }, timeoutMs);
    }
    QStringList fileRows(const QString& where)
    {
        return dbRows(QStringLiteral("select wdata3 || '|' || starttime || '|' || endtime || '|' || rtime "
                                     "from workdialy where ") +
                      where + QStringLiteral(" order by dialy_id"));
    }
};

class ShareDrops : public OfflineWindow, public ::testing::WithParamInterface<bool> {};

// The folder of the share moves away and back while a worker enters their day.
TEST_P(ShareDrops, TheEntryGoesOnFromTheTabletAndReachesTheFileOnce)
{
    const bool duration = GetParam();
    startWith(duration);
    loginRow(4);  // 003: nothing of their own today
    ASSERT_NE(window->tablet().courier(), nullptr);
    registerEntry(QStringLiteral("共有で登録"), 8, duration);
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_FALSE(barShown());
    // What the same entry stores while the file is there is what it must store when sent.
    const QStringList online = fileRows(QStringLiteral("wdata3='共有で登録'"));
    ASSERT_EQ(online.size(), 1);

    dropShare();
    registerEntry(QStringLiteral("端末で登録"), 10, duration);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_TRUE(find<QLineEdit>("contentEdit")->text().isEmpty());  // registered: the fields are free
    EXPECT_TRUE(find<QWidget>("storedBar")->isVisible());
    ASSERT_TRUE(barShown());
    EXPECT_EQ(barText(), "共有のデータベースに接続できません。この端末に保存しています（未送信 1件）");
    EXPECT_EQ(dayLines(), QStringList({"共有で登録", "未送信 端末で登録"}));

    // A shared row deleted offline is queued; undo takes the queued deletion back.
    deleteLine(QStringLiteral("共有で登録"));
    EXPECT_EQ(dialogs->messages().size(), 1);  // the question only
    EXPECT_EQ(dayLines(), QStringList({"未送信 端末で登録"}));
    EXPECT_EQ(barText(), "共有のデータベースに接続できません。この端末に保存しています（未送信 2件）");
    click(find<GradientButton>("undoButton"));
    EXPECT_EQ(dayLines(), QStringList({"共有で登録", "未送信 端末で登録"}));
    EXPECT_EQ(barText(), "共有のデータベースに接続できません。この端末に保存しています（未送信 1件）");
    // An unsent entry deleted leaves the outbox, and its undo puts it back.
    deleteLine(QStringLiteral("端末で登録"));
    EXPECT_EQ(barText(), "共有のデータベースに接続できません。この端末に保存しています（未送信 0件）");
    EXPECT_TRUE(barShown());  // the file is still out of reach
    click(find<GradientButton>("undoButton"));
    EXPECT_EQ(dayLines(), QStringList({"共有で登録", "未送信 端末で登録"}));
    // Nothing reached the file while it was away.
    EXPECT_EQ(plainQuery(awayPath(), "select count(*) from workdialy where user_id='003'"), QStringList({"1"}));

    bringBack();
    ASSERT_TRUE(sendAndWait()) << barText().toStdString();
    EXPECT_FALSE(window->tablet().source().isLocal());
    EXPECT_EQ(dayLines(), QStringList({"共有で登録", "端末で登録"}));  // read from the file again
    EXPECT_EQ(dbRows("select count(*) from workdialy where wdata3='端末で登録'"), QStringList({"1"}));
    // Its figures as the same entry stores them online (a duration's pseudo start is the
    // hour after the day's latest, as online).
    const QStringList sent = fileRows(QStringLiteral("wdata3='端末で登録'"));
    ASSERT_EQ(sent.size(), 1);
    const QStringList a = online.front().split(u'|'), b = sent.front().split(u'|');
    EXPECT_EQ(a.at(3), b.at(3));  // rtime
    if (duration) {
        EXPECT_EQ(a.at(1), "1:00:00");
        EXPECT_EQ(b.at(1), "2:00:00");
    } else {
        EXPECT_EQ(b.at(1), "10:00:00");
        EXPECT_EQ(b.at(2), "11:00:00");
    }
    EXPECT_EQ(dbRows("select count(distinct dialy_id) = count(*) from workdialy"), QStringList({"1"}));
    EXPECT_EQ(dbRows("pragma integrity_check"), QStringList({"ok"}));
    // On the share again, an entry goes straight to the file.
    registerEntry(QStringLiteral("戻って登録"), 13, duration);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(dbRows("select count(*) from workdialy where wdata3='戻って登録'"), QStringList({"1"}));
}

// A correction while the share is away: the old row's deletion and the new row wait on the
// tablet as a deletion and an entry do; its undo withdraws both.
TEST_P(ShareDrops, ACorrectionGoesThroughTheTabletsStoreAndReachesTheFileOnce)
{
    const bool duration = GetParam();
    startWith(duration);
    loginRow(4);  // 003
    registerEntry(QStringLiteral("共有で登録"), 8, duration);
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    dropShare();
    const auto correct = [this] {
        click(find<GradientButton>(QStringLiteral("editLineButton%1").arg(lineOf(QStringLiteral("共有で登録")))));
        find<ReportPage>("reportPage")->setWorkContent(QStringLiteral("端末で修正"));
        dialogs->clear();
        click(find<GradientButton>("registerButton"));
    };
    correct();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    ASSERT_TRUE(barShown());
    EXPECT_EQ(dayLines(), QStringList({"未送信 端末で修正"}));
    EXPECT_EQ(barText(), "共有のデータベースに接続できません。この端末に保存しています（未送信 2件）");
    click(find<GradientButton>("undoButton"));
    EXPECT_EQ(dayLines(), QStringList({"共有で登録"}));
    EXPECT_EQ(barText(), "共有のデータベースに接続できません。この端末に保存しています（未送信 0件）");
    correct();
    EXPECT_EQ(dayLines(), QStringList({"未送信 端末で修正"}));
    EXPECT_EQ(plainQuery(awayPath(), "select wdata3 from workdialy where user_id='003'"),
              QStringList({"共有で登録"}));
    bringBack();
    ASSERT_TRUE(sendAndWait()) << barText().toStdString();
    EXPECT_EQ(dbRows("select wdata3 from workdialy where user_id='003'"), QStringList({"端末で修正"}));
    EXPECT_EQ(dayLines(), QStringList({"端末で修正"}));
}

INSTANTIATE_TEST_SUITE_P(BothEntryModes, ShareDrops, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Duration" : "StartEnd"; });

// The file itself moved away (its folder stays): the engine notices at the next write.
TEST_F(OfflineWindow, ThePhrasesAreReadFromTheTabletWhileTheShareIsAway)
{
    startWith(false);
    loginRow(1);  // the administrator keeps them
    click(find<GradientButton>("settingsButton"));
    click(find<GradientButton>("editPhrasesButton"));
    find<QPlainTextEdit>("phraseEdit")->setPlainText(QStringLiteral("雨天のため中止\n材料待ち"));
    click(find<GradientButton>("savePhrasesButton"));
    ASSERT_EQ(messages(), QStringList({"定型文を保存しました。"}));
    dropShare();
    loginRow(4);
    click(find<GradientButton>("phraseButton"));
    ASSERT_TRUE(find<QWidget>("phrasePanel")->isVisible()) << messages().join('|').toStdString();
    QStringList shown;
    for (GradientButton* b : find<RecentWorkPanel>("phrasePanel")->choiceButtons())
        shown << b->caption();
    EXPECT_EQ(shown, QStringList({"雨天のため中止", "材料待ち"}));
    // Saving needs the shared file: said so, nothing lost on the page.
    loginRow(1);
    click(find<GradientButton>("settingsButton"));
    dialogs->clear();
    click(find<GradientButton>("editPhrasesButton"));
    EXPECT_EQ(find<QPlainTextEdit>("phraseEdit")->toPlainText(), "雨天のため中止\n材料待ち") << "from the tablet";
    click(find<GradientButton>("savePhrasesButton"));
    EXPECT_EQ(messages(), QStringList({"共有のデータベースに接続できないため、定型文を保存できません。"}));
}

TEST_F(OfflineWindow, TheFileMovedAwayAndBackKeepsTheEntryAndStoresItOnce)
{
    startWith(false);
    loginRow(4);
    const QString away = dbPath + ".away";
    ASSERT_TRUE(QFile::rename(dbPath, away));
    registerEntry(QStringLiteral("消えたファイル"), 6, false);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_TRUE(barShown());
    EXPECT_EQ(plainQuery(away, "select count(*) from workdialy where wdata3='消えたファイル'"), QStringList({"0"}));
    // The file returns while the worker is on another page: the report page follows.
    click(step(3));
    ASSERT_NE(page(), find<QWidget>("reportPage"));
    ASSERT_TRUE(QFile::rename(away, dbPath));
    ASSERT_TRUE(sendAndWait());
    click(step(6));
    ASSERT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_FALSE(find<QWidget>("shareBar")->isVisible());
    EXPECT_EQ(dbRows("select count(*) from workdialy where wdata3='消えたファイル'"), QStringList({"1"}));
    EXPECT_EQ(dbRows("pragma integrity_check"), QStringList({"ok"}));
}

// A deletion queued offline meets a row the office changed meanwhile: the row stays as the
// office left it and the worker is told.
TEST_F(OfflineWindow, AQueuedDeletionOfARowTheOfficeChangedIsDroppedAndTheWorkerTold)
{
    startWith(false);
    loginRow(4);
    registerEntry(QStringLiteral("事務所が直す"), 8, false);
    dropShare();
    deleteLine(QStringLiteral("事務所が直す"));
    EXPECT_TRUE(dayLines().isEmpty());
    plainExec(awayPath(), QStringLiteral("update workdialy set notes='事務所で修正' where wdata3='事務所が直す'"));
    bringBack();
    dialogs->clear();
    ASSERT_TRUE(sendAndWait());
    ASSERT_TRUE(waitFor([this] { return !dialogs->messages().isEmpty(); }));
    EXPECT_TRUE(messages().front().contains("事務所で変更されたか削除された日報")) << messages().front().toStdString();
    EXPECT_EQ(dbRows("select notes from workdialy where wdata3='事務所が直す'"), QStringList({"事務所で修正"}));
    EXPECT_EQ(dayLines(), QStringList({"事務所が直す"}));
}

// The share returns while the worker is asked about deleting a line: the list is read again
// under the question (other lines may come before it), and the answer deletes the row asked
// about or nothing, never whatever line has that place now.
TEST_F(OfflineWindow, ADeletionAnsweredAfterTheListWasReadAgainDeletesNoOtherRow)
{
    startWith(false);
    loginRow(4);
    dropShare();
    registerEntry(QStringLiteral("端末の行"), 8, false);
    // Meanwhile the office stored a line of this worker's day that the list shows first.
    plainExec(awayPath(), QStringLiteral("insert into workdialy(dialy_id, user_id, work_date, starttime, endtime, "
                                         "wdata1, wdata2, wdata3, daykind) values(9999, '003', '%1', '10:00:00', "
                                         "'11:00:00', 'NA140618A', '施工', '事務所の行', 0)")
                                  .arg(window->session().reportDateText()));
    const int line = lineOf(QStringLiteral("端末の行"));
    ASSERT_EQ(line, 1);
    dialogs->clear();
    dialogs->queueAnswer(mrOK);
    dialogs->whileNextShown([this] {
        bringBack();
        EXPECT_TRUE(sendAndWait());
        EXPECT_EQ(lineOf(QStringLiteral("事務所の行")), 1);  // the place of the line asked about
    });
    doubleClickRow(find<TextGrid>("dialygrid"), line);
    EXPECT_EQ(dbRows("select wdata3 from workdialy where user_id='003' order by wdata3"),
              QStringList({"事務所の行", "端末の行"}));
    // The row asked about was sent meanwhile: the worker is told and sees the list again.
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages().back().text, "この日報は他の端末で変更されています。一覧を更新します。");
    EXPECT_EQ(dayLines(), QStringList({"事務所の行", "端末の行"}));
}

// The file is back but refuses the row (here a trigger of the office's): the worker is told
// once, the entry stays on the tablet, and it goes once the file takes it.
TEST_F(OfflineWindow, ASendTheFileRefusesIsToldOnceAndKept)
{
    startWith(false);
    loginRow(4);
    dropShare();
    registerEntry(QStringLiteral("拒否される"), 8, false);
    plainExec(awayPath(), QStringLiteral("create trigger refuse before insert on workdialy begin "
                                         "select raise(abort, 'refused by the office'); end"));
    bringBack();
    dialogs->clear();
    QSignalSpy tried(window->tablet().courier(), &OutboxCourier::tried);
    window->tablet().courier()->trigger();
    ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }, 20000));
    EXPECT_EQ(dialogs->messages().front().instruction, "エラー");
    EXPECT_TRUE(messages().front().startsWith("この端末の日報を共有のデータベースへ送信できません。"));
    EXPECT_TRUE(messages().front().contains("refused by the office"));
    EXPECT_TRUE(barShown());
    // The next round meets the same refusal: nothing more is said.
    tried.clear();
    window->tablet().courier()->trigger();
    ASSERT_TRUE(tried.wait(20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->messages().size(), 1);
    plainExec(dbPath, QStringLiteral("drop trigger refuse"));
    ASSERT_TRUE(sendAndWait());
    EXPECT_EQ(dbRows("select count(*) from workdialy where wdata3='拒否される'"), QStringList({"1"}));
}

// The tablet starts while the share is not mounted: with a cache of that very file it goes
// on from the cache, else the worker is asked for the file as on a first start.
TEST_F(OfflineWindow, AStartWithTheShareGoneGoesOnFromTheCacheOfThatFile)
{
    startWith(false);  // fills the cache after the first frame
    closeWindow();
    dropShare();
    dialogs->clear();
    start();
    ASSERT_TRUE(window->startUpCompleted());
    EXPECT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_TRUE(dialogs->fileFolders().isEmpty());
    EXPECT_TRUE(barShown());
    EXPECT_EQ(find<QLabel>("StatusPanel3")->text(), dbPath);
    // The users, jobs, kinds and settings are the cache's.
    loginRow(4);
    EXPECT_TRUE(window->session().loggedIn());
    EXPECT_EQ(window->session().worker().id, "003");
    click(step(3));  // the job list
    EXPECT_GT(find<TextGrid>("projectGrid")->rowCount(), 2);
    click(step(6));  // back to the report page
    registerEntry(QStringLiteral("起動時から端末"), 9, false);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(barText(), "共有のデータベースに接続できません。この端末に保存しています（未送信 1件）");
    bringBack();
    ASSERT_TRUE(sendAndWait());
    EXPECT_EQ(dbRows("select starttime from workdialy where wdata3='起動時から端末'"), QStringList({"9:00:00"}));
}

struct StoreCase {
    const char* name;
    std::function<void(const QString& storeFile, const QString& otherPath)> spoil;
    friend void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }
};

class StartWithoutUsableCache : public OfflineWindow, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StartWithoutUsableCache, AsksForTheFileAsOnAFirstStart)
{
    startWith(false);
    closeWindow();
    GetParam().spoil(LocalStore::pathIn(dataFolder), path(QStringLiteral("other.db3")));
    dropShare();
    dialogs->clear();
    makeWindow();
    window->show();
    EXPECT_EQ(messages(), QStringList({"データベースの接続先を指定してください"}));
    EXPECT_EQ(dialogs->fileFolders().size(), 1);
    EXPECT_FALSE(window->startUpCompleted());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StartWithoutUsableCache,
    ::testing::Values(StoreCase{"Missing", [](const QString& file, const QString&) { QFile::remove(file); }},
                      StoreCase{"OfAnotherFile",
                                [](const QString& file, const QString& other) {
                                    // A whole cache, filled from another file.
                                    LocalStore store(file);
                                    Database otherFile;
                                    otherFile.open(other);
                                    store.belongTo(other);
                                    store.cacheTables(otherFile);
                                    EXPECT_TRUE(LocalStore::holdsCacheOf(file, other));
                                }},
                      StoreCase{"NoDatabase",
                                [](const QString& file, const QString&) {
                                    QFile::remove(file + "-wal");
                                    QFile::remove(file + "-shm");
                                    QFile f(file);
                                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                    f.write(QByteArray(8192, 'x'));
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A store that is no database any more (or a pipe that would hang the first read) is kept
// aside for the administrator, and a new one takes its place: the tablet still goes on when
// the share drops.
struct SpoiltStore {
    const char* name;
    bool fifo;
    friend void PrintTo(const SpoiltStore& c, std::ostream* os) { *os << c.name; }
};

class SpoiltStoreAtStart : public OfflineWindow, public ::testing::WithParamInterface<SpoiltStore> {};

TEST_P(SpoiltStoreAtStart, IsPutAsideAndANewOneServes)
{
    const QString store = LocalStore::pathIn(dataFolder);
    if (GetParam().fifo) {
        ASSERT_EQ(mkfifo(QFile::encodeName(store).constData(), 0600), 0);
    } else {
        QFile f(store);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    startWith(false);
    const QStringList aside = QDir(dataFolder).entryList({QStringLiteral("tablet_store.db3.damaged-*")},
                                                         QDir::AllEntries | QDir::System);
    ASSERT_EQ(aside.size(), 1);
    const QFileInfo kept(dataFolder + u'/' + aside.front());
    EXPECT_EQ(kept.isFile(), !GetParam().fifo);
    EXPECT_TRUE(QFileInfo(store).isFile());
    loginRow(4);
    dropShare();
    registerEntry(QStringLiteral("新しい保存"), 8, false);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    // A file put aside may hold entries: the bar names it until the next start.
    const QString asideLine =
        GetParam().fifo ? QString()
                        : "この端末の保存ファイルが壊れていたため、別の名前で残しました。未送信の日報は管理者が送信できます。";
    EXPECT_EQ(barText(), "共有のデータベースに接続できません。この端末に保存しています（未送信 1件）" +
                             (asideLine.isEmpty() ? QString() : "\n" + asideLine));
    bringBack();
    window->tablet().courier()->trigger();
    ASSERT_TRUE(waitFor([&] { return asideLine.isEmpty() ? !barShown() : barText() == asideLine; }));
    EXPECT_EQ(dbRows("select count(*) from workdialy where wdata3='新しい保存'"), QStringList({"1"}));
}

INSTANTIATE_TEST_SUITE_P(Stores, SpoiltStoreAtStart,
                         ::testing::Values(SpoiltStore{"NoDatabase", false}, SpoiltStore{"Fifo", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The share comes back but the send stalls inside the file's write transaction (a slow or
// hung server): the window goes on answering and storing on the tablet.
TEST_F(OfflineWindow, TheWindowAnswersWhileASendStalls)
{
    startWith(false);
    loginRow(4);
    dropShare();
    registerEntry(QStringLiteral("一つ目"), 8, false);
    // Set while the file is away (a round asked for by the registration may still run: it
    // meets no file and no hook); released and unset however the test ends.
    daylo::test::StallGate gate;
    window->tablet().courier()->sender().setBeforeCommit([&] { gate.stall(); });
    const auto unset = qScopeGuard([&] {
        gate.release();
        window->tablet().courier()->sender().setBeforeCommit({});
    });
    bringBack();
    window->tablet().courier()->trigger();
    ASSERT_TRUE(gate.waitUntilStalled());
    // The send holds the file's write lock and waits: the window answers a timer and a tap.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    EXPECT_TRUE(waitFor([&] { return ticks >= 5; }));
    registerEntry(QStringLiteral("二つ目"), 10, false);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(dayLines(), QStringList({"未送信 一つ目", "未送信 二つ目"}));
    EXPECT_TRUE(barShown());
    gate.release();
    ASSERT_TRUE(sendAndWait());
    EXPECT_EQ(dbRows("select wdata3 from workdialy where user_id='003' order by dialy_id"),
              QStringList({"一つ目", "二つ目"}));
}

}  // namespace
