/*
 * Tests the pricing of a work entry: picking factor texts by day kind, deriving rates from the
 * rate in force and those factors with optional rounding, pricing hour-and-minute parts, and the
 * stored text form of the results. The tests call in the order the code needs: applyRateInForce or
 * a set rate first, then selectFactors, then computeDerivedRates, then computeEntryFigures, then
 * storedFormOf. Settings reach the range tests as office option text through applyTitleText and
 * applyTimeRuleText. Values that cannot be held must come back as a refusal message, never as 0.
 */
#include "entry/figures.h"
#include "store/settings.h"

#include "testutil.h"

using namespace daylo;

namespace {

// A 16-byte type with a 113-bit significand, as long double is on some platforms.
struct QuadLike {
    // The bytes only give the type its 16-byte size; nothing reads them.
    unsigned char bytes[16];
};

}  // namespace

// Only is_specialized and digits are declared, so the type matches a long double in size while its
// significand is not 64 bits.
template <>
struct std::numeric_limits<QuadLike> {
    static constexpr bool is_specialized = true;
    static constexpr int digits = 113;
};

namespace {

// Weekday and holiday factors all differ, so a test can tell which set was picked. No weekday day
// factor is set here; the tests expect "1" for it.
SystemSettings typicalSettings()
{
    SystemSettings s;
    s.overtimeFactor = "1.5";
    s.nightFactor = "1.5";
    s.morningFactor = "1.2";
    s.holidayOvertimeFactor = "1.75";
    s.holidayNightFactor = "2";
    s.holidayMorningFactor = "1.6";
    s.holidayDayFactor = "1.35";
    return s;
}

TEST(Factors, DayKindChoosesTheFactorTexts)
{
    const SystemSettings s = typicalSettings();
    WorkFields f;
    selectFactors(f, s, DayKind::Weekday);
    EXPECT_EQ(QStringList({f.dayFactor, f.overtimeFactor, f.nightFactor, f.morningFactor}),
              QStringList({"1", "1.5", "1.5", "1.2"}));
    // The same WorkFields is reused, so this call must overwrite all four texts.
    selectFactors(f, s, DayKind::SundayOrHoliday);
    EXPECT_EQ(QStringList({f.dayFactor, f.overtimeFactor, f.nightFactor, f.morningFactor}),
              QStringList({"1.35", "1.75", "2", "1.6"}));
}

TEST(DerivedRates, RateTimesFactorRounded)
{
    struct Case {
        const char* rate;
        DayKind kind;
        int digit, round;
        const char *day, *over, *night, *morning;
    } cases[] = {
        {"15000", DayKind::Weekday, 0, 0, "15000", "22500", "22500", "18000"},
        {"1200", DayKind::Weekday, 0, 0, "1200", "1800", "1800", "1440"},
        // the whole rate is the base: 1234 x 1.5 = 1851
        {"1234.5", DayKind::Weekday, 0, 0, "1234", "1851", "1851", "1481"},
        {"1234", DayKind::SundayOrHoliday, 0, 0, "1666", "2160", "2468", "1974"},
        {"1234", DayKind::SundayOrHoliday, 1, 2, "1670", "2160", "2470", "1980"},
        {"1234", DayKind::SundayOrHoliday, 2, 1, "1600", "2100", "2400", "1900"},
        {"0", DayKind::Weekday, 0, 0, "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        SystemSettings s = typicalSettings();
        // The cases trace 1234 x 1.35 = 1665.9: digit 0 gives 1666, digit 1 with mode 2 raises it
        // to 1670, and digit 2 with mode 1 cuts it to 1600.
        s.roundDigit = c.digit;
        s.roundMode = c.round;
        WorkFields f;
        f.rate = Decimal::fromText(c.rate);
        selectFactors(f, s, c.kind);
        computeDerivedRates(f, s);
        EXPECT_EQ(QStringList({f.dayRate, f.overtimeRate, f.nightRate, f.morningRate}),
                  QStringList({c.day, c.over, c.night, c.morning}));
    }
}

TEST(DerivedRates, EmptyOrBadFactorGivesZero)
{
    // Default settings leave the overtime factor empty. Both the empty factor and "abc" price at
    // 0, while the weekday day rate still equals the rate.
    SystemSettings s;
    s.nightFactor = "abc";
    WorkFields f;
    f.rate = Decimal::fromInt(15000);
    selectFactors(f, s, DayKind::Weekday);
    computeDerivedRates(f, s);
    EXPECT_EQ(f.dayRate, "15000");
    EXPECT_EQ(f.overtimeRate, "0");
    EXPECT_EQ(f.nightRate, "0");
}

TEST(AmountFigure, OnlyA64BitSignificandCountsAsExtended)
{
    // A test of size alone would take QuadLike as extended, so the check must use the significand
    // digits.
    static_assert(sizeof(QuadLike) >= 10);  // would pass a check of the size alone
    EXPECT_FALSE(hasExtendedSignificand<QuadLike>());
    EXPECT_FALSE(hasExtendedSignificand<double>());
    // This expectation ties the test to a platform whose long double has a 64-bit significand.
    EXPECT_TRUE(hasExtendedSignificand<long double>());  // this platform: x87
}

TEST(AmountFigure, HoursWeighSixtyTimesInExtendedPrecision)
{
    struct Case {
        int h, m;
        const char* rate;
        std::int64_t amount;
    } cases[] = {
        {0, 0, "15000", 0},          {23, 59, "15000", 20714750},
        {0, 39, "1050", 682},        // exact arithmetic would give 683
        {3, 30, "15000", 2707500},   {7, 0, "15000", 6300000},
        {2, 30, "15000", 1807500},   {4, 30, "15000", 3607500},
        {3, 0, "1200", 216000},      {4, 30, "1200", 288600},
        {1, 0, "1234.5", 74070},     {5, 0, "0", 0},
    };
    // Hours weigh sixty times the minutes' share: 3:30 at 15000 is (180 + 0.5) x 150,000,000 +
    // 5,000 = 27,075,005,000, and dividing by 10,000 and truncating gives 2707500. For 0:39, 39/60
    // is not exact in binary, which leaves 682.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + " @" + c.rate);
        EXPECT_EQ(partAmount(c.h, c.m, Decimal::fromText(c.rate)), c.amount);
    }
}

TEST(EntryFigures, DurationIsNormalTimeAndPriced)
{
    WorkFields f;
    f.rate = Decimal::fromText("1234.5");
    computeEntryFigures(f, true, "3", "30");
    EXPECT_EQ(f.normalTime.text(), "3:30:00");
    EXPECT_EQ(f.restTime.text(), "0:00:00");
    EXPECT_EQ(f.amount, 222827);  // trunc(180.5 x 12,345,000 + 5,000) / 10,000
    const StoredFigures stored = storedFormOf(f);
    EXPECT_EQ(stored.w_tanka, "1234.5");
    EXPECT_EQ(stored.atime, "3:30:00");
    EXPECT_EQ(stored.ktime, "0:00:00");
    EXPECT_EQ(stored.ztime, "0:00:00");
    EXPECT_EQ(stored.rtime, "222827");
}

TEST(EntryFigures, OvertimeNightAndMorningPartsAddTheirAmounts)
{
    WorkFields f;
    f.rate = Decimal::fromText("1234.5");
    f.overtime = {1, 0};
    f.nightTime = {0, 30};
    f.morningTime = {2, 15};
    f.restTime = {0, 45};
    // The parts are priced at f.rate, not at derived rates. Overtime is 60 x 12,345,000 giving
    // 74070, night is 0.5 x 12,345,000 giving 617, and morning is 120.25 x 12,345,000 giving
    // 148449. The 0:45 of rest is dropped.
    computeEntryFigures(f, true, "3", "30");
    // 222827 + 74070 + 617 + 148449, each part cut on its own.
    EXPECT_EQ(f.amount, 445963);
    const StoredFigures stored = storedFormOf(f);
    EXPECT_EQ(stored.rtime, "445963");
    EXPECT_EQ(stored.atime, "3:30:00");
    EXPECT_EQ(stored.ztime, "1:00:00");
    EXPECT_EQ(stored.ntime, "0:30:00");
    EXPECT_EQ(stored.mtime, "2:15:00");
    EXPECT_EQ(stored.ktime, "0:00:00");  // a duration has no rest
}

TEST(EntryFigures, EmptyOrOddDurationTextsCountAsZero)
{
    WorkFields f;
    f.rate = Decimal::fromInt(15000);
    // An empty hours text is 0, so 0:30 at 15000 gives 0.5 x 150,000,000 + 5,000 cut to 7500.
    computeEntryFigures(f, true, "", "30");
    EXPECT_EQ(f.normalTime.text(), "0:30:00");
    EXPECT_EQ(f.amount, 7500);
    computeEntryFigures(f, true, "x", "");
    EXPECT_EQ(f.normalTime.text(), "0:00:00");
    EXPECT_EQ(f.amount, 0);
}

TEST(EntryFigures, StartEndEntriesCarryNoBreakdownAndNoAmount)
{
    WorkFields f;
    f.rate = Decimal::fromInt(15000);
    // With false, the "9" and "30" texts are ignored, and every time and the amount are reset to
    // zero.
    computeEntryFigures(f, false, "9", "30");
    for (const WorkTime* t : {&f.normalTime, &f.restTime, &f.overtime, &f.nightTime, &f.morningTime})
        EXPECT_EQ(t->text(), "0:00:00");
    EXPECT_EQ(f.amount, 0);
}

TEST(RateInForceRule, BaseRateUnlessPerUserRates)
{
    SystemSettings s;
    s.baseRate = Decimal::fromText("1500.5");
    EXPECT_EQ(rateInForce(s, Decimal::fromInt(2000)).toText(), "1500.5");
    s.ownRates = true;
    EXPECT_EQ(rateInForce(s, Decimal::fromInt(2000)).toText(), "2000");
    // A default Decimal reads back as "0".
    EXPECT_EQ(rateInForce(s, Decimal()).toText(), "0");
}

// An office rate or factor beyond what the program can hold, or a figure that would be, refuses
// the pricing with a message; it never turns into 0. Negative rates stay as the office sets them.
TEST(RatesOutOfRange, RefuseThePricingInsteadOfAZero)
{
    // Only the thrown message is compared, so the text must match byte for byte.
    const QString refused = QStringLiteral("単価または割増率が計算できる範囲を超えています。管理者に連絡してください。");
    struct Case {
        const char* what;
        const char* title;     // the office's 'Title' options
        const char* timeRule;  // and 'Time_Rule' options
        const char* hours;     // the duration registered
        // The derived rates and the amount, or nothing when refused.
        QStringList figures;
    } cases[] = {
        {"a normal rate", "[Base_Wtanka]=1500", "[Over_Avr]=1.25\n[Night_Avr]=1.5\n[Morning_Avr]=1.2", "2",
         {"1500", "1875", "2250", "1800", "180000"}},
        {"a negative rate", "[Base_Wtanka]=-1500", "[Over_Avr]=1.25\n[Night_Avr]=1.5\n[Morning_Avr]=1.2", "2",
         {"-1499", "-1874", "-2249", "-1799", "-179999"}},
        {"the largest rate", "[Base_Wtanka]=922337203685477", "[Over_Avr]=1", "0", {"922337203685477", "922337203685477", "0", "0", "0"}},
        {"a huge base rate text", "[Base_Wtanka]=99999999999999999999", "[Over_Avr]=1.25", "2", {}},
        {"a huge user rate text", "[Admin_Opt3]=1\n[Base_Wtanka]=1500", "[Over_Avr]=1.25", "2", {}},
        {"a huge factor", "[Base_Wtanka]=1500", "[Over_Avr]=1.25\n[Night_Avr]=99999999999999999999", "2", {}},
        {"a product past the range", "[Base_Wtanka]=922337203685477", "[Over_Avr]=1.25", "0", {}},
        {"a rounding past the range", "[Base_Wtanka]=922337203685477", "[Over_Avr]=1\n[Digit]=2\n[Round]=2", "0", {}},
        {"an amount past the range", "[Base_Wtanka]=922337203685477", "[Over_Avr]=1", "2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SystemSettings s;
        applyTitleText(s, QString::fromUtf8(c.title));
        applyTimeRuleText(s, QString::fromUtf8(c.timeRule));
        WorkFields f;
        // A user's rate beyond the range, in force only with [Admin_Opt3].
        applyRateInForce(f, s, userRateOf(QStringLiteral("99999999999999999999")));
        selectFactors(f, s, DayKind::Weekday);
        QString message;
        // A refusal from either call lands here. The message stays empty when nothing is thrown.
        try {
            computeDerivedRates(f, s);
            computeEntryFigures(f, true, QString::fromUtf8(c.hours), QStringLiteral("0"));
        } catch (const AppError& e) {
            message = e.message();
        }
        if (c.figures.isEmpty()) {
            EXPECT_EQ(message, refused);
        } else {
            EXPECT_EQ(message, QString());
            EXPECT_EQ(QStringList({f.dayRate, f.overtimeRate, f.nightRate, f.morningRate, QString::number(f.amount)}),
                      c.figures);
        }
    }
}

TEST(RatesOutOfRange, StartEndEntriesAreRefusedToo)
{
    SystemSettings s;
    applyTitleText(s, QStringLiteral("[Base_Wtanka]=99999999999999999999"));
    WorkFields f;
    applyRateInForce(f, s, Decimal::fromInt(1500));
    // A start-end entry prices nothing but is still refused while the out-of-range base rate is in
    // force.
    EXPECT_THROW(computeEntryFigures(f, false, QString(), QString()), RateOutOfRange);
    s.ownRates = 1;  // the user's rate is in force now, and it is fine
    applyRateInForce(f, s, Decimal::fromInt(1500));
    EXPECT_NO_THROW(computeEntryFigures(f, false, QString(), QString()));
    // The refusal leaves no trace once a valid rate is applied again.
    EXPECT_EQ(storedFormOf(f).w_tanka, "1500");
}

TEST(RatesOutOfRange, UserRateColumnIsAWholeNumberAsWideAsADecimal)
{
    struct Case {
        const char* column;
        std::optional<std::int64_t> units;  // nullopt: beyond the range
    } cases[] = {
        {"1500", 1500},       {"-1500", -1500},   {"+20", 20},  {"", 0},
        {"abc", 0},           {"1500.5", 0},      {" 1500", 0}, {"-", 0},
        {"5000000000", 5000000000},               {"922337203685477", 922337203685477},
        {"922337203685478", std::nullopt},        {"99999999999999999999", std::nullopt},
        // A real column value as the engine writes it.
        {"1.5E+3", 0},        {"1E+20", std::nullopt},                  {"-1E+20", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const std::optional<Decimal> rate = userRateOf(QString::fromUtf8(c.column));
        ASSERT_EQ(rate.has_value(), c.units.has_value());
        if (rate) {
            // raw() holds the units times kScale, so 1500 is stored as 15,000,000.
            EXPECT_EQ(rate->raw(), *c.units * Decimal::kScale);
        }
    }
}

}  // namespace
