// The pay a duration preview shows: rate x (hours + minutes / 60), exact, rounded by the
// file's Digit and Round settings.

#include "entry/daysummary.h"
#include "store/sqlitestatement.h"

#include <gtest/gtest.h>

using namespace daylo;

TEST(Pay, RateTimesHoursRoundedByTheFilesSettings)
{
    struct Case {
        const char* rate;
        int hours, minutes, digit, round;
        const char* pay;
    } cases[] = {
        {"1500", 2, 30, 0, 0, "3,750"},
        {"1500", 1, 0, 0, 0, "1,500"},
        {"1050", 0, 39, 0, 0, "683"},   // 682.5 rounded half up
        {"1050", 0, 39, 0, 1, "682"},   // cut
        {"1000", 0, 1, 0, 0, "17"},     // 16.666...
        {"1000", 0, 1, 0, 1, "16"},
        {"1000", 0, 1, 0, 2, "17"},     // 16.67 + 0.9
        {"1000", 0, 2, 0, 2, "34"},     // 33.33 + 0.9
        {"1234.5", 3, 30, 1, 0, "4,320"},  // 4,320.75 to tens
        {"1234.5", 3, 30, 2, 2, "4,400"},  // to hundreds, 0.9 up
        {"1500", 0, 0, 0, 0, "0"},
        {"-1000", 1, 30, 0, 0, "-1,499"},  // -1,500 + 0.5, cut toward zero, as rates round
        {"900000000000000", 23, 59, 0, 0, "21,585,000,000,000,000"},  // past 64 bits, still exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " " + std::to_string(c.hours) + ":" + std::to_string(c.minutes));
        EXPECT_EQ(payText(Decimal::fromText(QString::fromLatin1(c.rate)), c.hours, c.minutes, c.digit, c.round),
                  QString::fromUtf8(c.pay));
    }
}

// The preview rounds as the stored figures round (roundAmount): each amount below is exact
// in ten-thousandths, and its rounded value was worked out by hand from the office's rule
// trunc(amount / unit + offset) * unit, offset a half, none, or 0.9 of the unit.
TEST(Pay, ThePreviewRoundsAsTheStoredFiguresRound)
{
    struct Case {
        const char* rate;
        int hours, minutes;
        const char* amount;  // rate x time, exact
        int digit, round;
        qint64 rounded;
    } cases[] = {
        {"1000", 0, 3, "50", 0, 2, 50},          // a whole amount stays: a tie is not rounded up
        {"1500", 1, 0, "1500", 1, 2, 1500},      // to tens, already whole tens
        {"1500", 1, 0, "1500", 2, 2, 1500},      // to hundreds
        {"1001", 0, 6, "100.1", 0, 2, 101},      // a tenth over goes up
        {"1000.5", 0, 6, "100.05", 0, 2, 100},   // under a tenth does not
        {"1050", 0, 39, "682.5", 0, 2, 683},
        {"1050", 0, 39, "682.5", 0, 0, 683},     // a half goes up
        {"1050", 0, 39, "682.5", 0, 1, 682},     // cut
        {"1234.5", 3, 30, "4320.75", 1, 0, 4320},
        {"1234.5", 3, 30, "4320.75", 2, 2, 4400},
        {"1200", 0, 1, "20", 0, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " digit " + std::to_string(c.digit) + " round " + std::to_string(c.round));
        const Decimal amount = Decimal::fromText(QString::fromLatin1(c.amount));
        EXPECT_EQ(roundAmount(c.digit, c.round, amount).raw(), c.rounded * Decimal::kScale);
        EXPECT_EQ(payText(Decimal::fromText(QString::fromLatin1(c.rate)), c.hours, c.minutes, c.digit, c.round),
                  groupedYen(c.rounded));
    }
}
