// Without a usable home folder there is no data folder: the program says so and ends.

#include "app/application.h"
#include "core/paths.h"
#include "windowfixture.h"

#include <QDir>

#include <optional>

using namespace daylo;
using daylo::test::writeFile;

namespace {

// The fixture is used for its temporary root and dialogs; this test never starts a window.
class HomeFolder : public daylo::test::WindowTest {};

// The process environment changed for one test, restored after it.
class EnvironmentVariable {
public:
    // The variable is set to `value`, or removed when it has none. had_ and old_ record the state
    // beforehand, so an unset variable and an empty one are restored differently.
    EnvironmentVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // The variable is put back, or removed again if it was unset before.
    ~EnvironmentVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST_F(HomeFolder, WithoutAHomeFolderTheProgramSaysSoAndWritesNothing)
{
    const QString nowhere = path("nowhere");
    struct Case {
        const char* name;
        std::optional<QByteArray> home;
        std::optional<QByteArray> xdg;
    } cases[] = {
        {"unset", std::nullopt, std::nullopt},
        {"empty", QByteArray(), std::nullopt},
        {"relative", QByteArray("relative/home"), std::nullopt},
        {"a folder that does not exist", nowhere.toUtf8(), std::nullopt},
        {"a file", path("afile").toUtf8(), std::nullopt},
        {"unset, with a relative XDG_DATA_HOME", std::nullopt, QByteArray("relative/data")},
    };
    writeFile(path("afile"), "x");
    const QString workingFolder = QDir::currentPath();
    // The working folder is moved to the test root, so a folder made from a relative home would
    // appear there and be caught below.
    QDir::setCurrent(root());  // where a relative home would be made
    // /.local is checked afterwards only if it was absent before, so a machine that already has it
    // does not fail the test.
    const bool rootHadLocal = QFileInfo::exists("/.local");
    // Clearing the test's data root makes findDataFolder use the real home rule.
    setCommonAppDataRoot(QString());  // the real rule, not the test's folder
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EnvironmentVariable home("HOME", c.home);
        const EnvironmentVariable xdg("XDG_DATA_HOME", c.xdg);
        dialogs->clear();
        // The notice must reach stderr as well as the dialog.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(findDataFolder().has_value());
        const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
        ASSERT_EQ(dialogs->messages().size(), 1);
        EXPECT_TRUE(messages().front().startsWith("ホームフォルダーがないため")) << messages().front().toStdString();
        EXPECT_TRUE(err.contains("ホームフォルダーがないため")) << err.toStdString();
    }
    QDir::setCurrent(workingFolder);
    EXPECT_FALSE(QFileInfo::exists(root() + "/relative"));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    if (!rootHadLocal) {
        EXPECT_FALSE(QFileInfo::exists("/.local"));
    }
    // A usable home gives the data folder under it; an absolute XDG_DATA_HOME stands in for it.
    {
        const EnvironmentVariable noXdg("XDG_DATA_HOME", std::nullopt);
        const EnvironmentVariable home("HOME", root().toUtf8());
        // HOME is absolute and XDG_DATA_HOME is unset, so the folder sits under .local/share.
        EXPECT_EQ(findDataFolder(), root() + "/.local/share/quorvel/daylo_k5");
        const EnvironmentVariable xdg("XDG_DATA_HOME", path("xdg").toUtf8());
        // An absolute XDG_DATA_HOME replaces HOME/.local/share. The guards restore in reverse
        // order at the brace.
        EXPECT_EQ(findDataFolder(), path("xdg") + "/quorvel/daylo_k5");
    }
    // The test's own data root is restored for the rest of the fixture.
    setCommonAppDataRoot(root() + "/shared");
}

}  // namespace
