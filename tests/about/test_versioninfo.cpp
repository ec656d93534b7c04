/*
 * Tests that the built-in version table fills every label, that fillVersionTexts reads strings
 * only under the first listed translation and keeps the design texts for any key it lacks or when
 * there is no info at all, that only the running program's own file carries version info, and that
 * the product dialog has its fixed layout and texts and closes through its close button.
 */
#include "about/productinfodialog.h"
#include "controls/gradientbutton.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>

using namespace daylo;

namespace {

TEST(VersionInfo, TheBuiltInTableNamesVersion1010AndTheMaker)
{
    // The built-in table lists exactly one translation, and translationKey writes its two numbers
    // together as eight hex digits.
    const VersionInfo info = builtInVersionInfo();
    ASSERT_EQ(info.translations.size(), 1);
    EXPECT_EQ(translationKey(info.translations[0].first, info.translations[0].second), "040904E4");
    const VersionTexts texts = fillVersionTexts(info);
    EXPECT_EQ(texts.versionLabel, "ProductVersion   : 1.0.1.0");  // the key padded to 16, " : "
    // Our own build fills every line: no design text is left for a user to read.
    EXPECT_EQ(texts.companyLabel, "Quorvel");
    // Only the prefix and a phrase are checked here, so the wording of these two lines may change
    // without breaking the test.
    EXPECT_TRUE(texts.copyrightLabel.startsWith("Copyright")) << texts.copyrightLabel.toStdString();
    EXPECT_TRUE(texts.commentsLabel.contains("作業日報")) << texts.commentsLabel.toStdString();
    // None of the four lines may still hold a design placeholder, "verlabel" or "officelabel".
    for (const QString& t : {texts.versionLabel, texts.companyLabel, texts.commentsLabel, texts.copyrightLabel})
        EXPECT_FALSE(t == "verlabel" || t == "officelabel");
}

TEST(VersionInfo, KeysPresentAreShownAndMissingOnesKeepTheDesignTexts)
{
    // A hand-built info with one translation, whose strings are looked up by the path
    // "\StringFileInfo\<key>\<name>" made from that translation's key.
    VersionInfo info;
    info.translations.append({0x0411, 0x04B0});
    const QString base = "\\StringFileInfo\\041104B0\\";
    info.strings.insert(base + "LegalCopyright", "(C) 見本工房");
    info.strings.insert(base + "Comments", "作業日報の入力");
    // A CompanyName stored under a different translation key, which the labels must not pick up.
    info.strings.insert("\\StringFileInfo\\040904E4\\CompanyName", "another translation");
    const VersionTexts texts = fillVersionTexts(info);
    EXPECT_EQ(texts.versionLabel, "verlabel");
    EXPECT_EQ(texts.companyLabel, "verlabel");  // only under the first translation
    EXPECT_EQ(texts.copyrightLabel, "(C) 見本工房");
    EXPECT_EQ(texts.commentsLabel, "作業日報の入力");
    // With no info at all, every label keeps its design text; the comments label's design text
    // differs from the others'.
    const VersionTexts none = fillVersionTexts(std::nullopt);
    EXPECT_EQ(none.versionLabel, "verlabel");
    EXPECT_EQ(none.commentsLabel, "officelabel");
}

TEST(VersionInfo, OnlyTheProgramsOwnFileHasIt)
{
    // The test binary's own file yields version info, while a system file that was built elsewhere
    // yields none.
    EXPECT_TRUE(getFileVersionInfo(QCoreApplication::applicationFilePath()).has_value());
    EXPECT_FALSE(getFileVersionInfo("/bin/sh").has_value());
}

TEST(ProductDialog, DesignedLayoutAndItsTexts)
{
    ProductInfoDialog dialog;
    // The designed 810 wide where the screen has room for it; on a narrower one (this test's
    // screen) as wide as the screen, its longer texts wrapped. At least the designed 360 tall.
    const int screen = dialog.screen()->availableGeometry().width();
    // Width is qMin(810, screen): a 1024 wide screen gives 810, a 640 wide one gives 640.
    EXPECT_EQ(dialog.width(), qMin(810, screen));
    EXPECT_GE(dialog.height(), 360);
    // Equal minimum and maximum sizes make the dialog fixed, so the user cannot resize it.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.picture->geometry(), QRect(16, 16, 209, 201));
    // Every text shares the left edge 250, to the right of the picture, which ends at 16 + 209 =
    // 225.
    for (QLabel* text : {dialog.appNameLabel, dialog.versionLabel, dialog.companyLabel, dialog.commentsLabel,
                         dialog.copyrightLabel, dialog.productLink, dialog.storeLink})
        EXPECT_EQ(text->x(), 250) << text->objectName().toStdString();
    EXPECT_EQ(dialog.appNameLabel->geometry().top(), 24);
    const QRect band = dialog.buttonBand->geometry();
    // QRect's bottom() is inclusive, so a band reaching the dialog's last row has bottom() equal
    // to height() - 1.
    EXPECT_EQ(band.bottom(), dialog.height() - 1);
    EXPECT_EQ(band.width(), dialog.width());
    EXPECT_GE(band.height(), 70);
    EXPECT_EQ(dialog.windowTitle(), "製品案内");
    EXPECT_EQ(dialog.picture->size(), QSize(209, 201));
    EXPECT_EQ(dialog.appNameLabel->text(), "作業日報入力アプリケーション");
    EXPECT_EQ(dialog.versionLabel->text(), "ProductVersion   : 1.0.1.0");
    EXPECT_EQ(dialog.companyLabel->text(), "Quorvel");
    EXPECT_TRUE(dialog.productLink->text().contains("製品のご案内:"));
    EXPECT_EQ(dialog.buttonBand->palette().color(QPalette::Window), QColor(236, 236, 240));
    EXPECT_EQ(dialog.closeButton->caption(), "閉じる");
    // fillFrom with no info puts the design texts back, just as fillVersionTexts does.
    dialog.fillFrom(std::nullopt);
    EXPECT_EQ(dialog.versionLabel->text(), "verlabel");
    // open() does not block, so the click can run next; the close button rejects the dialog and
    // hides it.
    dialog.open();
    dialog.closeButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
