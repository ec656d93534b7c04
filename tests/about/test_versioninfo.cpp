#include "UversionINfo.h"
#include "GradBtn.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QLabel>

using namespace daylo;

namespace {

TEST(VersionInfo, TheBuiltInTableNamesVersion1010AndTheMaker)
{
    const VersionInfo info = BuiltInVersionInfo();
    ASSERT_EQ(info.translations.size(), 1);
    EXPECT_EQ(TranslationKey(info.translations[0].first, info.translations[0].second), "040904E4");
    const VersionTexts texts = FillVersionTexts(info);
    EXPECT_EQ(texts.verlabel, "ProductVersion   : 1.0.1.0");  // the key padded to 16, " : "
    // Our own build fills every line: no design text is left for a user to read.
    EXPECT_EQ(texts.companylabel, "Quorvel");
    EXPECT_TRUE(texts.copyright.startsWith("Copyright")) << texts.copyright.toStdString();
    EXPECT_TRUE(texts.officelabel.contains("作業日報")) << texts.officelabel.toStdString();
    for (const QString& t : {texts.verlabel, texts.companylabel, texts.officelabel, texts.copyright})
        EXPECT_FALSE(t == "verlabel" || t == "officelabel");
}

TEST(VersionInfo, KeysPresentAreShownAndMissingOnesKeepTheDesignTexts)
{
    VersionInfo info;
    info.translations.append({0x0411, 0x04B0});
    const QString base = "\\StringFileInfo\\041104B0\\";
    info.strings.insert(base + "LegalCopyright", "(C) 見本工房");
    info.strings.insert(base + "Comments", "作業日報の入力");
    info.strings.insert("\\StringFileInfo\\040904E4\\CompanyName", "another translation");
    const VersionTexts texts = FillVersionTexts(info);
    EXPECT_EQ(texts.verlabel, "verlabel");
    EXPECT_EQ(texts.companylabel, "verlabel");  // only under the first translation
    EXPECT_EQ(texts.copyright, "(C) 見本工房");
    EXPECT_EQ(texts.officelabel, "作業日報の入力");
    const VersionTexts none = FillVersionTexts(std::nullopt);
    EXPECT_EQ(none.verlabel, "verlabel");
    EXPECT_EQ(none.officelabel, "officelabel");
}

TEST(VersionInfo, OnlyTheProgramsOwnFileHasIt)
{
    EXPECT_TRUE(GetFileVersionInfo(QCoreApplication::applicationFilePath()).has_value());
    EXPECT_FALSE(GetFileVersionInfo("/bin/sh").has_value());
}

TEST(ProductDialog, FixedLayoutAndItsTexts)
{
    TFversionInfo dialog;
    EXPECT_EQ(dialog.size(), QSize(810, 360));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.windowTitle(), "製品案内");
    EXPECT_EQ(dialog.Image1->size(), QSize(209, 201));
    EXPECT_EQ(dialog.appname->text(), "作業日報入力アプリケーション");
    EXPECT_EQ(dialog.verlabel->text(), "ProductVersion   : 1.0.1.0");
    EXPECT_EQ(dialog.companylabel->text(), "Quorvel");
    EXPECT_TRUE(dialog.LinkLabel1->text().contains("製品のご案内:"));
    EXPECT_EQ(dialog.buttonBand->palette().color(QPalette::Window), QColor(236, 236, 240));
    EXPECT_EQ(dialog.Button1->Caption(), "閉じる");
    dialog.FillFrom(std::nullopt);
    EXPECT_EQ(dialog.verlabel->text(), "verlabel");
    dialog.open();
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
