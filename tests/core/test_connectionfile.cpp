/*
 * Tests reading and writing the connection settings file, which holds the database path and two
 * numeric choices as bracketed key lines. Reading goes through readLocalFile, which classifies the
 * path first: a regular file within the 1 MiB limit is parsed, other kinds read as empty settings,
 * and files too large or unreadable raise AppError. Writing must replace the file whole, so the
 * tests force failures with a missing folder, a size limit and a full small file system, then
 * compare the old bytes and the folder listing. The path helpers that place the file in the data
 * folder are checked at the end.
 */
#include "core/textfields.h"
#include "store/connectionfile.h"
#include "core/localfile.h"
#include "core/paths.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace daylo;
using daylo::test::makeFifo;
using daylo::test::makeLink;
using daylo::test::readFile;
using daylo::test::writeFile;

namespace {

// Each test works in a fresh temporary folder from TempEnvironment; file() is the settings file
// inside it.
class ConnectionFile : public daylo::test::TempEnvironment {
protected:
    QString file() const { return path(QStringLiteral("connect_tablet.conf")); }
};

TEST_F(ConnectionFile, MissingFileReadsAsNothing)
{
    // With no file every field is an empty optional rather than a default value.
    const ConnectionSettings s = readConnectionFile(file());
    EXPECT_FALSE(s.database.has_value());
    EXPECT_FALSE(s.inputStyle.has_value());
    EXPECT_FALSE(s.listSource.has_value());
}

TEST_F(ConnectionFile, WritesThreeLinesAndReadsThemBack)
{
    // The path contains an equals sign, so reading must split each line at the first one only.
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
        // An empty optional means the key did not appear; a present but empty QString means it
        // appeared with no value.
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
    // Each case overwrites the same file, so no case sees another's content.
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
    // Out-of-range numbers come back at the nearest end of the range: 5 becomes 1 and -3 becomes
    // -1, and for list options 4 becomes 3 while 0 and 3 pass unchanged.
    EXPECT_EQ(clampChoice(5, kInputModeCount), 1);
    EXPECT_EQ(clampChoice(-3, kInputModeCount), -1);
    EXPECT_EQ(clampChoice(-1, kInputModeCount), -1);
    EXPECT_EQ(clampChoice(0, kListOptionCount), 0);
    EXPECT_EQ(clampChoice(3, kListOptionCount), 3);
    EXPECT_EQ(clampChoice(4, kListOptionCount), 3);
}

TEST_F(ConnectionFile, UnreadableFileIsAnErrorWithAJapaneseMessage)
{
    // A regular file whose reading fails: a process's memory file, read from address 0.
    const QString file = QStringLiteral("/proc/self/mem");
    // The file has a regular type, so the failure tested is a real read error rather than the
    // not-a-file case.
    ASSERT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(readLocalFile(file, 1024).state, LocalFileState::Unreadable);
    try {
        readConnectionFile(file);
        FAIL() << "a file that cannot be read must be reported";
    } catch (const AppError& e) {
        // Only the opening of the message is compared.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("接続設定ファイルを読み込めません。")));
    }
}

TEST_F(ConnectionFile, OnlyARegularFileIsRead)
{
    const QByteArray keys = "[DATABASE]=/linked.db3\r\n[LISTOPTION]=2\r\n";
    writeFile(path(QStringLiteral("real.conf")), keys);
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        LocalFileState state;
        std::optional<QString> database;
    } cases[] = {
        {"a FIFO (would block for ever)", [](const QString& p) { makeFifo(p); }, LocalFileState::NotAFile,
         std::nullopt},
        {"a link to /dev/zero (would never end)", [](const QString& p) { makeLink("/dev/zero", p); },
         LocalFileState::NotAFile, std::nullopt},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, LocalFileState::NotAFile, std::nullopt},
        {"a link loop", [](const QString& p) { makeLink(p, p); }, LocalFileState::NotAFile, std::nullopt},
        {"a link to a regular file",
         [this](const QString& p) { makeLink(path(QStringLiteral("real.conf")), p); }, LocalFileState::Read,
         QStringLiteral("/linked.db3")},
        {"a link to a link to a FIFO",
         [this](const QString& p) {
             makeFifo(path(QStringLiteral("pipe")));
             makeLink(path(QStringLiteral("pipe")), path(QStringLiteral("pipelink")));
             makeLink(path(QStringLiteral("pipelink")), p);
         },
         LocalFileState::NotAFile, std::nullopt},
        {"a file one byte over the limit",
         [](const QString& p) { writeFile(p, QByteArray((1 << 20) + 1, 'x')); }, LocalFileState::TooLarge,
         std::nullopt},
        {"a file of exactly the limit", [](const QString& p) { writeFile(p, QByteArray(1 << 20, '\n')); },
         LocalFileState::Read, std::nullopt},
    };
    // n gives every case its own subfolder, so a FIFO or link made by one case cannot clash with
    // the next.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString at = path(QStringLiteral("case%1/connect_tablet.conf").arg(++n));
        QDir().mkpath(folderOf(at));
        c.make(at);
        // 1 << 20 is the limit passed here; the file of exactly that size reads, and the one a
        // byte larger is TooLarge.
        EXPECT_EQ(readLocalFile(at, 1 << 20).state, c.state);
        if (c.state == LocalFileState::TooLarge) {
            // A file that is too large is an error rather than no file, so the settings checks are
            // skipped for it.
            EXPECT_THROW(readConnectionFile(at), AppError);
            continue;
        }
        // Anything but a regular file reads as no file: the start asks for the database.
        const ConnectionSettings s = readConnectionFile(at);
        EXPECT_EQ(s.database, c.database);
        // listSource is present only where the real file was reached through a link; the file of
        // newlines has no keys, so both fields are empty there.
        EXPECT_EQ(s.listSource.has_value(), c.database.has_value());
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
    // Neither failure touched the existing file.
    EXPECT_EQ(readFile(file()), before);
    // A write to the same path that fails once it has started (no file may grow past 24
    // bytes) is reported, and the old file stays whole.
    const QString longer = QStringLiteral("/a/database/path/longer/than/the/limit.db3");
    {
        // The limit holds until the end of this block; the new content is longer than 24 bytes, so
        // the write stops partway and must be reported.
        const daylo::test::FileSizeLimit limit(24);
        try {
            writeConnectionFile(file(), longer, 1, 1);
            ADD_FAILURE() << "a cut-short write must be reported";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("接続設定ファイルを保存できません。")));
        }
    }
    EXPECT_EQ(readFile(file()), before);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(root()).entryList(QDir::Files), QStringList({"connect_tablet.conf"}));
    // Without the limit the same write lands whole.
    writeConnectionFile(file(), longer, 1, 1);
    EXPECT_EQ(readConnectionFile(file()).database, longer);
}

TEST_F(ConnectionFile, ALineBreakInTheDatabasePathIsRefused)
{
    writeConnectionFile(file(), QStringLiteral("/old.db3"), 0, 0);
    const QByteArray before = readFile(file());
    // Tab and U+0085 are refused along with CR and LF, and each refusal leaves the old file byte
    // for byte as it was.
    for (const QString& bad : {QStringLiteral("/a\nb.db3"), QStringLiteral("/a\rb.db3"), QStringLiteral("/a\tb.db3"),
                               QStringLiteral("/a") + QChar(0x85) + QStringLiteral("b.db3")}) {
        EXPECT_THROW(writeConnectionFile(file(), bad, 0, 0), AppError) << bad.toStdString();
        EXPECT_EQ(readFile(file()), before);
    }
}

class FullDisk : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        // mount returns an empty string on success and otherwise the reason, which becomes the
        // skip message.
        const QString why = disk.mount(path(QStringLiteral("small")));
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    void TearDown() override
    {
        // The small file system is unmounted before the base TearDown removes the temporary folder
        // that holds its mount point.
        disk.unmount();
        TempEnvironment::TearDown();
    }
    QString file() const { return path(QStringLiteral("small/connect_tablet.conf")); }
    daylo::test::SmallFileSystem disk;
};

TEST_F(FullDisk, AConnectionFileThatCannotBeWrittenWholeKeepsTheOldOne)
{
    writeConnectionFile(file(), QStringLiteral("/old.db3"), 1, 2);
    const QByteArray before = readFile(file());
    // After fill the small file system has no room for the new content, so the write cannot
    // complete.
    disk.fill();
    try {
        writeConnectionFile(file(), QStringLiteral("/new.db3"), 0, 0);
        FAIL() << "a full disk must be reported";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("接続設定ファイルを保存できません。")));
    }
    EXPECT_EQ(readFile(file()), before);
    // Only the old file and the filler remain, so the failed write left no temporary file behind.
    EXPECT_EQ(QDir(path(QStringLiteral("small"))).entryList(QDir::Files),
              QStringList({"connect_tablet.conf", "filler"}));
}

TEST_F(ConnectionFile, DataFolderAndItsSubfoldersAreCreated)
{
    const QString data = defaultDataFolder();
    EXPECT_TRUE(data.endsWith(QStringLiteral("/shared/quorvel/daylo_k5")));
    // The data folder does not exist until createDataFolders runs.
    EXPECT_FALSE(QFileInfo::exists(data));
    createDataFolders(data);
    for (const char* sub : {"style", "config", "conf"})
        EXPECT_TRUE(QFileInfo(data + u'/' + QString::fromLatin1(sub)).isDir()) << sub;
    // The connection file goes in the conf subfolder and the default database directly in the data
    // folder.
    EXPECT_EQ(connectionFilePath(data), data + QStringLiteral("/conf/connect_tablet.conf"));
    EXPECT_EQ(defaultDatabasePath(data), data + QStringLiteral("/dayloK5.db3"));
    createDataFolders(data);  // a second time changes nothing and does not fail
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/conf")).isDir());
}

TEST(Paths, CommonAppDataPathAcceptsEitherSeparatorAndFolderOfSplitsTheLastOne)
{
    // The root's trailing slash and the backslashes of the relative part end up as single forward
    // slashes.
    setCommonAppDataRoot(QStringLiteral("/srv/common/"));
    EXPECT_EQ(commonAppDataPath(QStringLiteral("\\quorvel\\daylo_k5")),
              QStringLiteral("/srv/common/quorvel/daylo_k5"));
    // An empty root returns to the default location, which is not under /srv.
    setCommonAppDataRoot(QString());
    EXPECT_FALSE(commonAppDataPath(QStringLiteral("/x")).startsWith(QStringLiteral("/srv")));
    EXPECT_EQ(folderOf(QStringLiteral("/a/b/c.db3")), QStringLiteral("/a/b"));
    EXPECT_EQ(folderOf(QStringLiteral("/c.db3")), QStringLiteral("/"));
    // A name without a slash has no folder, while a file at the root keeps "/" as its folder.
    EXPECT_EQ(folderOf(QStringLiteral("c.db3")), QString());
}

}  // namespace

namespace {

TEST_F(ConnectionFile, AHugeOrBinaryFileIsRefusedOrReadForItsKeysOnly)
{
    // 2 MiB of one character, twice the reading limit, is refused with the too-large message
    // instead of being parsed.
    writeFile(file(), QByteArray(2 * 1024 * 1024, 'x'));
    try {
        readConnectionFile(file());
        FAIL() << "a huge file must be refused";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("接続設定ファイルが大きすぎます。")));
    }
    QByteArray binary;
    // Four kilobytes of mixed byte values, including NULs and line ends, come before one valid key
    // line, which must still be found.
    for (int i = 0; i < 4096; ++i)
        binary.append(char(i * 7919 % 256));
    binary.append("\n[LISTOPTION]=2\n");
    writeFile(file(), binary);
    EXPECT_EQ(readConnectionFile(file()).listSource, 2);
}

}  // namespace
