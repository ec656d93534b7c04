#include "pages/look.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

using namespace daylo;

namespace {

// The window's fonts name one installed Japanese family, so no text asks the font
// configuration for a family it has to guess.
TEST(AppFonts, NameOneInstalledFamilyAtTheAskedSize)
{
    const QFont f = appFont(27, true);
    ASSERT_EQ(f.families().size(), 1) << f.families().join(", ").toStdString();
    EXPECT_TRUE(QFontDatabase::hasFamily(f.families().front())) << f.families().front().toStdString();
    EXPECT_EQ(f.pixelSize(), 27);
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(f.hintingPreference(), QFont::PreferNoHinting);
    EXPECT_EQ(appFont(16).families(), f.families());
    EXPECT_FALSE(appFont(16).bold());
}

}  // namespace
