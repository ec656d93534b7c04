#include "store/decimal.h"
#include "store/sqlitestatement.h"

#include "testutil.h"

#include <limits>

using namespace daylo;

namespace {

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
    bool outOfRange = true;
    EXPECT_EQ(Decimal::parse(QStringLiteral("922337203685477.5807"), &outOfRange)->raw(),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(outOfRange);
}

TEST(DecimalArithmetic, ProductIsExactAndOverflowIsAnError)
{
    EXPECT_EQ((Decimal::fromInt(15000) * Decimal::fromText("1.5")).toText(), "22500");
    EXPECT_EQ((Decimal::fromInt(1234) * Decimal::fromText("1.25")).toText(), "1542.5");
    EXPECT_EQ((Decimal::fromInt(-3) * Decimal::fromText("0.3333")).toText(), "-0.9999");
    EXPECT_EQ(Decimal::fromText("1234.5").truncated(), 1234);
    EXPECT_EQ(Decimal::fromText("-1234.5").truncated(), -1234);
    EXPECT_THROW(Decimal::fromInt(900000000000) * Decimal::fromInt(900000000000), AppError);
}

TEST(RoundAmountTable, DigitAndModeChooseUnitAndOffset)
{
    struct Case {
        const char* amount;
        int digit;
        const char* mode0;
        const char* mode1;
        const char* mode2;
    } cases[] = {
        {"22500", 0, "22500", "22500", "22500"}, {"1234.5", 0, "1235", "1234", "1235"},
        {"1234.05", 0, "1234", "1234", "1234"},  {"1234", 1, "1230", "1230", "1240"},
        {"1200.5", 1, "1200", "1200", "1200"},   {"1201", 1, "1200", "1200", "1210"},
        {"1234", 2, "1200", "1200", "1300"},     {"-1.5", 0, "-1", "-1", "0"},
        {"1234.09", 0, "1234", "1234", "1234"},  {"1234.1", 0, "1234", "1234", "1235"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " digit " + std::to_string(c.digit));
        const Decimal amount = Decimal::fromText(QString::fromUtf8(c.amount));
        EXPECT_EQ(roundAmount(c.digit, 0, amount).toText(), c.mode0);
        EXPECT_EQ(roundAmount(c.digit, 1, amount).toText(), c.mode1);
        EXPECT_EQ(roundAmount(c.digit, 2, amount).toText(), c.mode2);
    }
}

TEST(RoundAmountTable, RoundingPastTheLargestAmountIsAnError)
{
    struct Case {
        const char* amount;
        int digit, mode;
        const char* rounded;  // nullptr: an error
    } cases[] = {
        {"922337203685477", 0, 0, "922337203685477"},
        {"922337203685477.4", 0, 0, "922337203685477"},
        {"922337203685477.5", 0, 0, nullptr},
        {"922337203685477", 2, 1, "922337203685400"},
        {"922337203685477", 2, 2, nullptr},
        {"922337203685477", 1, 2, nullptr},
        {"-922337203685477.5", 0, 2, "-922337203685476"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " digit " + std::to_string(c.digit) + " mode " + std::to_string(c.mode));
        const Decimal amount = *Decimal::parse(QString::fromUtf8(c.amount));
        if (c.rounded)
            EXPECT_EQ(roundAmount(c.digit, c.mode, amount).toText(), c.rounded);
        else
            EXPECT_THROW(roundAmount(c.digit, c.mode, amount), AppError);
    }
}

TEST(RoundAmountTable, UnknownDigitOrModeCountsAsZero)
{
    const Decimal amount = Decimal::fromText("1234.5");
    EXPECT_EQ(roundAmount(7, 0, amount), roundAmount(0, 0, amount));
    EXPECT_EQ(roundAmount(0, -1, amount), roundAmount(0, 0, amount));
}

}  // namespace
