/*
 * Checks how the option texts in text_conf become SystemSettings. applyTitleText reads the
 * "[KEY]=value" lines of the Title row and applyTimeRuleText those of the Time_Rule row.
 * optionText cuts a stored text at its first ";", and loadSettings and loadRegisteredList read the
 * rows of a fresh database. Keys a text does not name leave their fields at their start values.
 */
#include "store/settings.h"
#include "testutil.h"

using namespace daylo;

namespace {

TEST(OptionText, TitleLinesSetOnlyWhatTheyName)
{
    SystemSettings s;
    // CLUB1 fills departmentName(0), so CLUBn lands at index n-1; an index with no department,
    // such as 10 or -1, gives empty text.
    applyTitleText(s, QStringLiteral("[Admin_Opt5]=True\r\n[TITLE12]=作業種別\r\n[CLUB1]=制作部"));
    EXPECT_TRUE(s.durationEntry);
    EXPECT_EQ(s.kindCaption, QStringLiteral("作業種別"));
    EXPECT_EQ(s.departmentName(0), QStringLiteral("制作部"));
    EXPECT_FALSE(s.askAdminPassword);
    EXPECT_FALSE(s.jobsInProgressOnly);
    EXPECT_FALSE(s.ownRates);
    EXPECT_EQ(s.baseRate.raw(), 0);
    EXPECT_TRUE(s.jobCaption.isEmpty());
    EXPECT_TRUE(s.contentCaption.isEmpty());
    EXPECT_TRUE(s.departmentName(1).isEmpty());
    EXPECT_TRUE(s.departmentName(10).isEmpty());
    EXPECT_TRUE(s.departmentName(-1).isEmpty());
}

TEST(OptionText, FlagsNeedTheExactWholeLine)
{
    // The flag changes only on the exact line "[Tablet_Opt1]=True" or "[Tablet_Opt1]=False". Any
    // other spelling, letter case or spacing leaves askAdminPassword at its start value.
    struct Case {
        const char* line;
        bool expected;  // starting from true for the "=False" cases, false otherwise
        bool start;
    } cases[] = {
        {"[Tablet_Opt1]=True", true, false},   {"[Tablet_Opt1]=true", false, false},
        {"[Tablet_Opt1]=1", false, false},     {"[Tablet_Opt1]=True ", false, false},
        {" [Tablet_Opt1]=True", false, false}, {"Tablet_Opt1=True", false, false},
        {"[Tablet_Opt1]=False", false, true},  {"[Tablet_Opt1]=FALSE", true, true},
    };
    for (const Case& c : cases) {
        SystemSettings s;
        s.askAdminPassword = c.start;
        applyTitleText(s, QString::fromUtf8(c.line));
        EXPECT_EQ(s.askAdminPassword, c.expected) << c.line;
    }
}

TEST(OptionText, ValuesKeepEverythingAfterTheFirstEqualsSign)
{
    SystemSettings s;
    // A lone "\r" also ends a line, so the later TITLE13 wins. The line without brackets is
    // ignored, and the CLUB10 value keeps its trailing space.
    applyTitleText(s, QStringLiteral("[Project_Number]=No.=番号\n[TITLE13]=first\r[TITLE13]=later\n"
                                     "TITLE12=no brackets\n[Base_Wtanka]=1500.5\n[Admin_Opt3]=2\n"
                                     "[CLUB10]=総務部 \n[Works_Title1]=工事名\n[Works_Title2]="));
    EXPECT_EQ(s.jobCaption, QStringLiteral("No.=番号"));
    EXPECT_EQ(s.contentCaption, QStringLiteral("later"));
    EXPECT_TRUE(s.kindCaption.isEmpty());
    EXPECT_EQ(s.baseRate.toText(), "1500.5");
    EXPECT_TRUE(s.ownRates);  // any number but 0
    EXPECT_EQ(s.departmentName(9), QStringLiteral("総務部 "));  // untrimmed
    EXPECT_EQ(s.workTitle1, QStringLiteral("工事名"));
}

TEST(OptionText, MalformedNumbersGiveZero)
{
    SystemSettings s;
    // roundDigit starts at 2 to show that a malformed [Digit] sets it to 0 instead of leaving it
    // unchanged.
    s.roundDigit = 2;
    applyTitleText(s, QStringLiteral("[Base_Wtanka]=\n[Admin_Opt3]=x"));
    // Digit and Round accept whole numbers only, so both "1.5" and "two" give 0.
    applyTimeRuleText(s, QStringLiteral("[Digit]=1.5\n[Round]=two"));
    EXPECT_EQ(s.baseRate.raw(), 0);
    EXPECT_FALSE(s.ownRates);
    EXPECT_EQ(s.roundDigit, 0);
    EXPECT_EQ(s.roundMode, 0);
}

TEST(OptionText, TimeRuleKeepsFactorsAsTextsAndIgnoresFlags)
{
    SystemSettings s;
    // Factors are kept as the text written, even "abc"; the title keys at the end of this text are
    // ignored.
    applyTimeRuleText(s, QStringLiteral("[Over_Avr]=1.25\r\n[Night_Avr]=1.5\r\n[Morning_Avr]=abc\r\n"
                                        "[S_Over_Avr]=1.6\r\n[S_Night_Avr]=1.7\r\n"
                                        "[S_Morning_Avr]=1.35\r\n[S_Day_Avr]=1.3\r\n[Digit]=1\r\n"
                                        "[Round]=2\r\n[Admin_Opt5]=True\r\n[TITLE12]=x"));
    EXPECT_EQ(s.overtimeFactor, "1.25");
    EXPECT_EQ(s.nightFactor, "1.5");
    EXPECT_EQ(s.morningFactor, "abc");
    EXPECT_EQ(s.holidayOvertimeFactor, "1.6");
    EXPECT_EQ(s.holidayNightFactor, "1.7");
    EXPECT_EQ(s.holidayMorningFactor, "1.35");
    EXPECT_EQ(s.holidayDayFactor, "1.3");
    EXPECT_EQ(s.roundDigit, 1);
    EXPECT_EQ(s.roundMode, 2);
    EXPECT_FALSE(s.durationEntry);
    EXPECT_TRUE(s.kindCaption.isEmpty());
}

TEST(OptionText, ASemicolonEndsTheStoredText)
{
    // Everything from the first ";" on is dropped, later lines included.
    EXPECT_EQ(optionText(QStringLiteral("[TITLE12]=a\r\n[TITLE13]=b;c\r\n[CLUB1]=d")),
              QStringLiteral("[TITLE12]=a\r\n[TITLE13]=b"));
}

class StoredSettings : public daylo::test::FreshDatabase {
protected:
    // Replaces the notes of the text_conf row of that kind.
    void store(const char* kind, const QString& notes)
    {
        db_.exec("update text_conf set notes=? where kind=?", {notes, QString::fromLatin1(kind)});
    }
};

TEST_F(StoredSettings, EmptyRowsLeaveTheStartValues)
{
    const SystemSettings s = loadSettings(db_);
    EXPECT_FALSE(s.durationEntry);
    EXPECT_EQ(s.roundDigit, 0);
    EXPECT_TRUE(s.overtimeFactor.isEmpty());
    db_.exec("delete from text_conf");
    // With no text_conf rows at all, the start values stay.
    EXPECT_TRUE(loadSettings(db_).kindCaption.isEmpty());
}

TEST_F(StoredSettings, ReadsBothRowsUpToTheirFirstSemicolon)
{
    store("Title", QStringLiteral("[Admin_Opt5]=True\r\n[TITLE12]=種;別\r\n[TITLE13]=内容"));
    store("Time_Rule", QStringLiteral("[Over_Avr]=1.25\r\n[Digit]=2"));
    // Each row is cut at its own first semicolon before it is parsed.
    const SystemSettings s = loadSettings(db_);
    EXPECT_TRUE(s.durationEntry);
    EXPECT_EQ(s.kindCaption, QStringLiteral("種"));  // the line holding ";" is cut there
    EXPECT_TRUE(s.contentCaption.isEmpty());           // lines after it do not count
    EXPECT_EQ(s.overtimeFactor, "1.25");
    EXPECT_EQ(s.roundDigit, 2);
}

TEST_F(StoredSettings, EachRowFillsOnlyItsOwnSettings)
{
    // Read together, the rows must not be taken for one another.
    store("Title", QStringLiteral("[Digit]=1\r\n[Admin_Opt5]=True"));
    // Title's [Digit] and Time_Rule's [Admin_Opt5] and [TITLE12] are all ignored, because each row
    // is read only for its own keys.
    store("Time_Rule", QStringLiteral("[Admin_Opt5]=False\r\n[TITLE12]=種別\r\n[Round]=2"));
    SystemSettings s = loadSettings(db_);
    EXPECT_TRUE(s.durationEntry);
    EXPECT_EQ(s.roundDigit, 0);
    EXPECT_EQ(s.roundMode, 2);
    EXPECT_TRUE(s.kindCaption.isEmpty());
    db_.exec("delete from text_conf where kind='Title'");
    s = loadSettings(db_);
    // Without the Title row, durationEntry falls back to false while the Time_Rule value remains.
    EXPECT_FALSE(s.durationEntry);
    EXPECT_EQ(s.roundMode, 2);
}

TEST_F(StoredSettings, RegisteredListsAreOneItemPerLine)
{
    // Lines split on "\r\n" or "\n", and the empty text after the last break gives no item.
    store("Dialy_List1", QStringLiteral("打合\r\n施工\r\n施工費\r\n"));
    store("Dialy_List2", QStringLiteral("現場視察\n本堂;補修\n次"));
    EXPECT_EQ(loadRegisteredList(db_, "Dialy_List1"), QStringList({"打合", "施工", "施工費"}));
    // The list ends at the ";", so the rest of that line and the line after it are lost.
    EXPECT_EQ(loadRegisteredList(db_, "Dialy_List2"), QStringList({"現場視察", "本堂"}));
    // The PassWord row has empty notes and an unknown kind has no row; both give an empty list.
    EXPECT_TRUE(loadRegisteredList(db_, "PassWord").isEmpty());
    EXPECT_TRUE(loadRegisteredList(db_, "no such kind").isEmpty());
}

}  // namespace
