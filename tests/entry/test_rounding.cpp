// The money rounding of the stored figures: unit and offset by digit and mode, exactly.

#include "entry/figures.h"
#include "store/decimal.h"

#include <gtest/gtest.h>

using namespace daylo;

namespace {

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

// Any result above 922337203685477 throws. With the mode-0 half added, 922337203685477.5 reaches
// ...478. Digit 2 in mode 2 adds 90 and cuts to ...500, and digit 1 in mode 2 adds 9 and cuts to
// ...480. The negative case stays in range because -...477.5 plus 0.9 cuts to -...476.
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
        // The parse result is dereferenced without a check, so every amount in this table has to
        // parse.
        const Decimal amount = *Decimal::parse(QString::fromUtf8(c.amount));
        if (c.rounded)
            EXPECT_EQ(roundAmount(c.digit, c.mode, amount).toText(), c.rounded);
        else
            EXPECT_THROW(roundAmount(c.digit, c.mode, amount), AppError);
    }
}

// A digit or mode outside the table's cases falls back to 0, so 1234.5 gives 1235 here either way.
TEST(RoundAmountTable, UnknownDigitOrModeCountsAsZero)
{
    const Decimal amount = Decimal::fromText("1234.5");
    EXPECT_EQ(roundAmount(7, 0, amount), roundAmount(0, 0, amount));
    EXPECT_EQ(roundAmount(0, -1, amount), roundAmount(0, 0, amount));
}

}  // namespace
