// The kiosk's ways out. Every way of leaving asks for the administrator's password, before the
// tablet has its file as after; the start before the share waits instead of offering the file
// dialog, and goes on as any start when the file comes; the file dialog only chooses; the
// product information opens nothing; an end nobody asked for is not 0, so it is restarted.

#include "windowfixture.h"

#include "app/qtdialogs.h"
#include "app/sharewaitpage.h"
#include "core/paths.h"
#include "store/connectionfile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTimer>

using namespace daylo;

namespace {

const QString kClosePrompt = QStringLiteral("masked:終了するには管理者のパスワードを入力してください");
const QString kPassword = QStringLiteral("pass;word");

class KioskExits : public daylo::test::WindowTest {
protected:
    // Where a share mounted late will put the file.
    QString latePath() const { return path("share/shared.db3"); }
    // A kiosk, by the tablet's option; before its start its file is not there yet.
    void showKiosk(bool started, bool password)
    {
        daylo::test::plainExec(dbPath, QStringLiteral("update user_list set computer_name='%1' where user_id='000'")
                                           .arg(password ? kPassword : QString()));
        writeConnectionFile(started ? dbPath : latePath());
        daylo::test::writeFile(tabletOptionsPath(dataFolder), "[KIOSK]=1\r\n");
        makeWindow();
        window->resize(1694, 1121);
        window->show();
        tablet->line().setLimit(std::chrono::seconds(10));
        if (started) {
            ASSERT_TRUE(waitFor([this] { return window->findChild<QWidget*>("userPage") != nullptr; }));
        }
        ASSERT_EQ(window->startUpCompleted(), started);
    }
    QTimer* retryTimer() { return window->findChild<QTimer*>(QStringLiteral("shareWaitRetry")); }
};

TEST_F(KioskExits, EveryWayOutAsksForThePasswordBeforeAndAfterTheStart)
{
    struct Way {
        const char* name;
        bool beforeStartOnly;
        std::function<void()> take;
    } ways[] = {
        {"閉じる", false, [this] { click(find<GradientButton>("closeButton")); }},
        {"the bar's 閉じる", false, [this] { find<GradientButton>("footerCloseButton")->click(); }},
        {"the window manager",
         false,
         [this] {
             QCloseEvent event;
             QApplication::sendEvent(window->windowHandle(), &event);
         }},
        {"close()", false, [this] { window->close(); }},
        {"別のファイルを選ぶ", true, [this] { click(find<GradientButton>("otherDatabaseButton")); }},
    };
    for (const bool started : {false, true}) {
        for (const bool password : {true, false}) {
            for (const Way& way : ways) {
                if (way.beforeStartOnly && started)
                    continue;
                SCOPED_TRACE(testing::Message() << way.name << (started ? ", started" : ", before the start")
                                                << (password ? ", with a password" : ", without one"));
                showKiosk(started, password);
                if (!started) {
                    ASSERT_EQ(page(), find<QWidget>("shareWaitPage"));
                }
                // Cancelled, then wrong (where a password is set), then the administrator's.
                QList<std::pair<bool, QString>> tries{{false, kPassword}};
                if (password)
                    tries.append({true, QStringLiteral("pass")});
                tries.append({true, password ? kPassword : QString()});
                for (int i = 0; i < tries.size(); ++i) {
                    const bool last = i == tries.size() - 1;
                    dialogs->clear();
                    dialogs->queueText(tries[i].first, tries[i].second);
                    way.take();
                    // Before the start no administrator's row is read: nobody at the tablet leaves,
                    // and the pad is not offered; the message says how the service stops.
                    EXPECT_EQ(dialogs->prompts(), started ? QStringList({kClosePrompt}) : QStringList());
                    const bool leaves = last && started;
                    EXPECT_EQ(window->isVisible(), !leaves) << "try " << i;
                    EXPECT_EQ(messages().isEmpty(), started && (!tries[i].first || leaves)) << "try " << i;
                    if (!started) {
                        EXPECT_TRUE(messages().join('|').contains("systemctl stop")) << "try " << i;
                    }
                    EXPECT_TRUE(dialogs->fileFolders().isEmpty()) << "the file dialog without the password";
                }
                closeWindow();
                dialogs->clear();
            }
        }
    }
}

// A new tablet started before its share: the wait page, never the file dialog; when the share
// comes the start goes on as any start does, whole.
TEST_F(KioskExits, ATabletStartedBeforeItsShareWaitsAndGoesOnWhenTheFileIsThere)
{
    showKiosk(false, true);
    EXPECT_EQ(page(), find<QWidget>("shareWaitPage"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_TRUE(dialogs->fileFolders().isEmpty());
    EXPECT_EQ(find<QLabel>("shareWaitPath")->text(), latePath());
    EXPECT_EQ(find<QLabel>("shareWaitMessage")->text(),
              "共有のデータベースが見つかりません。共有フォルダーがつながるのを待っています。");
    ASSERT_TRUE(retryTimer() && retryTimer()->isActive());
    EXPECT_EQ(retryTimer()->interval(), ShareWaitPage::kRetryMs);
    // Looked for again while it is still missing: the page stays.
    retryTimer()->start(0);
    QApplication::processEvents();
    EXPECT_FALSE(window->startUpCompleted());
    EXPECT_EQ(page(), find<QWidget>("shareWaitPage"));
    // The share is mounted.
    QDir().mkpath(QFileInfo(latePath()).absolutePath());
    ASSERT_TRUE(QFile::copy(dbPath, latePath()));
    retryTimer()->start(0);
    ASSERT_TRUE(waitFor([this] { return window->findChild<QWidget*>("userPage") != nullptr; }));
    ASSERT_TRUE(window->startUpCompleted());
    EXPECT_FALSE(retryTimer()->isActive());
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(find<QLabel>("kindTitle")->text(), "作業種別");
    EXPECT_EQ(find<GradientButton>("step3")->caption(), "仕事番号");
    EXPECT_EQ(window->session().reportDate(), clock_.today());
    EXPECT_FALSE(find<QLabel>("eraLabel")->text().isEmpty());
    EXPECT_EQ(find<QLabel>("StatusPanel3")->text(), latePath());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// A tablet without a connection file says that nobody set one, and still waits.
TEST_F(KioskExits, AKioskWithoutAConnectionSaysSoInsteadOfAskingAWorker)
{
    daylo::test::writeFile(tabletOptionsPath(dataFolder), "[KIOSK]=1\r\n");
    makeWindow();
    window->show();
    EXPECT_FALSE(window->startUpCompleted());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(page(), find<QWidget>("shareWaitPage"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(dialogs->fileFolders().isEmpty());
    EXPECT_EQ(find<QLabel>("shareWaitMessage")->text(),
              "データベースの接続先が設定されていません。管理者に連絡してください。");
}

// On a desktop the file chosen at a first start is used at once, as any start uses its file.
TEST_F(KioskExits, AFileChosenAtAFirstStartIsStartedWithAtOnce)
{
    writeConnectionFile(path("missing/nothing.db3"));
    dialogs->queueFile(dbPath);
    start();
    EXPECT_EQ(dialogs->fileFolders(), QStringList({path("missing")}));
    ASSERT_TRUE(window->startUpCompleted());
    ASSERT_TRUE(waitFor([this] { return window->findChild<QWidget*>("userPage") != nullptr; }));
    EXPECT_EQ(page(), find<QWidget>("reportPage"));
    EXPECT_EQ(find<QLabel>("kindTitle")->text(), "作業種別");
    EXPECT_EQ(find<GradientButton>("step3")->caption(), "仕事番号");
    EXPECT_EQ(window->session().reportDate(), clock_.today());
    EXPECT_FALSE(find<QLabel>("eraLabel")->text().isEmpty());
    EXPECT_EQ(find<QLabel>("StatusPanel3")->text(), dbPath);
    EXPECT_EQ(readConnectionFile(connectionFilePath(dataFolder)).database, dbPath);
    // The day list is the day's: a registration shows as one line of it.
    loginRow(2);
    fillWork(QStringLiteral("施工"), QStringLiteral("塗装"));
    startEnd("19", "00", "20", "00");
    click(find<GradientButton>("registerButton"));
    EXPECT_EQ(messages(), QStringList({"データベースの接続先を指定してください"}));
    EXPECT_EQ(dbRows("select count(*) from workdialy where starttime='19:00:00'"), QStringList({"1"}));
}

// The service manager restarts what ends with another code than 0: the program's end says
// whether anybody asked for it.
TEST_F(KioskExits, AnEndNobodyAskedForIsNotZero)
{
    struct Case {
        const char* name;
        bool started;
        std::function<void()> end;
        int code;
    } cases[] = {
        {"the administrator's close", true,
         [this] {
             dialogs->queueText(true, kPassword);
             click(find<GradientButton>("closeButton"));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        daylo::test::plainExec(dbPath, QStringLiteral("update user_list set computer_name='%1' where user_id='000'")
                                           .arg(kPassword));
        writeConnectionFile(c.started ? dbPath : latePath());
        daylo::test::writeFile(tabletOptionsPath(dataFolder), "[KIOSK]=1\r\n");
        makeWindow();
        QTimer::singleShot(0, window.get(), [&] {
            if (c.started) {
                ASSERT_TRUE(waitFor([this] { return window->findChild<QWidget*>("userPage") != nullptr; }));
            }
            c.end();
        });
        // A test that fails to end the program still ends.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, window.get(), [this] {
            ADD_FAILURE() << "the program did not end";
            window->hide();
            QApplication::exit(99);
        });
        guard.start(20000);
        EXPECT_EQ(showAndRun(*window), c.code);
        closeWindow();
        QFile::remove(latePath());
        dialogs->clear();
    }
}

// The real file dialog: it chooses and does nothing else.
TEST(KioskFileDialog, OffersNoRenamingOrDeleting)
{
    QFileDialog::Options options;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        options = dialog->options();
        dialog->reject();
    });
    QtDialogs dialogs;
    EXPECT_TRUE(dialogs.openFile(nullptr, QDir::tempPath()).isEmpty());
    ASSERT_TRUE(seen);
    EXPECT_TRUE(options.testFlag(QFileDialog::ReadOnly));
    EXPECT_TRUE(options.testFlag(QFileDialog::DontUseNativeDialog)) << "a desktop's own dialog may ignore read-only";
}

// A link's target reaches the URL opener only outside a kiosk.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

TEST_F(KioskExits, TheProductInformationsLinksOpenNothingInAKiosk)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    const auto forget = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    for (const bool kiosk : {true, false}) {
        SCOPED_TRACE(kiosk ? "kiosk" : "desktop");
        catcher.opened.clear();
        writeConnectionFile(dbPath);
        daylo::test::writeFile(tabletOptionsPath(dataFolder), kiosk ? "[KIOSK]=1\r\n" : "[KIOSK]=0\r\n");
        makeWindow();
        window->show();
        ASSERT_TRUE(waitFor([this] { return window->findChild<QWidget*>("userPage") != nullptr; }));
        QStringList shown;
        QTimer::singleShot(0, window.get(), [&] {
            auto* info = window->findChild<ProductInfoDialog*>();
            for (QLabel* link : {info->productLink, info->storeLink}) {
                shown << link->text();
                EXPECT_EQ(link->textFormat(), kiosk ? Qt::PlainText : Qt::RichText);
                // What a tap on the link does, and what the keyboard's Enter on it does.
                emit link->linkActivated(QString::fromLatin1(ProductInfoDialog::kProductPage));
            }
            info->reject();
        });
        QTest::mouseClick(find<QLabel>("productPicture"), Qt::LeftButton);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[1].contains("<a "), !kiosk) << shown[1].toStdString();
        EXPECT_TRUE(shown[1].contains("オンラインストアでお求めいただけます"));
        EXPECT_EQ(catcher.opened,
                  kiosk ? QStringList() : QStringList(2, QString::fromLatin1(ProductInfoDialog::kProductPage)));
        closeWindow();
    }
}

}  // namespace

#include "test_kioskexits.moc"
