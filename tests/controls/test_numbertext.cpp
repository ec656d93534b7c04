/*
 * Tests the text conversions of numbers: rendering values in general and plain form, reading
 * decimal and hexadecimal text into long double while cleaning that text in place, rounding number
 * text on its decimal digits, and the digit helpers for carrying and grouping. Each test runs a
 * table of cases through one free function and compares exact strings or values, so each row
 * states one expected behaviour. Text that reading or rounding refuses raises ConversionError,
 * which separate loops check apart from the value tables.
 */
#include "controls/numbertext.h"
#include "testutil.h"

using namespace daylo;

namespace {

// The general form switches to exponent notation from 1E15 upward and for small values such as
// 1.5E-6 and -1.2E-6, while 0.00001 and -0.000012 stay plain; the plain form writes every digit in
// place.
TEST(NumberRendering, GeneralAndPlainForms)
{
    struct Case {
        long double value;
        const char* general;
        const char* plain;
    } cases[] = {
        {0, "0", "0"},
        {1234.5L, "1234.5", "1234.5"},
        {-2.5L, "-2.5", "-2.5"},
        {1e15L, "1E15", "1000000000000000"},
        {999999999999999.0L, "999999999999999", "999999999999999"},
        {1.5e20L, "1.5E20", "150000000000000000000"},
        {1.5e-6L, "1.5E-6", "0.0000015"},
        {0.00001L, "0.00001", "0.00001"},
        {-0.000012L, "-0.000012", "-0.000012"},
        {-0.0000012L, "-1.2E-6", "-0.0000012"},
        {1.005L, "1.005", "1.005"},
        {0.1L + 0.2L, "0.3", "0.3"},  // 15 significant digits hide the binary rest
        {2.0L / 3.0L, "0.666666666666667", "0.666666666666667"},
    };
    for (const Case& c : cases) {
        // The streamed text names the failing row, since one EXPECT covers the whole table.
        EXPECT_EQ(generalRendering(c.value, u'.'), QString::fromLatin1(c.general)) << c.general;
        EXPECT_EQ(valueToPlainText(c.value, u'.'), QString::fromLatin1(c.plain)) << c.plain;
    }
    // The second argument is the decimal separator written into the result.
    EXPECT_EQ(generalRendering(1234.5L, u','), "1234,5");
}

TEST(NumberReading, DecimalTextsAndTheirCleaning)
{
    NumberSyntax s;
    struct Case {
        const char* text;
        long double value;
        // cleaned is the text after textToValue, which edits its argument: grouping commas and
        // tabs are removed, but surrounding spaces and a leading sign stay.
        const char* cleaned;
    } cases[] = {
        {"", 0, ""},          {"-", 0, "-"},             {"+", 0, "+"},
        {"1,234", 1234, "1234"}, {"-1,234.5", -1234.5L, "-1234.5"}, {"12\t3", 123, "123"},
        {"+7", 7, "+7"},      {"1.5E3", 1500, "1.5E3"},  {" 2.5 ", 2.5L, " 2.5 "},
        {"9223372036854775807", 9223372036854775807.0L, "9223372036854775807"},
    };
    for (const Case& c : cases) {
        QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(textToValue(t, s), c.value) << c.text;
        EXPECT_EQ(t, QString::fromLatin1(c.cleaned)) << c.text;
    }
    // 9223372036854775808 is one past 9223372036854775807, which the table accepts, so the limit
    // lies exactly between them.
    for (const char* bad : {".", "-.", "1.2.3", "abc", "1e", "12a", "9223372036854775808", "1-2"}) {
        QString t = QString::fromLatin1(bad);
        EXPECT_THROW(textToValue(t, s), ConversionError) << bad;
    }
}

TEST(NumberReading, HexadecimalTexts)
{
    NumberSyntax s;
    s.hex = true;
    struct Case {
        const char* text;
        bool validMinus;
        long double value;
    } cases[] = {
        {"FF", false, 255}, {"ff", false, 255}, {"FFFFFFFF", false, -1}, {"80000000", false, -2147483648.0L},
        {"-FF", true, -255}, {"FFFFFFFFFF", true, 1099511627775.0L},
    };
    for (const Case& c : cases) {
        s.validMinus = c.validMinus;
        QString t = QString::fromLatin1(c.text);
        // Without validMinus, eight hex digits are read as a 32-bit two's-complement value, so
        // FFFFFFFF gives -1 and 80000000 gives -2147483648; with it, a minus sign and more than
        // eight digits are accepted.
        EXPECT_EQ(textToValue(t, s), c.value) << c.text;
    }
    s.validMinus = false;
    // With validMinus off, nine digits and a leading minus are both refused.
    for (const char* bad : {"123456789", "G1", "-FF"}) {
        QString t = QString::fromLatin1(bad);
        EXPECT_THROW(textToValue(t, s), ConversionError) << bad;
    }
}

TEST(NumberRounding, OnTheDecimalDigits)
{
    struct Case {
        const char* text;
        int n;
        RoundMode mode;
        const char* result;
    } cases[] = {
        {"1.005", 2, RoundMode::Round, "1.01"},  {"9.995", 2, RoundMode::Round, "10.00"}, {"-9.995", 2, RoundMode::Round, "-10.00"},
        {"1.001", 2, RoundMode::Up, "1.01"},     {"1.999", 2, RoundMode::Down, "1.99"},   {"1.990", 2, RoundMode::Up, "1.99"},
        {"2.5", 0, RoundMode::Round, "3."},      {"-2.5", 0, RoundMode::Round, "-3."},   {"2.5", 0, RoundMode::Down, "2."},
        {"-0.5", 0, RoundMode::Round, "-1."},    {"-0.4", 0, RoundMode::Round, "-0."},   {"1.5", -1, RoundMode::Round, "1.5"},
        {"12", 2, RoundMode::Round, "12"},       {"12.", 2, RoundMode::Round, "12."},     {"1.25", 2, RoundMode::Up, "1.25"},
        {"1,234.567", 1, RoundMode::Round, "1234.6"},
    };
    // Rounding works on the digits of the text, so 1.005 becomes 1.01 whatever its binary value; a
    // carry can run into the integer part (9.995 to 10.00), halves go away from zero, Up rounds
    // only when a dropped digit is nonzero, n of -1 or text without a point comes back unchanged,
    // and n of 0 keeps the trailing point.
    for (const Case& c : cases) {
        NumberSyntax s;
        s.roundMode = c.mode;
        EXPECT_EQ(roundText(QString::fromLatin1(c.text), c.n, s), QString::fromLatin1(c.result))
            << c.text << " to " << c.n;
    }
    NumberSyntax s;
    s.roundMode = RoundMode::Round;
    EXPECT_THROW(roundText(".95", 1, s), ConversionError);           // no integer part to carry into
    // The 32-bit limit is checked on the integer part before rounding, so 2147483647.9 may carry
    // to 2147483648 while 2147483648.9 is refused.
    EXPECT_THROW(roundText("2147483648.9", 0, s), ConversionError);  // beyond 32 bits
    EXPECT_EQ(roundText("2147483647.9", 0, s), "2147483648.");
}

TEST(NumberDigits, IncrementCarriesPastNines)
{
    struct Case {
        const char* digits;
        const char* result;
        bool carryOut;
    } cases[] = {
        {"0", "1", false},       {"8", "9", false},     {"9", "0", true},
        {"129", "130", false},   {"199", "200", false}, {"0999", "1000", false},
        {"4099", "4100", false}, {"999", "000", true},  {"", "", true},
    };
    for (const Case& c : cases) {
        QString digits = QString::fromLatin1(c.digits);
        // The return value is the carry out of the leftmost digit; an empty string has no digit to
        // take it, so it reports a carry and stays empty.
        EXPECT_EQ(incrementDigits(digits), c.carryOut) << c.digits;
        EXPECT_EQ(digits, QString::fromLatin1(c.result)) << c.digits;
    }
}

TEST(NumberDigits, GroupsOfThreeFromTheRight)
{
    struct Case {
        const char* digits;
        const char* separator;
        const char* result;
    } cases[] = {
        {"", ",", ""},              {"1", ",", "1"},                 {"123", ",", "123"},
        {"1234", ",", "1,234"},     {"123456", ".", "123.456"},      {"1234567", ",", "1,234,567"},
        {"1234567", "", "1234567"}, {"1234567", "''", "1''234''567"},
    };
    for (const Case& c : cases) {
        // The separator is inserted as a whole string, so an empty one leaves the digits joined
        // and a two-character one appears twice in 1234567.
        EXPECT_EQ(groupDigits(QString::fromLatin1(c.digits), QString::fromLatin1(c.separator)),
                  QString::fromLatin1(c.result))
            << c.digits;
    }
}

TEST(NumberGrouping, ThousandsAndHex)
{
    EXPECT_EQ(groupThousands(0, u','), "0");
    EXPECT_EQ(groupThousands(1234, u','), "1,234");
    EXPECT_EQ(groupThousands(-1234567, u'.'), "-1.234.567");
    EXPECT_EQ(groupThousands(123, u','), "123");
    // hexText pads with zeros up to the width but does not cut longer values, and width 0 still
    // gives a single 0.
    EXPECT_EQ(hexText(255, 4), "00FF");
    EXPECT_EQ(hexText(0xFFFFFFFFu, 1), "FFFFFFFF");
    EXPECT_EQ(hexText(0, 0), "0");
}

}  // namespace
