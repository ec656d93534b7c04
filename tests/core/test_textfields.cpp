/*
 * Table tests for the text helpers. They cover picking ';'-separated fields, splitting parts,
 * replacing text, splitting lines, cleaning stored notes, splitting key=value lines and reading
 * integers strictly. The cases pin the edge rules: positions count from 1, and a field needs a
 * separator after it while a token may be the unterminated tail. A position out of range gives an
 * empty string.
 */
#include "core/textfields.h"

#include "testutil.h"

using namespace daylo;

namespace {

struct FieldCase {
    const char16_t* text;
    int n;
    const char16_t* field;  // fieldOf
    const char16_t* token;  // tokenOf
};

// Each row gives the expected fieldOf and tokenOf for the same text and position. They differ only
// where the piece has no ';' after it, as with "a;b" at 2 or a text with no separator at all.
const FieldCase kFieldCases[] = {
    {u"000;管理者;;0;0;0;", 1, u"000", u"000"},
    {u"000;管理者;;0;0;0;", 2, u"管理者", u"管理者"},
    {u"000;管理者;;0;0;0;", 3, u"", u""},
    {u"000;管理者;;0;0;0;", 6, u"0", u"0"},
    {u"000;管理者;;0;0;0;", 7, u"", u""},  // the token after the last ";" is empty
    {u"a;b", 1, u"a", u"a"},
    {u"a;b", 2, u"", u"b"},  // an unterminated last piece is a token, not a field
    {u"a;b", 3, u"", u""},
    {u"", 1, u"", u""},
    {u"x;", 1, u"x", u"x"},
    {u"x;", 2, u"", u""},
    {u"a;b;", 0, u"", u""},
    {u"a;b;", -1, u"", u""},
    {u"no separator", 1, u"", u"no separator"},
};

TEST(TextFields, FieldOfAndTokenOfPickByPosition)
{
    for (const FieldCase& c : kFieldCases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " @" + std::to_string(c.n));
        EXPECT_EQ(fieldOf(text, c.n), QString::fromUtf16(c.field));
        EXPECT_EQ(tokenOf(text, c.n), QString::fromUtf16(c.token));
    }
}

TEST(TextFields, SplitPartNeedsATerminator)
{
    // splitPart keeps the field rule for any separator. "9:30:00" at 3 gives an empty string
    // because "00" has no ':' after it, while "2015/05/05/" at 3 gives "05". Position 0 gives an
    // empty string.
    struct Case {
        const char* text;
        char sep;
        int n;
        const char* part;
    } cases[] = {
        {"4:30:00", ':', 1, "4"},       {"4:30:00", ':', 2, "30"},
        {"9:30:00", ':', 3, ""},        {"7:00", ':', 2, ""},
        {"2015/05/05", '/', 3, ""},     {"2015/05/05/", '/', 3, "05"},
        {"2015/01/01;1;元日;", ';', 1, "2015/01/01"}, {"abc", ';', 1, ""},
        {"a;b;", ';', 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.n));
        EXPECT_EQ(splitPart(QString::fromUtf8(c.text), QChar::fromLatin1(c.sep), c.n),
                  QString::fromUtf8(c.part));
    }
}

TEST(TextFields, ReplaceAllDoesNotRescanReplacements)
{
    // Matches are found left to right and never looked for again inside what was put in. "aaa"
    // with "aa" becomes "ba", because the first match takes two characters. "a" → "aa" grows the
    // text once and does not loop. An empty search changes nothing, and matching is
    // case-sensitive.
    struct Case {
        QString text, search, replacement, result;
    } cases[] = {
        {QStringLiteral("a\r\nb\r\n"), QStringLiteral("\r\n"), QStringLiteral("\t"),
         QStringLiteral("a\tb\t")},
        {QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b"), QStringLiteral("ba")},
        {QStringLiteral("abc"), QString(), QStringLiteral("x"), QStringLiteral("abc")},
        {QStringLiteral("aXa"), QStringLiteral("a"), QStringLiteral("aa"), QStringLiteral("aaXaa")},
        {QStringLiteral("Abc"), QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("Abc")},
        {QString(), QStringLiteral("a"), QStringLiteral("z"), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceAll(c.text, c.search, c.replacement), c.result) << c.text.toStdString();
}

TEST(TextFields, SplitLinesAcceptsEveryLineEnd)
{
    // "\r\n" is one line end, a lone "\r" or "\n" is one each, and a final end adds no empty line.
    // "\n\r" is two ends, so it gives two empty lines.
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\rc\nd")), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\r\n")), QStringList({"a", "b"}));
    EXPECT_EQ(splitLines(QStringLiteral("\r\n\r\n")), QStringList({"", ""}));
    EXPECT_EQ(splitLines(QStringLiteral("\n\r")), QStringList({"", ""}));  // LF then CR: two ends
    EXPECT_TRUE(splitLines(QString()).isEmpty());
}

TEST(TextFields, AStoredNoteKeepsOnlyItsLineBreaksOfTheControls)
{
    struct Case {
        QString note, stored;
    };
    // NUL, ESC, DEL, C1 controls and the bidirectional embeddings, overrides and isolates are
    // dropped. A tab becomes a space, and every kind of line end becomes "\r\n". The ideographic
    // space, the zero-width joiner and the emoji are kept.
    const Case cases[] = {
        {QString::fromUtf16(u"a") + QChar(0) + QString::fromUtf16(u"b\x1b[31m\u202eevil\u202c"), "ab[31mevil"},
        {QStringLiteral("雨天\r\n中止"), QStringLiteral("雨天\r\n中止")},
        {QStringLiteral("a\nb\rc\r\nd"), QStringLiteral("a\r\nb\r\nc\r\nd")},  // every line end as stored
        {QStringLiteral("a\tb"), QStringLiteral("a b")},
        {QString::fromUtf16(u"x\u007f\u0085\u009fy"), QStringLiteral("xy")},  // DEL and C1
        {QString::fromUtf16(u"\u202a\u202b\u202d\u2066\u2067\u2068\u2069ok"), QStringLiteral("ok")},
        {QString::fromUtf16(u"\u3000全角\u200dと絵文字\U0001F600"), QString::fromUtf16(u"\u3000全角\u200dと絵文字\U0001F600")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedNoteText(c.note), c.stored) << c.note.toStdString();
}

TEST(TextFields, KeyValueSplitsAtTheFirstEqualsSign)
{
    // Only the first '=' splits, so the value may hold more of them. A line with no '=', or with
    // nothing before it, gives an empty key.
    EXPECT_EQ(splitKeyValue(QStringLiteral("[DATABASE]=/a=b/c.db3")).key, "[DATABASE]");
    EXPECT_EQ(splitKeyValue(QStringLiteral("[DATABASE]=/a=b/c.db3")).value, "/a=b/c.db3");
    EXPECT_EQ(splitKeyValue(QStringLiteral("no equals")).key, QString());
    EXPECT_EQ(splitKeyValue(QStringLiteral("=v")).key, QString());
}

TEST(TextFields, ToIntDefIsStrict)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"5", 5},     {"-3", -3}, {"+2", 2},  {"", 0},          {"abc", 0},
                 {" 5", 0},    {"5 ", 0},  {"1.5", 0}, {"99999999999", 0}, {"-", 0},
                 {"0012", 12}};
    // Only an optional sign followed by digits is read; leading zeros are allowed. Spaces, a
    // decimal point, a lone sign, an empty text or a number past int range such as 99999999999 all
    // give the default, 0 here.
    for (const Case& c : cases)
        EXPECT_EQ(toIntDef(QString::fromUtf8(c.text), 0), c.value) << c.text;
}

}  // namespace
