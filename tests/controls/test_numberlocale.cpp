// Numbers under a decimal-comma C library locale: Qt sets LC_NUMERIC from LANG, so printf
// and strtod would write and read "1,5". The controls must show what QLocale says.

#include "controls/framedlabel.h"
#include "controls/numberedit.h"
#include "controls/formatstring.h"
#include "controls/numbertext.h"
#include "testutil.h"

#include <clocale>
#include <cstdlib>
#include <string>

using namespace daylo;

namespace {

class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_NUMERIC, name))
                return;
        }
        // ./test makes the locale and asks for it: there a missing one is a failure.
        if (std::getenv("DAYLO_REQUIRE_DECIMAL_COMMA"))
            FAIL() << "no decimal-comma locale is installed; DAYLO_REQUIRE_DECIMAL_COMMA wants one";
        GTEST_SKIP() << "no decimal-comma locale is installed (./test generates de_DE.UTF-8)";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_F(DecimalCommaLocale, NumberTextsIgnoreTheProcessLocale)
{
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");  // the locale is really in force for the C library
    EXPECT_EQ(generalRendering(1.5L, u'.'), "1.5");
    EXPECT_EQ(valueToPlainText(1.8L, u'.'), "1.8");
    NumberSyntax syntax;
    QString text = "2.5";
    EXPECT_EQ(textToValue(text, syntax), 2.5L);
    EXPECT_EQ(fixedText(2.5, 2), "2.50");
}

TEST_F(DecimalCommaLocale, TheBoxAndTheLabelShowTheirNumbers)
{
    QStringList errors;
    NumberEdit box;
    box.onConversionError = [&errors](const QString& m) { errors << m; };
    box.setValue(1.8L);
    EXPECT_EQ(box.text(), "1.8");
    box.setText("1500.25");
    EXPECT_EQ(box.value(), 1500.25L);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();

    FramedLabel label;
    label.setDecimals(2);
    label.setAsFloat(2.5);
    EXPECT_EQ(label.caption(), "2.50");
    EXPECT_DOUBLE_EQ(label.asFloat(), 2.5);
}

}  // namespace
