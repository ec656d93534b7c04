/*
 * Checks GradientPanel's painting and interaction. buildPalette's 100-entry colour table and
 * zoneAt's pointer zones are tested directly. Backgrounds, pictures, bevels and captions are
 * checked by rendering the face and reading exact pixels. Look settings change through changeLook
 * with a PanelLook; bevels, border, caption, alignment and picture have their own setters.
 * Dragging and resizing are driven by QTest mouse events on a panel inside a shown parent.
 */
#include "controls/gradientpanel.h"
#include "pixels.h"
#include "testutil.h"

#include <QAccessible>
#include <QPainter>
#include <QTest>

using namespace daylo;
using daylo::test::pixelAt;
using daylo::test::boxOf;
using daylo::test::rgbColor;

namespace {

QColor colourOf(BgrColor c)
{
    // Splits the value into its red, green and blue parts so that palette entries compare directly
    // with rendered pixels.
    return rgbColor(redOf(c), greenOf(c), blueOf(c));
}

// A bare panel: no bevels, no caption.
class PanelPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both bevels are off so the whole face shows only the background under test.
        panel.setBevelOuter(PanelBevel::None);
        panel.setBevelInner(PanelBevel::None);
    }
    GradientPanel panel;
};

TEST(PanelPalette, StopsShortOfTheSecondColour)
{
    // Entry i is the first colour plus i hundredths of the difference, truncated per channel, so
    // entry 99 stops one step short of the second colour. Black to white gives 99 * 2.55 = 252.45,
    // kept as 252.
    const BandColors bands_ = buildPalette(0x6C5553, 0x000000);
    EXPECT_EQ(bands_[0], 0x6C5553u);
    EXPECT_EQ(colourOf(bands_[99]), rgbColor(0, 0, 1));  // 83 - 99 * 0.83 = 0.83 and so on, cut
    // Blue: 108 + 50 * -1.08 lands just below 54 because -1.08 is not exact in binary.
    EXPECT_EQ(colourOf(bands_[50]), rgbColor(41, 42, 53));
    const BandColors up = buildPalette(0x000000, 0xFFFFFF);
    EXPECT_EQ(colourOf(up[99]), rgbColor(252, 252, 252));
    EXPECT_EQ(colourOf(up[1]), rgbColor(2, 2, 2));  // 2.55 cut
}

TEST_F(PanelPixels, DownEffectOfTheWindowBars)
{
    panel.resize(300, 100);
    panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::Down; });
    panel.changeLook([&](PanelLook& l) { l.endColor = 0x6C5553; });
    panel.changeLook([&](PanelLook& l) { l.startColor = 0x000000; });
    const QImage face = panel.renderFace();
    // Down puts endColor in the top row and ends in the bottom row on entry 99 of the palette
    // running from endColor toward startColor.
    EXPECT_EQ(pixelAt(face, 10, 0), rgbColor(83, 85, 108));
    EXPECT_EQ(pixelAt(face, 299, 99), rgbColor(0, 0, 1));
    EXPECT_EQ(pixelAt(face, 150, 50), colourOf(buildPalette(0x6C5553, 0)[50]));
}

TEST_F(PanelPixels, FiftyRowsShowOnlyTheEvenBands)
{
    panel.resize(10, 50);
    panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::Up; });
    panel.changeLook([&](PanelLook& l) { l.startColor = 0x000000; });
    panel.changeLook([&](PanelLook& l) { l.endColor = 0x0000C8; });  // red 200: entry i is 2 * i
    const QImage face = panel.renderFace();
    for (int row = 0; row < 50; ++row) {
        // Band i covers rows mulDiv(i, 50, 100) .. mulDiv(i + 1, 50, 100): row r shows band 2r.
        EXPECT_EQ(pixelAt(face, 5, row).red(), 4 * row) << row;
    }
}

TEST_F(PanelPixels, HorzInRunsInFromBothEdges)
{
    panel.resize(10, 100);
    panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::HorizontalIn; });
    panel.changeLook([&](PanelLook& l) { l.startColor = 0x000000; });
    panel.changeLook([&](PanelLook& l) { l.endColor = 0x0000C8; });
    const QImage face = panel.renderFace();
    // Over 100 rows the upper half climbs through the odd entries 1, 3 … 99 and the lower half
    // falls back through the even entries 98 … 0, so the highest entries meet in the middle.
    EXPECT_EQ(pixelAt(face, 5, 0).red(), 2);     // entry 1
    EXPECT_EQ(pixelAt(face, 5, 1).red(), 6);     // entry 3
    EXPECT_EQ(pixelAt(face, 5, 49).red(), 198);  // entry 99
    EXPECT_EQ(pixelAt(face, 5, 50).red(), 196);  // entry 98
    EXPECT_EQ(pixelAt(face, 5, 99).red(), 0);    // entry 0: the exact start colour
    // For VerticalOut across 100 columns, the right edge column shows the full end red of 200 and
    // the left edge column shows entry 99.
    panel.resize(100, 10);
    panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::VerticalOut; });  // from endColor at the edges
    const QImage out = panel.renderFace();
    EXPECT_EQ(pixelAt(out, 99, 5).red(), 200);
    EXPECT_EQ(pixelAt(out, 0, 5).red(), 198);
}

TEST_F(PanelPixels, SidewaysEffects)
{
    panel.resize(100, 10);
    panel.changeLook([&](PanelLook& l) { l.startColor = 0x000000; });
    panel.changeLook([&](PanelLook& l) { l.endColor = 0x0000C8; });
    panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::Left; });
    // With 100 columns each column is one entry. Left shows entry 10 (red 20) at column 10, Right
    // shows entry 90 (red 180), so the two run in opposite directions.
    EXPECT_EQ(pixelAt(panel.renderFace(), 10, 5).red(), 20);
    panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::Right; });
    EXPECT_EQ(pixelAt(panel.renderFace(), 10, 5).red(), 180);
    // Flat paints startColor over the whole face.
    panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::Flat; });
    EXPECT_EQ(pixelAt(panel.renderFace(), 50, 5), rgbColor(0, 0, 0));
}

TEST_F(PanelPixels, TiledAndStretchedPictures)
{
    QImage picture(50, 50, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    picture.setPixelColor(0, 0, QColor(255, 0, 0));  // marks each tile's corner
    panel.setPicture(picture);
    panel.setColor(bgrValue(0, 255, 0));
    // A 120x60 face takes tiles starting at x 0, 50, 100 and y 0, 50: three by two, six corners in
    // all, with the right and bottom tiles cut off.
    panel.resize(120, 60);
    panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::TileImage; });
    const QImage tiles = panel.renderFace();
    int corners = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x)
            corners += pixelAt(tiles, x, y) == rgbColor(255, 0, 0);
    }
    EXPECT_EQ(corners, 6);
    for (QPoint p : {QPoint(0, 0), QPoint(50, 0), QPoint(100, 0), QPoint(0, 50), QPoint(100, 50)})
        EXPECT_EQ(pixelAt(tiles, p.x(), p.y()), rgbColor(255, 0, 0)) << p.x() << "," << p.y();

    panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::StretchImage; });
    const QImage stretched = panel.renderFace();
    // Stretching covers the middle with the picture's blue. The edge checks below find the green
    // panel colour set above.
    EXPECT_EQ(pixelAt(stretched, 60, 30), rgbColor(0, 0, 255));
    EXPECT_EQ(pixelAt(stretched, 119, 30), rgbColor(0, 255, 0));  // the last column shows the face
    EXPECT_EQ(pixelAt(stretched, 60, 59), rgbColor(0, 255, 0));   // and the last row

    // With an empty picture the face falls back to a plain startColor fill.
    panel.setPicture(QImage());
    EXPECT_EQ(pixelAt(panel.renderFace(), 60, 30), colourOf(panel.look().startColor));
}

TEST_F(PanelPixels, InitialPictureIsAnOutlinedWhiteSquare)
{
    // Without any setPicture call, the picture is 50x50 with black on its outline and white
    // inside.
    const QImage& picture = panel.picture();
    ASSERT_EQ(picture.size(), QSize(50, 50));
    EXPECT_EQ(pixelAt(picture, 0, 0), rgbColor(0, 0, 0));
    EXPECT_EQ(pixelAt(picture, 48, 48), rgbColor(0, 0, 0));
    EXPECT_EQ(pixelAt(picture, 25, 25), rgbColor(255, 255, 255));
}

TEST(PanelBevels, RingsWithTheirCornerPixels)
{
    GradientPanel panel;
    panel.resize(40, 30);
    panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::Flat; });
    panel.changeLook([&](PanelLook& l) { l.startColor = bgrValue(0, 0, 200); });
    // Rings are laid from the outside in. The raised outer bevel is at offsets 0 and 1, white top
    // and left and grey bottom and right. The one-pixel border at offset 2 shows the face colour.
    // The lowered inner bevel at 3 and 4 reverses the colours.
    panel.setBevelWidth(2);
    panel.setBevelOuter(PanelBevel::Raised);
    panel.setBevelInner(PanelBevel::Lowered);
    panel.setBorderWidth(1);
    const QImage face = panel.renderFace();
    const QColor white = rgbColor(255, 255, 255), grey = rgbColor(128, 128, 128);
    struct Pixel {
        int x, y;
        QColor colour;
    } pixels[] = {
        {0, 0, white},  {1, 1, white},  {39, 0, white},  // the top-right corner: first colour
        {0, 29, grey},  {1, 28, grey},                    // the bottom-left corner: second colour
        {39, 10, grey}, {10, 29, grey}, {39, 29, grey},
        {3, 3, grey},   {4, 4, grey},   {36, 3, grey},    // inner lowered rings from o = 3
        {3, 26, white}, {36, 26, white},
        {2, 10, rgbColor(0, 0, 200)}, {10, 10, rgbColor(0, 0, 200)},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(pixelAt(face, p.x, p.y), p.colour) << p.x << "," << p.y;
}

class PanelCaption : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The face is black with no outer bevel, the shadow colour is red and the font is a white
        // 20-pixel unantialiased one, so each caption copy is found by exact colour.
        panel.resize(200, 60);
        panel.changeLook([&](PanelLook& l) { l.backgroundEffect = BackgroundEffect::Flat; });
        panel.changeLook([&](PanelLook& l) { l.startColor = bgrValue(0, 0, 0); });
        panel.setBevelOuter(PanelBevel::None);
        panel.changeLook([&](PanelLook& l) { l.shadowColor = bgrValue(255, 0, 0); });
        QFont f = panel.font();
        f.setPixelSize(20);
        f.setStyleStrategy(QFont::NoAntialias);
        panel.setFont(f);
        setFontColour(Qt::white);
        panel.setCaption(QStringLiteral("HIH"));
    }
    // The caption colour is set through the palette's WindowText role; the Shadow and Raised
    // checks find the text in this colour.
    void setFontColour(const QColor& c)
    {
        QPalette pal = panel.palette();
        pal.setColor(QPalette::WindowText, c);
        panel.setPalette(pal);
    }
    GradientPanel panel;
};

TEST_F(PanelCaption, EffectsDrawTheirCopies)
{
    const QColor white = rgbColor(255, 255, 255), shadow = rgbColor(255, 0, 0), black = rgbColor(0, 0, 0);
    panel.changeLook([&](PanelLook& l) { l.textEffect = TextEffect::Shadow; });
    QImage face = panel.renderFace();
    const QRect text = boxOf(face, white);
    ASSERT_FALSE(text.isEmpty());
    // The Shadow effect adds a red copy one pixel down and to the right of the white text.
    EXPECT_EQ(boxOf(face, shadow).bottomRight(), text.bottomRight() + QPoint(1, 1));

    panel.changeLook([&](PanelLook& l) { l.textEffect = TextEffect::None; });  // drawn once, in shadowColor, never in the font colour
    face = panel.renderFace();
    EXPECT_TRUE(boxOf(face, white).isEmpty());
    EXPECT_EQ(boxOf(face, shadow), text);
    setFontColour(Qt::yellow);
    // A yellow font colour leaves the None rendering identical pixel for pixel.
    EXPECT_EQ(panel.renderFace(), face);

    setFontColour(Qt::white);
    // The background turns blue so the black copy drawn by Raised can be told apart from the face.
    panel.changeLook([&](PanelLook& l) { l.startColor = bgrValue(0, 0, 255); });
    panel.changeLook([&](PanelLook& l) { l.textEffect = TextEffect::Raised; });
    face = panel.renderFace();
    // Raised draws the shadow-colour copy up and to the left and a black copy down and to the
    // right.
    EXPECT_EQ(boxOf(face, shadow).topLeft(), text.topLeft() - QPoint(1, 1));
    EXPECT_EQ(boxOf(face, black).bottomRight(), text.bottomRight() + QPoint(1, 1));
}

TEST_F(PanelCaption, PlacementByAlignment)
{
    panel.changeLook([&](PanelLook& l) { l.textEffect = TextEffect::Shadow; });
    const int tw = QFontMetrics(panel.font()).horizontalAdvance(panel.caption());
    const int th = QFontMetrics(panel.font()).height();
    const QFontMetrics fm(panel.font());
    const QRect ink = fm.tightBoundingRect(panel.caption());  // relative to the origin and baseline
    // The lambda renders afresh on each call, so every assertion sees the alignment set just
    // before it.
    const auto box = [&] { return boxOf(panel.renderFace(), rgbColor(255, 255, 255)); };
    // With bevel width 1 and no border the left and top reference is BW + BV + 2 = 3.
    panel.setAlignment(CaptionAlignment::Left);
    panel.changeLook([&](PanelLook& l) { l.verticalAlignment = VerticalAlignment::Top; });
    // ink.left moves from the pen origin to the first inked column. For the top, the cell's top
    // plus the ascent reaches the baseline, and ink.top then reaches the first inked row.
    EXPECT_EQ(box().left(), 3 + ink.left());
    EXPECT_EQ(box().top(), 3 + fm.ascent() + ink.top());
    panel.setAlignment(CaptionAlignment::Right);  // ends at W - BW - BV - 2
    EXPECT_NEAR(box().right(), 197 - tw + ink.right(), 1);  // the advance is fractional
    panel.setAlignment(CaptionAlignment::Center);  // centred on W div 2, the cell's top at H div 2 - TH div 2
    panel.changeLook([&](PanelLook& l) { l.verticalAlignment = VerticalAlignment::Center; });
    EXPECT_EQ(box().left(), 100 - tw / 2 + ink.left());
    EXPECT_EQ(box().top(), 30 - th / 2 + fm.ascent() + ink.top());
    panel.changeLook([&](PanelLook& l) { l.verticalAlignment = VerticalAlignment::Bottom; });
    // Bottom ends the text cell two pixels above the face's height of 60, so its top is 60 - 1 -
    // th - 1.
    EXPECT_EQ(box().top(), 60 - 1 - th - 1 + fm.ascent() + ink.top());
}

TEST_F(PanelCaption, RotatedCaptionsTurnWithTheirCell)
{
    panel.resize(60, 200);
    panel.changeLook([&](PanelLook& l) { l.textEffect = TextEffect::Shadow; });
    panel.changeLook([&](PanelLook& l) { l.textRotation = TextRotation::Up; });
    panel.changeLook([&](PanelLook& l) { l.verticalAlignment = VerticalAlignment::Top; });
    // On a tall 60x200 panel an Up caption's box must be taller than wide. Top-aligned, its upper
    // end sits within a few pixels of the 3-pixel reference.
    const QRect up = boxOf(panel.renderFace(), rgbColor(255, 255, 255));
    ASSERT_FALSE(up.isEmpty());
    EXPECT_GT(up.height(), up.width());  // reads bottom to top
    EXPECT_GE(up.top(), 3);              // ends at the top, BW + BV + 2
    EXPECT_LT(up.top(), 8);
    panel.changeLook([&](PanelLook& l) { l.textRotation = TextRotation::Down; });
    const QRect down = boxOf(panel.renderFace(), rgbColor(255, 255, 255));
    EXPECT_GT(down.height(), down.width());
    // Down starts its reading near the top as well.
    EXPECT_LT(down.top(), 8);  // starts at the top, reading downwards
}

TEST(PanelMoving, ZonesOfThePointer)
{
    struct Case {
        int x, y, w, h;
        PanelZone zone;
    } cases[] = {
        {5, 5, 300, 200, PanelZone::TopLeft},     {6, 6, 300, 200, PanelZone::Move},
        {94, 50, 100, 200, PanelZone::Move},      {95, 50, 100, 200, PanelZone::Right},
        {2, 195, 300, 200, PanelZone::BottomLeft}, {2, 100, 300, 200, PanelZone::Left},
        {296, 2, 300, 200, PanelZone::TopRight},  {296, 196, 300, 200, PanelZone::BottomRight},
        {150, 3, 300, 200, PanelZone::Top},       {150, 195, 300, 200, PanelZone::Bottom},
        {150, 194, 300, 200, PanelZone::Move},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoneAt(c.x, c.y, c.w, c.h, 6), c.zone) << c.x << "," << c.y;
}

TEST(PanelMoving, DraggingMovesAndResizesOnlyWhenMoveable)
{
    QWidget parent;
    parent.resize(600, 400);
    auto* panel = new GradientPanel(&parent);
    panel->setGeometry(100, 100, 200, 100);
    parent.show();
    int moves = 0;
    QObject::connect(panel, &GradientPanel::moved, [&] { ++moves; });
    // The panel is not movable yet, so this drag must leave its geometry unchanged.
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(panel, QPoint(70, 60));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(70, 60));
    EXPECT_EQ(panel->geometry(), QRect(100, 100, 200, 100));

    panel->setMovable(true);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(panel, QPoint(70, 60));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(70, 60));
    // Once movable, a press in the Move zone dragged by (20, 10) shifts the panel from (100, 100)
    // by the same amount.
    EXPECT_EQ(panel->pos(), QPoint(120, 110));
    EXPECT_GE(moves, 1);

    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(198, 50));  // the right edge
    // 198 is within 6 of the 200 width, so the 30-pixel drag widens the panel to 230 and leaves
    // its height.
    QTest::mouseMove(panel, QPoint(228, 50));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(228, 50));
    EXPECT_EQ(panel->size(), QSize(230, 100));
}

TEST(PanelAccessibility, AGrouping)
{
    GradientPanel panel;
    panel.setCaption(QStringLiteral("日付選択"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&panel);
    ASSERT_NE(iface, nullptr);
    // The panel reports itself as a grouping, named by its caption.
    EXPECT_EQ(iface->role(), QAccessible::Grouping);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("日付選択"));
}

}  // namespace
