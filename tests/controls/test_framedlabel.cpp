/*
 * Tests FramedLabel's numeric captions (rounding to a number of decimals, formatting through a
 * pattern, and reading the caption back), formatPattern's rule of one conversion per pattern,
 * where the caption lands and how the bevels paint in rendered pixels, the engraved look when
 * disabled, the accessible text, and the text box height for captions of several lines.
 */
#include "controls/framedlabel.h"
#include "controls/formatstring.h"
#include "pixels.h"
#include "testutil.h"

#include <QAccessible>

using namespace daylo;
using daylo::test::pixelAt;
using daylo::test::boxOf;
using daylo::test::rgbColor;

namespace {

TEST(LabelNumbers, DecimalsAndPatterns)
{
    FramedLabel label;
    // With decimals set, even an integer is shown with them ("5.00"), and asFloat reads back the
    // rounded caption (3.14), not the value that was set.
    label.setDecimals(2);
    label.setAsInteger(5);
    EXPECT_EQ(label.caption(), "5.00");
    EXPECT_EQ(label.asInteger(), 5);
    label.setAsFloat(3.14159);
    EXPECT_EQ(label.caption(), "3.14");
    EXPECT_DOUBLE_EQ(label.asFloat(), 3.14);
    label.setAsFloat(2.5);
    label.setDecimals(0);
    label.setAsFloat(2.5);
    EXPECT_EQ(label.caption(), "3");  // halves away from zero
    // The rounding goes away from zero on both sides: -2.5 gives "-3".
    label.setAsFloat(-2.5);
    EXPECT_EQ(label.caption(), "-3");
    // 0.125 with no decimals rounds down to "0", since it lies below the half.
    label.setAsFloat(0.125);
    EXPECT_EQ(label.caption(), "0");

    // Once a pattern is set, the pattern alone decides the caption: "%d" rejects a float but takes
    // an integer, and "%.3f h" takes only floats.
    label.setFormatString("%d");
    label.setAsFloat(3.14159);
    EXPECT_EQ(label.caption(), "Format Error");
    label.setAsInteger(42);
    EXPECT_EQ(label.caption(), "42");
    label.setFormatString("%.3f h");
    label.setAsFloat(1.5);
    EXPECT_EQ(label.caption(), "1.500 h");
    label.setAsInteger(1);
    EXPECT_EQ(label.caption(), "Format Error");
}

TEST(LabelNumbers, ReadingTheCaptionBack)
{
    FramedLabel label;
    struct Case {
        const char* caption;
        int integer;
        double real;
    } cases[] = {
        {"  42abc", 42, 0}, {"-17", -17, -17}, {"$1F", 31, 0},  {"0x10", 16, 0},
        {"x1f", 31, 0},     {"abc", 0, 0},     {"5.00", 5, 5},  {" 1.5E3", 1, 1500},
        {"+8", 8, 8},       {"", 0, 0},
    };
    for (const Case& c : cases) {
        label.setCaption(QString::fromLatin1(c.caption));
        EXPECT_EQ(label.asInteger(), c.integer) << c.caption;
        EXPECT_DOUBLE_EQ(label.asFloat(), c.real) << c.caption;
    }
}

TEST(LabelFormat, OneConversionOfTheRightKind)
{
    struct Case {
        const char* pattern;
        FormatArgument argument;
        const char* result;  // nullptr: "Format Error"
    } cases[] = {
        {"%d", std::int64_t(42), "42"},
        {"%5d|", std::int64_t(42), "   42|"},
        {"%-5d|", std::int64_t(42), "42   |"},
        {"%.4d", std::int64_t(-42), "-0042"},
        {"%x", std::int64_t(255), "FF"},
        {"%x", std::int64_t(-1), "FFFFFFFF"},
        {"%u", std::int64_t(-1), "4294967295"},
        {"%0:d %0:d", std::int64_t(7), "7 7"},
        {"100%%", std::int64_t(1), "100%"},
        {"%f", 1.005, "1.00"},  // the binary value lies just below the half
        {"%.1f", 0.25, "0.3"},
        {"%n", 1234567.891, "1,234,567.89"},
        {"%.2e", 1234.5, "1.2E+003"},  // the precision counts all digits
        {"%g", 0.5, "0.5"},
        {"%8.2f|", -3.14159, "   -3.14|"},
        {"%d", 1.5, nullptr},
        {"%f", std::int64_t(1), nullptr},
        {"%s", std::int64_t(1), nullptr},
        {"%p", std::int64_t(1), nullptr},
        {"%d %d", std::int64_t(1), nullptr},  // asks for a second argument
        {"%1:d", std::int64_t(1), nullptr},
        {"%*d", std::int64_t(1), nullptr},
        {"%", std::int64_t(1), nullptr},
        {"%q", std::int64_t(1), nullptr},
        {"%n%n%n%n%n%n%n%n%n%s%s%s%s", 1.0, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> out = formatPattern(QString::fromLatin1(c.pattern), c.argument);
        if (c.result)
            EXPECT_EQ(out.value_or("<error>"), QString::fromLatin1(c.result)) << c.pattern;
        else
            EXPECT_FALSE(out.has_value()) << c.pattern;
    }
}

// A label with crisp white text on black, to find where the caption lands.
class LabelPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A black face with white 15 pixel text and no antialiasing gives exact pixel colours, so
        // boxOf can find the caption.
        label.resize(100, 40);
        label.setColor(bgrValue(0, 0, 0));
        QFont f = label.font();
        f.setPixelSize(15);
        f.setStyleStrategy(QFont::NoAntialias);
        label.setFont(f);
        QPalette pal = label.palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        label.setPalette(pal);
        label.setCaption("I");
    }
    FramedLabel label;
};

TEST_F(LabelPixels, FrameInsetOfTheInitialBevels)
{
    // The default bevels inset the frame by 2, and a left-aligned text box starts two pixels
    // further in, at x = 4, while its top sits at the inset, y = 2.
    EXPECT_EQ(label.frameInset(), 2);
    label.setAlignment(Qt::AlignLeft);
    label.setVerticalPlacement(VerticalPlacement::Top);
    EXPECT_EQ(label.textBox().topLeft(), QPoint(4, 2));
    label.setBevelOuter(LabelBevel::None);
    label.setBevelInner(LabelBevel::None);
    EXPECT_EQ(label.frameInset(), 0);
    EXPECT_EQ(label.textBox().left(), 0);
    label.setAlignment(Qt::AlignHCenter);
    EXPECT_EQ(label.textBox().left(), 0);
    EXPECT_EQ(label.textBox().width(), 100);
    // A single border adds an inset of 1, yet the corner pixels (0,0) and (99,39) still read as
    // black.
    label.setBorderStyle(LabelBorder::Single);
    EXPECT_EQ(label.frameInset(), 1);
    const QImage face = label.renderFace();
    EXPECT_EQ(pixelAt(face, 0, 0), rgbColor(0, 0, 0));
    EXPECT_EQ(pixelAt(face, 99, 39), rgbColor(0, 0, 0));
}

TEST_F(LabelPixels, BevelRingsAndCorners)
{
    // With an empty caption, only the bevels and the face paint. The raised outer ring puts white
    // at the top and left and shadow at the bottom and right, with the corners showing which
    // colour owns them; the lowered inner ring, one pixel in, swaps the two.
    label.setCaption("");
    const QImage face = label.renderFace();
    const QColor white = rgbColor(255, 255, 255);
    const QColor shadow = toQColor(kSystemButtonShadow, label.palette());
    EXPECT_EQ(pixelAt(face, 0, 0), white);       // raised outer ring
    EXPECT_EQ(pixelAt(face, 0, 39), white);      // bottom-left: first colour
    EXPECT_EQ(pixelAt(face, 99, 0), shadow);     // top-right: second colour
    EXPECT_EQ(pixelAt(face, 99, 39), shadow);
    EXPECT_EQ(pixelAt(face, 1, 1), shadow);      // lowered inner ring
    EXPECT_EQ(pixelAt(face, 98, 1), white);
    EXPECT_EQ(pixelAt(face, 1, 38), shadow);
    EXPECT_EQ(pixelAt(face, 50, 20), rgbColor(0, 0, 0));
}

TEST_F(LabelPixels, CentredVerticallyWithHalvesToEven)
{
    label.resize(100, 20);
    label.setBevelOuter(LabelBevel::None);
    label.setBevelInner(LabelBevel::None);
    const int th = QFontMetrics(label.font()).height();
    const QRect box = label.textBox();
    // std::nearbyint rounds halves to even in the default rounding mode, so a text height of 17
    // gives 10 - 8.5 = 1.5, which rounds to 2, and a height of 19 gives 0.5, which rounds to 0.
    EXPECT_EQ(box.top(), int(std::nearbyint(10.0 - th / 2.0)));
    label.setVerticalPlacement(VerticalPlacement::Bottom);
    // With bottom placement, the text box's last row is 19, the label's own last row.
    EXPECT_EQ(label.textBox().bottom() + 1, 20);
}

TEST_F(LabelPixels, DisabledLabelIsEngraved)
{
    label.setBevelOuter(LabelBevel::None);
    label.setBevelInner(LabelBevel::None);
    label.setCaption("HH");
    // The enabled white text's box is the reference for where the engraved grey text must land.
    const QRect white = boxOf(label.renderFace(), rgbColor(255, 255, 255));
    label.setEnabled(false);
    const QImage face = label.renderFace();
    const QRect grey = boxOf(face, rgbColor(128, 128, 128));
    ASSERT_FALSE(grey.isEmpty());
    EXPECT_EQ(grey, white);
    // The disabled caption is grey (128) in the same place, over a white copy moved one pixel
    // right and down, so the white box ends one pixel further on each axis.
    EXPECT_EQ(boxOf(face, rgbColor(255, 255, 255)).bottomRight(), grey.bottomRight() + QPoint(1, 1));
}

TEST(LabelAccessibility, ExposesItsText)
{
    FramedLabel label;
    label.setCaption(QStringLiteral("作業単価(h)"));
    // The label must report itself as static text and give its caption as its accessible name.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("作業単価(h)"));
}

}  // namespace

namespace {

TEST_F(LabelPixels, ACaptionOfSeveralLinesGetsRoomForEveryLine)
{
    label.resize(600, 600);
    label.setBevelOuter(LabelBevel::None);
    label.setBevelInner(LabelBevel::None);
    label.setVerticalPlacement(VerticalPlacement::Top);
    // Laid out, a line of some fonts advances by more than the font's height (IPA Gothic at
    // 16 pixels: 17 high, three lines 54): those lost the last line.
    for (const char* family : {"IPAGothic", "DejaVu Sans"}) {
        for (int pixels = 10; pixels <= 40; pixels += 3) {
            QFont font(QString::fromLatin1(family));
            font.setPixelSize(pixels);
            label.setFont(font);
            const QFontMetrics fm(font);
            for (int lines : {1, 2, 3, 5}) {
                SCOPED_TRACE(std::string(family) + " " + std::to_string(pixels) + "px, " +
                             std::to_string(lines) + " lines");
                // "Ig" lines joined by newlines reach both the top and the bottom of a line, so
                // every laid-out line has its full height.
                const QString caption = QStringList(lines, QStringLiteral("Ig")).join(u'\n');
                label.setCaption(caption);
                const int laidOut =
                    fm.boundingRect(QRect(0, 0, 600, 600), Qt::AlignLeft | Qt::AlignTop, caption).height();
                // A single line takes the font's height; several lines take the height that
                // QFontMetrics lays out for the whole caption.
                EXPECT_EQ(label.textBox().height(), lines == 1 ? fm.height() : laidOut);
            }
        }
    }
}

}  // namespace
