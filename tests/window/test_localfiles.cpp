// The tablet's own files (the connection file and the width files) at start-up and closing:
// only regular files are read, and every file is written whole or not at all.

#include "store/connectionfile.h"
#include "core/paths.h"
#include "windowfixture.h"

#include <QDir>

using namespace daylo;
using daylo::test::makeFifo;
using daylo::test::readFile;
using daylo::test::writeFile;

namespace {

class LocalFiles : public daylo::test::WindowTest {
protected:
    QString conf(const QString& name) const { return dataFolder + "/conf/" + name; }
    // Every file of the conf folder, byte for byte.
    QMap<QString, QByteArray> confFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const QFileInfo& f : QDir(dataFolder + "/conf").entryInfoList(QDir::Files))
            files.insert(f.fileName(), readFile(f.filePath()));
        return files;
    }
};

TEST_F(LocalFiles, AFifoAtTheConnectionFilesPathAsksForTheDatabase)
{
    makeFifo(connectionFilePath(dataFolder));
    makeWindow();
    EXPECT_EQ(showAndRun(*window), 0);  // the choice was cancelled: the program ends
    EXPECT_EQ(messages(), QStringList({"データベースの接続先を指定してください"}));
    EXPECT_EQ(dialogs->fileFolders().size(), 1);
    // The close wrote a connection file in the FIFO's place.
    EXPECT_TRUE(QFileInfo(connectionFilePath(dataFolder)).isFile());
    EXPECT_EQ(readConnectionFile(connectionFilePath(dataFolder)).database, defaultDatabasePath(dataFolder));
}

TEST_F(LocalFiles, AFifoAtAWidthFilesPathCountsAsNoWidths)
{
    writeConnectionFile(dbPath);
    makeFifo(conf("dialygrid.ini"));
    makeFifo(conf("userGrid.ini"));
    start();
    ASSERT_TRUE(window->startUpCompleted());
    EXPECT_TRUE(find<TextGrid>("dialygrid")->fitsColumnsToWidth());
    find<GradientButton>("loginButton")->click();
    waitFor([&] { return find<QWidget>("userPage")->isVisible(); });
    EXPECT_TRUE(find<TextGrid>("userGrid")->fitsColumnsToWidth());
}

TEST_F(LocalFiles, ListsNeverShownKeepTheirWidthsWhenClosedRightAfterTheStart)
{
    writeConnectionFile(dbPath);
    writeFile(conf("StringGrid3.ini"), "[StringGrid_Colwidths[0]]=0\r\n[StringGrid_Colwidths[1]]=640\r\n");
    start();
    ASSERT_TRUE(window->findChild<QWidget*>("jobPage") && window->findChild<QWidget*>("userPage"));
    find<GradientButton>("closeButton")->click();  // neither the user list nor the job list was ever shown
    ASSERT_FALSE(window->isVisible());
    closeWindow();
    EXPECT_FALSE(QFile::exists(conf("userGrid.ini")));
    EXPECT_FALSE(QFile::exists(conf("projectGrid.ini")));
    EXPECT_EQ(readFile(conf("StringGrid3.ini")), "[StringGrid_Colwidths[0]]=0\r\n[StringGrid_Colwidths[1]]=640\r\n");
    EXPECT_TRUE(QFile::exists(conf("dialygrid.ini")));  // the day list was on the screen
    // At the next start the names show whole.
    start();
    find<GradientButton>("loginButton")->click();
    waitFor([&] { return find<QWidget>("userPage")->isVisible(); });
    TextGrid* users = find<TextGrid>("userGrid");
    ASSERT_EQ(users->cell(3, 1), "管理者");
    for (int c = 1; c < users->columnCount(); ++c)
        EXPECT_GE(users->colWidth(c), kMinimumColumnWidth) << c;
    EXPECT_FALSE(users->isCellElided(3, 1));
}

TEST_F(LocalFiles, CancellingTheChoiceWhereNothingCanBeWrittenEndsTheProgram)
{
    // The conf folder replaced by a file: nothing can be written there.
    QDir(dataFolder + "/conf").removeRecursively();
    writeFile(dataFolder + "/conf", "in the way");
    makeWindow();
    window->show();  // the start-up runs
    // Hidden, so showAndRun ends the program instead of running an empty window.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->startUpFailed());
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], "データベースの接続先を指定してください");
    EXPECT_TRUE(messages()[1].startsWith("接続設定ファイルを保存できません。"));
    EXPECT_EQ(readFile(dataFolder + "/conf"), "in the way");
}

class LocalFilesOnAFullDisk : public LocalFiles {
protected:
    void SetUp() override
    {
        LocalFiles::SetUp();
        const QString why = disk.mount(dataFolder + "/conf");
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    void TearDown() override
    {
        closeWindow();
        disk.unmount();
        LocalFiles::TearDown();
    }
    daylo::test::SmallFileSystem disk;
};

TEST_F(LocalFilesOnAFullDisk, ClosingKeepsEveryFileWholeAndSaysSo)
{
    writeConnectionFile(dbPath, 1, 0);
    writeFile(conf("dialygrid.ini"), "[StringGrid_Colwidths[2]]=222\r\n");
    writeFile(conf("userGrid.ini"), "[StringGrid_Colwidths[3]]=333\r\n");
    start();
    ASSERT_TRUE(window->startUpCompleted());
    find<TextGrid>("dialygrid")->setColWidth(2, 250);  // a change that cannot be saved
    disk.fill();
    const auto before = confFiles();
    dialogs->clear();
    find<GradientButton>("closeButton")->click();
    EXPECT_TRUE(window->isVisible());  // nothing typed is lost
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("接続設定ファイルを保存できません。"));
    EXPECT_TRUE(messages().front().contains("列幅の設定ファイルを保存できません。"));
    EXPECT_TRUE(messages().front().contains(conf("dialygrid.ini")));
    EXPECT_EQ(confFiles(), before);
    find<GradientButton>("closeButton")->click();  // told once: the second close ends
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(confFiles(), before);
    closeWindow();
    // The next start finds the old settings, not empty files.
    QFile::remove(conf("filler"));
    dialogs->clear();
    start();
    EXPECT_TRUE(window->startUpCompleted());
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(find<RadioGroup>("inputStyle")->itemIndex(), 1);
    EXPECT_EQ(find<TextGrid>("dialygrid")->proportions().value(2), 222);  // the old file's
}

}  // namespace
