/*
 * Checks Decimal, a fixed-point number whose raw() is the value times 10000. The tests cover
 * parsing text into it, writing it back in its shortest form, and telling a number out of range
 * apart from text that is no number. They also cover exact multiplication and truncation toward
 * zero.
 */
#include "store/decimal.h"
#include "store/sqlitestatement.h"

#include "testutil.h"

#include <limits>

using namespace daylo;

namespace {

// Each case gives the text, the raw value it must parse to and the text toText() writes back. A
// fifth fraction digit rounds half away from zero: "1.23456" gives 12345.6, which becomes 12346,
// and "-0.00005" gives -0.5, which becomes -1 and is written "-0.0001".
TEST(DecimalText, ParsesToFourFractionDigitsAndWritesTheShortestForm)
{
    struct Case {
        const char* text;
        std::int64_t raw;
        const char* written;
    } cases[] = {
        {"15000", 150000000, "15000"},  {"1.5", 15000, "1.5"},       {"1234.5", 12345000, "1234.5"},
        {"0", 0, "0"},                  {"-1.5", -15000, "-1.5"},     {"1.23456", 12346, "1.2346"},
        {"1.23454", 12345, "1.2345"},   {"-0.00005", -1, "-0.0001"},  {".5", 5000, "0.5"},
        {"5.", 50000, "5"},             {" 1.2 ", 12000, "1.2"},      {"+3", 30000, "3"},
        {"1.0000", 10000, "1"},         {"0.0001", 1, "0.0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Decimal::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->raw(), c.raw);
        EXPECT_EQ(d->toText(), QString::fromUtf8(c.written));
    }
}

TEST(DecimalText, TextsThatAreNotNumbersGiveZero)
{
    // Empty text, a lone sign or point, a comma, an exponent, full-width digits and trailing
    // letters all fail. So does the twenty-digit number, which cannot fit, and fromText turns
    // every failure into raw 0.
    for (const char* text : {"", "abc", "1,500", "1.2.3", "-", ".", "1e3", "１２", "12a",
                             "99999999999999999999"}) {
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(text)).has_value()) << text;
        EXPECT_EQ(Decimal::fromText(QString::fromUtf8(text)).raw(), 0) << text;
    }
}

TEST(DecimalText, ANumberOutOfRangeIsToldApartFromNoNumber)
{
    struct Case {
        const char* text;
        bool outOfRange;
    } cases[] = {
        {"99999999999999999999", true},       {"-99999999999999999999", true},
        {"922337203685477.5808", true},       {"922337203685478", true},
        {"123456789012345678901234567890.5", true},
        {"99999999999999999999x", false},     {"abc", false},
        {"", false},                          {"1e30", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool outOfRange = !c.outOfRange;  // the parse must set it either way
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(c.text), &outOfRange).has_value());
        EXPECT_EQ(outOfRange, c.outOfRange);
    }
    // The largest raw value, 9223372036854775807, reads 922337203685477.5807 as text, so it parses
    // with the flag cleared; one more in the last digit is out of range.
    bool outOfRange = true;
    EXPECT_EQ(Decimal::parse(QStringLiteral("922337203685477.5807"), &outOfRange)->raw(),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(outOfRange);
}

TEST(DecimalArithmetic, ProductIsExactAndOverflowIsAnError)
{
    // The raw values multiply and are scaled back by 10000, so 15000 × 1.5 gives exactly 22500,
    // and -3 × 0.3333 gives -0.9999 with no rounding.
    EXPECT_EQ((Decimal::fromInt(15000) * Decimal::fromText("1.5")).toText(), "22500");
    EXPECT_EQ((Decimal::fromInt(1234) * Decimal::fromText("1.25")).toText(), "1542.5");
    EXPECT_EQ((Decimal::fromInt(-3) * Decimal::fromText("0.3333")).toText(), "-0.9999");
    EXPECT_EQ(Decimal::fromText("1234.5").truncated(), 1234);
    EXPECT_EQ(Decimal::fromText("-1234.5").truncated(), -1234);
    // Each factor is 900000000000, so the product, 8.1e23, is far beyond the int64 range and must
    // throw AppError instead of wrapping.
    EXPECT_THROW(Decimal::fromInt(900000000000) * Decimal::fromInt(900000000000), AppError);
}

}  // namespace
