/*
 * Drives GradientButton through gtest and QTest. Pure helpers (mulDiv, stripAccelerators,
 * toQColor) are checked against tables. Painting is checked by rendering the face with renderFace
 * and reading exact pixels through the shared test helpers. Look settings change only through
 * changeLook, which hands each lambda a ButtonLook to edit, while colours go through setBeginColor
 * and setEndColor. Mouse and key input comes from QTest, and the order of what follows is recorded
 * through the clicked, mouseDown and mouseUp signals and the onKeyPress hook.
 */
#include "controls/gradientbutton.h"
#include "pixels.h"
#include "testutil.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

using namespace daylo;
using daylo::test::pixelAt;
using daylo::test::boxOf;
using daylo::test::rgbColor;

namespace {

TEST(MulDivRule, RoundsHalvesAwayFromZeroAndZeroDivisorGivesMinusOne)
{
    struct Case {
        int a, b, c, result;
    } cases[] = {
        {1, 1, 2, 1},   {-1, 1, 2, -1},  {3, 5, 2, 8},         {-3, 5, 2, -8},   {3, -5, -2, 8},
        {5, 3, 0, -1},  {2, 75, 256, 1}, {1, 75, 256, 0},      {0, 7, 3, 0},
        {255, 255, 255, 255}, {1 << 30, 4, 8, 1 << 29},  // the product needs 64 bits
    };
    // The streamed operands name the failing row, since the table carries no labels of its own.
    for (const Case& c : cases)
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

// A plain button: flat face, no caption, a frame of two white/black rings.
class ButtonPixels : public ::testing::Test {
protected:
    // Begin and end colours are equal, so any gradient style paints one face colour and frame
    // pixels can be told apart from the face by colour alone.
    void SetUp() override
    {
        button.resize(75, 25);
        button.setBeginColor(bgrValue(128, 0, 0));
        button.setEndColor(bgrValue(128, 0, 0));
        button.changeLook([](ButtonLook& l) {
            l.buttonHighlightColor = kWhite;
            l.buttonShadowColor = kBlack;
            l.buttonFrameWidth = 2;
        });
    }
    GradientButton button;
};

TEST_F(ButtonPixels, FrameRingsAndTheirCornersUpAndPressed)
{
    // Each entry is a pixel with its colour while the button is up and while it is held down;
    // pressing exchanges the two ring colours.
    struct Pixel {
        int x, y;
        QColor up, down;
    };
    const QColor white = rgbColor(255, 255, 255), black = rgbColor(0, 0, 0), face = rgbColor(128, 0, 0);
    // Rings sit at offsets 0 and 1 on each side. Top and left are white when up, right and bottom
    // are black. Where a top ring meets a right ring, or a left ring meets a bottom ring, the
    // bottom/right colour is drawn. (2,2) and (72,22) lie just inside both rings and show the
    // face.
    const Pixel pixels[] = {
        {0, 0, white, black},   {1, 1, white, black},  {10, 0, white, black}, {0, 10, white, black},
        {74, 0, black, white},  {73, 1, black, white},  // top-right: the bottom colour wins
        {0, 24, black, white},  {1, 23, black, white},  // bottom-left: likewise
        {74, 24, black, white}, {74, 10, black, white}, {10, 24, black, white},
        {2, 2, face, face},     {72, 22, face, face},
    };
    const QImage up = button.renderFace();
    // The press lands inside the button, so the next render shows the down state; the release
    // afterwards returns the button to up for the later steps.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(30, 10));
    const QImage down = button.renderFace();
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(30, 10));
    for (const Pixel& p : pixels) {
        EXPECT_EQ(pixelAt(up, p.x, p.y), p.up) << p.x << "," << p.y;
        EXPECT_EQ(pixelAt(down, p.x, p.y), p.down) << p.x << "," << p.y;
    }
    // With width 0 even the corner pixel shows the face, so a zero width draws no ring at all.
    button.changeLook([&](ButtonLook& l) { l.buttonFrameWidth = 0; });
    EXPECT_EQ(pixelAt(button.renderFace(), 0, 0), face);  // no frame at all
}

TEST_F(ButtonPixels, EqualColoursGiveAUniformFaceInEveryStyle)
{
    // The frame is removed so that every pixel of the face, edges included, must match the single
    // colour whatever way each style interpolates between its two equal ends.
    button.changeLook([&](ButtonLook& l) { l.buttonFrameWidth = 0; });
    for (GradientStyle style :
         {GradientStyle::Horizontal, GradientStyle::Vertical, GradientStyle::Elliptic, GradientStyle::Rectangle, GradientStyle::VerticalCenter, GradientStyle::HorizontalCenter}) {
        button.changeLook([&](ButtonLook& l) { l.gradientStyle = style; });
        const QImage face = button.renderFace();
        // Mismatching pixels are counted instead of asserted one by one, so each style reports a
        // single failure line with how many were off.
        int odd = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x)
                odd += pixelAt(face, x, y) != rgbColor(128, 0, 0);
        }
        EXPECT_EQ(odd, 0) << "style " << int(style);
    }
}

// Begin is black, end is red 255 and the frame is off. Each size below is chosen so that one pixel
// along the gradient is one step of red.
TEST(ButtonGradient, StepsOfTheLinearAndCentreStyles)
{
    GradientButton button;
    button.changeLook([&](ButtonLook& l) { l.buttonFrameWidth = 0; });
    button.setBeginColor(bgrValue(0, 0, 0));
    button.setEndColor(bgrValue(255, 0, 0));
    button.resize(20, 256);
    button.changeLook([&](ButtonLook& l) { l.gradientStyle = GradientStyle::Vertical; });
    // A height of 256 gives one red level per row, so row r shows red r, from 0 at the top to 255
    // at the bottom.
    QImage face = button.renderFace();
    for (int row : {0, 1, 100, 255})
        EXPECT_EQ(pixelAt(face, 5, row).red(), row) << row;

    // A width of 256 does the same across columns for the horizontal style.
    button.resize(256, 30);
    button.changeLook([&](ButtonLook& l) { l.gradientStyle = GradientStyle::Horizontal; });
    face = button.renderFace();
    for (int column : {0, 7, 128, 255})
        EXPECT_EQ(pixelAt(face, column, 10).red(), column) << column;

    button.resize(60, 25);  // half = 12: row i and row 24 - i carry 10 * i of 120
    button.setEndColor(bgrValue(120, 0, 0));
    // The centre style runs from the begin colour at both edges to the end colour in the middle.
    // With half 12 and end red 120 each row adds 10, so row 3 and its mirror row 21 both show 30.
    button.changeLook([&](ButtonLook& l) { l.gradientStyle = GradientStyle::VerticalCenter; });
    face = button.renderFace();
    for (int row : {0, 3, 11, 12})
        EXPECT_EQ(pixelAt(face, 30, row).red(), 10 * row) << row;
    EXPECT_EQ(pixelAt(face, 30, 24 - 3).red(), 30);

    button.resize(61, 20);  // half = 30
    // Across 61 columns with half 30, column 30 shows the full 120, column 15 shows half of it
    // (60), and both edge columns show the begin colour.
    button.changeLook([&](ButtonLook& l) { l.gradientStyle = GradientStyle::HorizontalCenter; });
    face = button.renderFace();
    EXPECT_EQ(pixelAt(face, 0, 5).red(), 0);
    EXPECT_EQ(pixelAt(face, 60, 5).red(), 0);
    EXPECT_EQ(pixelAt(face, 30, 5).red(), 120);
    EXPECT_EQ(pixelAt(face, 15, 5).red(), 60);
}

// The default style is VerticalCenter, as the preset test shows. With height 1 the half is 1 div 2
// = 0, so no band is painted and the pixel differs from the colour both ends share.
TEST(ButtonGradient, CentreStyleOnAOnePixelHighButtonPaintsNoBand)
{
    GradientButton button;
    button.resize(40, 1);
    button.changeLook([&](ButtonLook& l) { l.buttonFrameWidth = 0; });
    button.setBeginColor(bgrValue(10, 20, 30));
    button.setEndColor(bgrValue(10, 20, 30));
    EXPECT_NE(pixelAt(button.renderFace(), 5, 0), rgbColor(10, 20, 30));
}

// Each row is a size, a requested frame width and the width kept. The limit is the shorter side
// div 2 minus 5 (25 div 2 - 5 = 7 for 75x25). A request above the limit becomes 1, and zero or
// negative requests are stored as given.
TEST(ButtonFrameSize, AcceptsOnlyWhatFitsTheButton)
{
    struct Case {
        int width, height, value, result;
    } cases[] = {
        {75, 25, 7, 7}, {75, 25, 8, 1}, {75, 25, 0, 0}, {75, 25, -3, -3},
        {20, 100, 5, 5}, {20, 100, 6, 1},  // the width limits too: 20 div 2 - 5 = 5
    };
    for (const Case& c : cases) {
        GradientButton button;
        button.resize(c.width, c.height);
        button.changeLook([&](ButtonLook& l) { l.buttonFrameWidth = c.value; });
        EXPECT_EQ(button.look().buttonFrameWidth, c.result) << c.width << "x" << c.height << " " << c.value;
    }
}

// A single ampersand before a character vanishes and a doubled one becomes one literal ampersand.
// A trailing or lone ampersand stays. Text without markers, including full-width characters and
// the empty string, passes unchanged.
TEST(ButtonCaption, AcceleratorMarkersAreRemovedForMeasuring)
{
    struct Case {
        const char* caption;
        const char* plain;
    } cases[] = {
        {"S&ave && Exit", "Save & Exit"}, {"&", "&"},   {"", ""},      {"&&", "&"},
        {"a&", "a&"},                       {"登　録", "登　録"}, {"&OK", "OK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GradientButton::stripAccelerators(QString::fromUtf8(c.caption)), c.plain) << c.caption;
}

// A caption in crisp, distinct colours so its copies can be found pixel by pixel.
class CaptionPixels : public ::testing::Test {
protected:
    // The face is flat dark blue, the font white, the highlight yellow and the shadow green, so
    // boxOf can find each copy of the caption by exact colour. Anti-aliasing is off so that no
    // blended edge pixel spoils an exact match.
    void SetUp() override
    {
        button.resize(120, 40);
        button.changeLook([&](ButtonLook& l) { l.buttonFrameWidth = 0; });
        button.setBeginColor(bgrValue(0, 0, 128));
        button.setEndColor(bgrValue(0, 0, 128));
        button.changeLook([&](ButtonLook& l) { l.textHighlightColor = bgrValue(255, 255, 0); });
        button.changeLook([&](ButtonLook& l) { l.textShadowColor = bgrValue(0, 255, 0); });
        QFont f = button.font();
        f.setPixelSize(21);
        f.setStyleStrategy(QFont::NoAntialias);
        button.setFont(f);
        QPalette pal = button.palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        button.setPalette(pal);
        button.setCaption(QStringLiteral("MW"));
    }
    const QColor font = rgbColor(255, 255, 255), hilite = rgbColor(255, 255, 0), shadow = rgbColor(0, 255, 0);
    GradientButton button;
};

TEST_F(CaptionPixels, StylesDrawTheirCopiesAtTheirOffsets)
{
    button.changeLook([&](ButtonLook& l) { l.textStyle = TextStyle::Normal; });
    QImage face = button.renderFace();
    // This font-colour box from Normal style is the reference that every later style is measured
    // against.
    const QRect text = boxOf(face, font);
    ASSERT_FALSE(text.isEmpty());
    // Normal draws the font colour only, with no highlight copy.
    EXPECT_TRUE(boxOf(face, hilite).isEmpty());

    button.changeLook([&](ButtonLook& l) { l.textStyle = TextStyle::Raised; });  // light copy up and left, then the font colour
    face = button.renderFace();
    EXPECT_EQ(boxOf(face, font), text);
    EXPECT_EQ(boxOf(face, hilite).topLeft(), text.topLeft() - QPoint(1, 1));
    // Under the default shade, Raised adds only the highlight copy and no shadow.
    EXPECT_TRUE(boxOf(face, shadow).isEmpty());

    button.changeLook([&](ButtonLook& l) { l.shadeType = ShadeType::Heavy; });  // and a dark copy down and right
    face = button.renderFace();
    EXPECT_EQ(boxOf(face, shadow).bottomRight(), text.bottomRight() + QPoint(1, 1));

    button.changeLook([&](ButtonLook& l) { l.textStyle = TextStyle::Inset; });  // heavy inset: dark up-left, light down-right
    face = button.renderFace();
    EXPECT_EQ(boxOf(face, shadow).topLeft(), text.topLeft() - QPoint(1, 1));
    EXPECT_EQ(boxOf(face, hilite).bottomRight(), text.bottomRight() + QPoint(1, 1));

    button.changeLook([&](ButtonLook& l) { l.shadeType = ShadeType::Light; });  // light inset: the light copy down and right only
    face = button.renderFace();
    EXPECT_EQ(boxOf(face, hilite).bottomRight(), text.bottomRight() + QPoint(1, 1));
    EXPECT_TRUE(boxOf(face, shadow).isEmpty());
}

TEST_F(CaptionPixels, PressingShiftsTheCaptionOnePixelRightAndDown)
{
    button.changeLook([&](ButtonLook& l) { l.textStyle = TextStyle::Normal; });
    const QRect up = boxOf(button.renderFace(), font);
    // The press must land inside the button to put it in its down state before the render.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    const QRect down = boxOf(button.renderFace(), font);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(down, up.translated(1, 1));
    // Centred: the caption's box is the middle of the face, up to the division's rest.
    EXPECT_NEAR(up.center().x(), 60, 2);
}

TEST_F(CaptionPixels, LongCaptionsAreDrawnWhole)
{
    button.resize(7000, 40);
    button.changeLook([&](ButtonLook& l) { l.textStyle = TextStyle::Normal; });
    button.setCaption(QString(300, u'M') + QStringLiteral("W"));
    const QRect box = boxOf(button.renderFace(), font);
    QFont f = button.font();
    const int expected = QFontMetrics(f).horizontalAdvance(button.caption());
    // The drawn ink must span nearly the full advance the font metrics give for the 301-character
    // caption. The 10-pixel allowance covers side bearings, so the caption is not cut at any
    // intermediate width.
    EXPECT_GT(box.width(), expected - 10);
}

TEST(ButtonEvents, PressExchangesColoursUntilTheRelease)
{
    GradientButton button;
    button.resize(75, 25);
    // With swapColors on by default, a press exchanges these two, so beginColor reads 0x222222
    // until the release.
    button.setBeginColor(0x111111);
    button.setEndColor(0x222222);
    QStringList seen;
    // The handler formats beginColor in hex, recording which pair was live at the moment clicked
    // was emitted.
    QObject::connect(&button, &GradientButton::clicked, [&] {
        seen << QStringLiteral("click %1").arg(button.beginColor(), 0, 16);
    });
    QObject::connect(&button, &GradientButton::mouseUp, [&] { seen << "up"; });
    QObject::connect(&button, &GradientButton::mouseDown, [&] { seen << "down"; });
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.isUp());
    EXPECT_EQ(button.beginColor(), 0x222222u);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button.isUp());
    EXPECT_EQ(button.beginColor(), 0x111111u);
    // The click comes first and still sees the exchanged pair.
    EXPECT_EQ(seen, QStringList({"down", "click 222222", "up"}));

    seen.clear();
    // With swapping off the colours stay put on the press. Releasing at x 500, outside the 75-wide
    // button, still emits mouseUp and returns the button to up, but emits no clicked.
    button.changeLook([&](ButtonLook& l) { l.swapColors = false; });
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button.beginColor(), 0x111111u);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(500, 5));  // released outside
    EXPECT_EQ(seen, QStringList({"down", "up"}));
    EXPECT_TRUE(button.isUp());
}

TEST(ButtonEvents, EnterRaisesKeyPressThenClick)
{
    GradientButton button;
    QStringList seen;
    bool clear = false;
    // The hook gets the key by reference; setting it to a null QChar suppresses the click that
    // Enter would otherwise raise.
    button.onKeyPress = [&](GradientButton*, QChar& key) {
        seen << QStringLiteral("key %1").arg(key.unicode());
        if (clear)
            key = QChar();
    };
    QObject::connect(&button, &GradientButton::clicked, [&] { seen << "click"; });
    QTest::keyClick(&button, Qt::Key_Return);
    // Return reaches the hook as character 13 first, then becomes a click.
    EXPECT_EQ(seen, QStringList({"key 13", "click"}));
    seen.clear();
    clear = true;
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(seen, QStringList({"key 13"}));
    seen.clear();
    // A letter reaches the hook as 97 but raises no click.
    QTest::keyClick(&button, Qt::Key_A);
    EXPECT_EQ(seen, QStringList({"key 97"}));
}

TEST(ButtonEvents, AltAndTheUnderlinedLetterClicksOnlyAnEnabledButton)
{
    QWidget window;
    auto* button = new GradientButton(&window);
    button->setCaption(QStringLiteral("&Go"));
    auto* other = new GradientButton(&window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus sits on the other button, so the Alt+G click can only come from the accelerator in the
    // caption "&Go".
    other->setFocus();
    int clicks = 0;
    QObject::connect(button, &GradientButton::clicked, [&] { ++clicks; });
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    // Once disabled, the button ignores its accelerator and the count stays at 1.
    button->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonPresets, OnlyDesignTimeAppliesABundle)
{
    GradientButton button;
    // Outside design mode setPreset changes nothing: the preset stays None and the colours and
    // style keep their defaults.
    button.setPreset(ButtonPreset::GoldCoast);
    EXPECT_EQ(button.preset(), ButtonPreset::None);
    EXPECT_EQ(button.beginColor(), 0x800000u);
    EXPECT_EQ(button.look().gradientStyle, GradientStyle::VerticalCenter);

    button.setDesigning(true);
    // Frame width and swapColors are set before the preset to show that the bundle leaves them
    // alone.
    button.changeLook([&](ButtonLook& l) { l.buttonFrameWidth = 3; });
    button.changeLook([&](ButtonLook& l) { l.swapColors = false; });
    button.setPreset(ButtonPreset::GoldCoast);
    EXPECT_EQ(button.preset(), ButtonPreset::GoldCoast);
    EXPECT_EQ(button.beginColor(), 0x00FFFFu);
    EXPECT_EQ(button.endColor(), 0x008080u);
    EXPECT_EQ(button.look().gradientStyle, GradientStyle::Vertical);
    EXPECT_EQ(button.look().shadeType, ShadeType::Heavy);
    EXPECT_EQ(button.look().textHighlightColor, 0xBFFFFFu);
    EXPECT_EQ(button.look().buttonShadowColor, 0x616161u);
    EXPECT_EQ(button.font().pointSize(), 10);
    EXPECT_TRUE(button.font().bold());
    EXPECT_EQ(button.palette().color(QPalette::WindowText), rgbColor(187, 187, 0));
    EXPECT_EQ(button.look().buttonFrameWidth, 3);  // untouched by presets
    EXPECT_FALSE(button.look().swapColors);

    // A second preset overwrites the first bundle's text style and button highlight.
    button.setPreset(ButtonPreset::Aluminum);
    EXPECT_EQ(button.look().textStyle, TextStyle::Inset);
    EXPECT_EQ(button.look().buttonHighlightColor, 0xFFFFFFu);
    // None restores the defaults, including the system button shadow constant as the text shadow.
    button.setPreset(ButtonPreset::None);
    EXPECT_EQ(button.beginColor(), 0x800000u);
    EXPECT_EQ(button.look().textShadowColor, kSystemButtonShadow);
}

TEST(ButtonAccessibility, APushButtonNamedByItsCaptionWithAPressAction)
{
    GradientButton button;
    button.setCaption(QStringLiteral("登　録(&R)"));
    int clicks = 0;
    QObject::connect(&button, &GradientButton::clicked, [&] { ++clicks; });
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    // The accessible name is the caption with its accelerator marker stripped; the parentheses and
    // the full-width space stay.
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("登　録(R)"));
    ASSERT_NE(iface->actionInterface(), nullptr);
    // Triggering the press action emits clicked once, just as a mouse click would.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonColours, SystemValuesComeFromThePalette)
{
    QPalette pal;
    pal.setColor(QPalette::Light, QColor(1, 2, 3));
    pal.setColor(QPalette::Dark, QColor(4, 5, 6));
    pal.setColor(QPalette::Button, QColor(7, 8, 9));
    // The three system constants resolve through the given palette's Light, Dark and Button roles.
    // Any other value is unpacked with red in the low byte, so 0x6C5553 becomes red 0x53 = 83,
    // green 0x55 = 85 and blue 0x6C = 108.
    EXPECT_EQ(toQColor(kSystemButtonHighlight, pal), QColor(1, 2, 3));
    EXPECT_EQ(toQColor(kSystemButtonShadow, pal), QColor(4, 5, 6));
    EXPECT_EQ(toQColor(kSystemButtonFace, pal), QColor(7, 8, 9));
    EXPECT_EQ(toQColor(0x6C5553, pal), QColor(83, 85, 108));
}

}  // namespace
