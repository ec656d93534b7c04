#include "textfields.h"
#include "connectionfile.h"
#include "paths.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace daylo;
using daylo::test::readFile;
using daylo::test::writeFile;

namespace {

class ConnectionFile : public daylo::test::TempEnvironment {
protected:
    QString file() const { return path(QStringLiteral("connect_tablet.conf")); }
};

TEST_F(ConnectionFile, MissingFileReadsAsNothing)
{
    const ConnectionSettings s = readConnectionFile(file());
    EXPECT_FALSE(s.database.has_value());
    EXPECT_FALSE(s.inputStyle.has_value());
    EXPECT_FALSE(s.listSource.has_value());
}

TEST_F(ConnectionFile, WritesThreeLinesAndReadsThemBack)
{
    writeConnectionFile(file(), QStringLiteral("/data/a=b/dayloK5.db3"), 1, 3);
    EXPECT_EQ(readFile(file()),
              "[DATABASE]=/data/a=b/dayloK5.db3\r\n[INPUTMODE]=1\r\n[LISTOPTION]=3\r\n");
    const ConnectionSettings s = readConnectionFile(file());
    EXPECT_EQ(s.database, QStringLiteral("/data/a=b/dayloK5.db3"));
    EXPECT_EQ(s.inputStyle, 1);
    EXPECT_EQ(s.listSource, 3);
    EXPECT_EQ(readDatabaseLocation(file()), QStringLiteral("/data/a=b/dayloK5.db3"));
}

TEST_F(ConnectionFile, LineRules)
{
    struct Case {
        const char* name;
        QByteArray content;
        std::optional<QString> database;
        std::optional<int> inputStyle;
        std::optional<int> listSource;
    } cases[] = {
        {"other order and extra lines",
         "junk\r\n[LISTOPTION]=2\r\n[OTHER]=x\r\n[DATABASE]=/d.db3\r\n[INPUTMODE]=1\r\n",
         QStringLiteral("/d.db3"), 1, 2},
        {"empty value empties the box", "[DATABASE]=\r\n", QString(), std::nullopt, std::nullopt},
        {"later line wins", "[DATABASE]=/a\r\n[DATABASE]=/b\r\n", QStringLiteral("/b"),
         std::nullopt, std::nullopt},
        {"value kept untrimmed", "[DATABASE]= /x.db3 \n", QStringLiteral(" /x.db3 "),
         std::nullopt, std::nullopt},
        {"keys compare exactly", "[database]=/a\r\n [DATABASE]=/b\r\n[INPUTMODE] =1\r\n",
         std::nullopt, std::nullopt, std::nullopt},
        {"numbers that are not integers give 0", "[INPUTMODE]=abc\r\n[LISTOPTION]=1.5\r\n",
         std::nullopt, 0, 0},
        {"LF and CR line ends", "[DATABASE]=/lf\n[INPUTMODE]=1\r[LISTOPTION]=2", QStringLiteral("/lf"),
         1, 2},
        {"byte order mark", "\xEF\xBB\xBF[DATABASE]=/bom\r\n", QStringLiteral("/bom"),
         std::nullopt, std::nullopt},
        {"garbage lines", QByteArray("\x00\x01\xFF\xFE=\r\n==\r\n[DATABASE]=/g\r\n", 24),
         QStringLiteral("/g"), std::nullopt, std::nullopt},
        {"Japanese path", "[DATABASE]=/データ/日報.db3\r\n",
         QStringLiteral("/データ/日報.db3"), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), c.content);
        const ConnectionSettings s = readConnectionFile(file());
        EXPECT_EQ(s.database, c.database);
        EXPECT_EQ(s.inputStyle, c.inputStyle);
        EXPECT_EQ(s.listSource, c.listSource);
    }
}

TEST(ConnectionChoices, OutOfRangeNumbersAreClamped)
{
    EXPECT_EQ(clampChoice(5, kInputModeCount), 1);
    EXPECT_EQ(clampChoice(-3, kInputModeCount), -1);
    EXPECT_EQ(clampChoice(-1, kInputModeCount), -1);
    EXPECT_EQ(clampChoice(0, kListOptionCount), 0);
    EXPECT_EQ(clampChoice(3, kListOptionCount), 3);
    EXPECT_EQ(clampChoice(4, kListOptionCount), 3);
}

TEST_F(ConnectionFile, UnreadableFileIsAnErrorWithAJapaneseMessage)
{
    const QString folder = path(QStringLiteral("is_a_folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    try {
        readConnectionFile(folder);
        FAIL() << "a folder must not read as a connection file";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("接続設定ファイルを読み込めません。")));
    }
}

TEST_F(ConnectionFile, FailedWriteKeepsTheOldFileWhole)
{
    writeConnectionFile(file(), QStringLiteral("/old.db3"), 0, 0);
    const QByteArray before = readFile(file());
    // Writing into a folder that does not exist fails and reports it.
    EXPECT_THROW(writeConnectionFile(path(QStringLiteral("missing/dir/c.conf")), "/x", 0, 0),
                 AppError);
    // A file name that is a folder cannot be replaced either; the old file is untouched.
    EXPECT_THROW(writeConnectionFile(root(), "/x", 0, 0), AppError);
    EXPECT_EQ(readFile(file()), before);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(root()).entryList(QDir::Files), QStringList({"connect_tablet.conf"}));
}

TEST_F(ConnectionFile, DataFolderAndItsSubfoldersAreCreated)
{
    const QString data = defaultDataFolder();
    EXPECT_TRUE(data.endsWith(QStringLiteral("/shared/quorvel/daylo_k5")));
    EXPECT_FALSE(QFileInfo::exists(data));
    createDataFolders(data);
    for (const char* sub : {"style", "config", "conf"})
        EXPECT_TRUE(QFileInfo(data + u'/' + QString::fromLatin1(sub)).isDir()) << sub;
    EXPECT_EQ(connectionFilePath(data), data + QStringLiteral("/conf/connect_tablet.conf"));
    EXPECT_EQ(defaultDatabasePath(data), data + QStringLiteral("/dayloK5.db3"));
    createDataFolders(data);  // a second time changes nothing and does not fail
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/conf")).isDir());
}

TEST(Paths, CommonAppDataPathAcceptsEitherSeparatorAndFolderOfSplitsTheLastOne)
{
    setCommonAppDataRoot(QStringLiteral("/srv/common/"));
    EXPECT_EQ(commonAppDataPath(QStringLiteral("\\quorvel\\daylo_k5")),
              QStringLiteral("/srv/common/quorvel/daylo_k5"));
    setCommonAppDataRoot(QString());
    EXPECT_FALSE(commonAppDataPath(QStringLiteral("/x")).startsWith(QStringLiteral("/srv")));
    EXPECT_EQ(folderOf(QStringLiteral("/a/b/c.db3")), QStringLiteral("/a/b"));
    EXPECT_EQ(folderOf(QStringLiteral("/c.db3")), QStringLiteral("/"));
    EXPECT_EQ(folderOf(QStringLiteral("c.db3")), QString());
}

}  // namespace

namespace {

TEST_F(ConnectionFile, AHugeOrBinaryFileIsRefusedOrReadForItsKeysOnly)
{
    writeFile(file(), QByteArray(2 * 1024 * 1024, 'x'));
    try {
        readConnectionFile(file());
        FAIL() << "a huge file must be refused";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("接続設定ファイルが大きすぎます。")));
    }
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char(i * 7919 % 256));
    binary.append("\n[LISTOPTION]=2\n");
    writeFile(file(), binary);
    EXPECT_EQ(readConnectionFile(file()).listSource, 2);
}

}  // namespace
