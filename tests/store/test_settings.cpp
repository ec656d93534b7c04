#include "settings.h"
#include "testutil.h"

using namespace daylo;

namespace {

TEST(OptionText, TitleLinesSetOnlyWhatTheyName)
{
    SystemSettings s;
    applyTitleText(s, QStringLiteral("[Admin_Opt5]=True\r\n[TITLE12]=作業種別\r\n[CLUB1]=制作部"));
    EXPECT_TRUE(s.Admin_Opt5);
    EXPECT_EQ(s.TITLE12, QStringLiteral("作業種別"));
    EXPECT_EQ(s.clubName(0), QStringLiteral("制作部"));
    EXPECT_FALSE(s.Tablet_Opt1);
    EXPECT_FALSE(s.Tablet_Opt2);
    EXPECT_EQ(s.Admin_Opt3, 0);
    EXPECT_EQ(s.Base_Wtanka.raw(), 0);
    EXPECT_TRUE(s.Project_Number.isEmpty());
    EXPECT_TRUE(s.TITLE13.isEmpty());
    EXPECT_TRUE(s.clubName(1).isEmpty());
    EXPECT_TRUE(s.clubName(10).isEmpty());
    EXPECT_TRUE(s.clubName(-1).isEmpty());
}

TEST(OptionText, FlagsNeedTheExactWholeLine)
{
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
        s.Tablet_Opt1 = c.start;
        applyTitleText(s, QString::fromUtf8(c.line));
        EXPECT_EQ(s.Tablet_Opt1, c.expected) << c.line;
    }
}

TEST(OptionText, ValuesKeepEverythingAfterTheFirstEqualsSign)
{
    SystemSettings s;
    applyTitleText(s, QStringLiteral("[Project_Number]=No.=番号\n[TITLE13]=first\r[TITLE13]=later\n"
                                     "TITLE12=no brackets\n[Base_Wtanka]=1500.5\n[Admin_Opt3]=2\n"
                                     "[CLUB10]=総務部 \n[Works_Title1]=工事名\n[Works_Title2]="));
    EXPECT_EQ(s.Project_Number, QStringLiteral("No.=番号"));
    EXPECT_EQ(s.TITLE13, QStringLiteral("later"));
    EXPECT_TRUE(s.TITLE12.isEmpty());
    EXPECT_EQ(s.Base_Wtanka.toText(), "1500.5");
    EXPECT_EQ(s.Admin_Opt3, 2);
    EXPECT_EQ(s.clubName(9), QStringLiteral("総務部 "));  // untrimmed
    EXPECT_EQ(s.Works_Title1, QStringLiteral("工事名"));
}

TEST(OptionText, MalformedNumbersGiveZero)
{
    SystemSettings s;
    s.Digit = 2;
    applyTitleText(s, QStringLiteral("[Base_Wtanka]=\n[Admin_Opt3]=x"));
    applyTimeRuleText(s, QStringLiteral("[Digit]=1.5\n[Round]=two"));
    EXPECT_EQ(s.Base_Wtanka.raw(), 0);
    EXPECT_EQ(s.Admin_Opt3, 0);
    EXPECT_EQ(s.Digit, 0);
    EXPECT_EQ(s.Round, 0);
}

TEST(OptionText, TimeRuleKeepsFactorsAsTextsAndIgnoresFlags)
{
    SystemSettings s;
    applyTimeRuleText(s, QStringLiteral("[Over_Avr]=1.25\r\n[Night_Avr]=1.5\r\n[Morning_Avr]=abc\r\n"
                                        "[S_Over_Avr]=1.6\r\n[S_Night_Avr]=1.7\r\n"
                                        "[S_Morning_Avr]=1.35\r\n[S_Day_Avr]=1.3\r\n[Digit]=1\r\n"
                                        "[Round]=2\r\n[Admin_Opt5]=True\r\n[TITLE12]=x"));
    EXPECT_EQ(s.Over_Avr, "1.25");
    EXPECT_EQ(s.Night_Avr, "1.5");
    EXPECT_EQ(s.Morning_Avr, "abc");
    EXPECT_EQ(s.S_Over_Avr, "1.6");
    EXPECT_EQ(s.S_Night_Avr, "1.7");
    EXPECT_EQ(s.S_Morning_Avr, "1.35");
    EXPECT_EQ(s.S_Day_Avr, "1.3");
    EXPECT_EQ(s.Digit, 1);
    EXPECT_EQ(s.Round, 2);
    EXPECT_FALSE(s.Admin_Opt5);
    EXPECT_TRUE(s.TITLE12.isEmpty());
}

TEST(OptionText, ASemicolonEndsTheStoredText)
{
    EXPECT_EQ(optionText(QStringLiteral("[TITLE12]=a\r\n[TITLE13]=b;c\r\n[CLUB1]=d")),
              QStringLiteral("[TITLE12]=a\r\n[TITLE13]=b"));
}

class StoredSettings : public daylo::test::FreshDatabase {
protected:
    void store(const char* kind, const QString& notes)
    {
        db_.exec("update text_conf set notes=? where kind=?", {notes, QString::fromLatin1(kind)});
    }
};

TEST_F(StoredSettings, EmptyRowsLeaveTheStartValues)
{
    const SystemSettings s = loadSettings(db_);
    EXPECT_FALSE(s.Admin_Opt5);
    EXPECT_EQ(s.Digit, 0);
    EXPECT_TRUE(s.Over_Avr.isEmpty());
    db_.exec("delete from text_conf");
    EXPECT_TRUE(loadSettings(db_).TITLE12.isEmpty());
}

TEST_F(StoredSettings, ReadsBothRowsUpToTheirFirstSemicolon)
{
    store("Title", QStringLiteral("[Admin_Opt5]=True\r\n[TITLE12]=種;別\r\n[TITLE13]=内容"));
    store("Time_Rule", QStringLiteral("[Over_Avr]=1.25\r\n[Digit]=2"));
    const SystemSettings s = loadSettings(db_);
    EXPECT_TRUE(s.Admin_Opt5);
    EXPECT_EQ(s.TITLE12, QStringLiteral("種"));  // the line holding ";" is cut there
    EXPECT_TRUE(s.TITLE13.isEmpty());           // lines after it do not count
    EXPECT_EQ(s.Over_Avr, "1.25");
    EXPECT_EQ(s.Digit, 2);
}

TEST_F(StoredSettings, RegisteredListsAreOneItemPerLine)
{
    store("Dialy_List1", QStringLiteral("打合\r\n施工\r\n施工費\r\n"));
    store("Dialy_List2", QStringLiteral("現場視察\n本堂;補修\n次"));
    EXPECT_EQ(loadRegisteredList(db_, "Dialy_List1"), QStringList({"打合", "施工", "施工費"}));
    EXPECT_EQ(loadRegisteredList(db_, "Dialy_List2"), QStringList({"現場視察", "本堂"}));
    EXPECT_TRUE(loadRegisteredList(db_, "PassWord").isEmpty());
    EXPECT_TRUE(loadRegisteredList(db_, "no such kind").isEmpty());
}

}  // namespace
