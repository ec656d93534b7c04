/*
 * Tests TextGrid and its helpers. Column widths are saved to conf/<name>.ini under a root folder
 * as CRLF lines of designed proportions, plus per-screen-size lines for the columns a worker
 * dragged. loadColumnWidths applies a file only if it is a small regular file whose widths show
 * something; otherwise it keeps the designed widths, which fill the grid's width once the grid is
 * shown. Further tests cover sorting, a row source that makes rows only when they are shown or
 * read, cell drawing checked pixel by pixel, elision with a full-text tooltip, and a minimum width
 * that one column keeps while the others share the rest.
 */
#include "pages/textgrid.h"
#include "../controls/pixels.h"
#include "griddrag.h"
#include "testutil.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>

using namespace daylo;
using daylo::test::pixelAt;
using daylo::test::makeFifo;
using daylo::test::makeLink;
using daylo::test::readFile;
using daylo::test::rgbColor;
using daylo::test::writeFile;

namespace {

// columnWidthsText writes one bracketed key for each column, ending each line with CRLF.
// applyColumnWidths starts from the widths it is given and changes only the columns that a line
// names.
TEST(ColumnWidthFiles, LinesAndTheirRules)
{
    EXPECT_EQ(columnWidthsText({0, 114, 143, 313}),
              "[StringGrid_Colwidths[0]]=0\r\n[StringGrid_Colwidths[1]]=114\r\n"
              "[StringGrid_Colwidths[2]]=143\r\n[StringGrid_Colwidths[3]]=313\r\n");
    struct Case {
        const char* name;
        const char* text;
        QList<int> result;
    } cases[] = {
        {"all", "[StringGrid_Colwidths[0]]=0\r\n[StringGrid_Colwidths[1]]=7\r\n"
                "[StringGrid_Colwidths[2]]=8\r\n", {0, 7, 8}},
        {"not a number gives 50", "[StringGrid_Colwidths[1]]=wide\r\n", {10, 50, 30}},
        {"beyond the columns", "[StringGrid_Colwidths[3]]=99\r\n", {10, 20, 30}},
        {"later line wins", "[StringGrid_Colwidths[2]]=1\n[StringGrid_Colwidths[2]]=2\n", {10, 20, 2}},
        {"keys exact", "[stringgrid_colwidths[1]]=5\r\n [StringGrid_Colwidths[1]]=5\r\n", {10, 20, 30}},
        {"negative handed over", "[StringGrid_Colwidths[0]]=-4\r", {-4, 20, 30}},
        {"garbage", "\x01\x02=\r\n==\r\n", {10, 20, 30}},
    };
    // Each case starts from 10, 20, 30. For example, "later line wins" sets column 2 to 1 and then
    // to 2, giving 10, 20, 2. "keys exact" shows that a lowercase key and a leading space are both
    // ignored.
    for (const Case& c : cases)
        EXPECT_EQ(applyColumnWidths(QString::fromLatin1(c.text), {10, 20, 30}), c.result) << c.name;
}

class GridFiles : public daylo::test::TempEnvironment {};

TEST_F(GridFiles, SaveAndLoadRoundTrip)
{
    // saveColumnWidths makes no folder, as the unwritable case below shows, so conf is created
    // first.
    QDir().mkpath(root() + "/conf");
    TextGrid grid;
    grid.setColumnCount(5);
    const int widths[] = {0, 117, 113, 127, 217};
    for (int c = 0; c < 5; ++c)
        grid.setColWidth(c, widths[c]);
    saveColumnWidths(grid, root(), "dialygrid");
    // Five columns give five CRLF-ended lines, counting the hidden column 0.
    EXPECT_EQ(readFile(root() + "/conf/dialygrid.ini").count("\r\n"), 5);
    TextGrid other;
    other.setColumnCount(5);
    loadColumnWidths(other, root(), "dialygrid");
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(other.colWidth(c), widths[c]) << c;
    EXPECT_TRUE(other.fitsColumnsToWidth());  // in those proportions, once on a screen
    // An unwritable place reports nothing.
    saveColumnWidths(grid, root() + "/no/such", "x");
    EXPECT_FALSE(QFile::exists(root() + "/no/such/conf/x.ini"));
}

TEST_F(GridFiles, OnlyARegularFileWithWidthsThatShowSomethingIsApplied)
{
    QDir().mkpath(root() + "/conf");
    const QString file = root() + "/conf/userGrid.ini";
    // A regular file for the link case to point at; it names only columns 1 and 3.
    writeFile(root() + "/widths.ini", "[StringGrid_Colwidths[1]]=120\r\n[StringGrid_Colwidths[3]]=333\r\n");
    // The lines always set column 0 to 0 and the three given widths, as Latin-1 bytes.
    const auto lines = [](int w1, int w2, int w3) {
        return QStringLiteral("[StringGrid_Colwidths[0]]=0\r\n[StringGrid_Colwidths[1]]=%1\r\n"
                              "[StringGrid_Colwidths[2]]=%2\r\n[StringGrid_Colwidths[3]]=%3\r\n")
            .arg(w1)
            .arg(w2)
            .arg(w3)
            .toLatin1();
    };
    const QList<int> designed = {0, 114, 143, 313};
    struct Case {
        const char* name;
        std::function<void()> make;
        QList<int> applied;  // empty: the designed widths, filling the area
    } cases[] = {
        {"a FIFO (would block for ever)", [&] { makeFifo(file); }, {}},
        {"a link to /dev/zero", [&] { makeLink("/dev/zero", file); }, {}},
        {"a folder", [&] { QDir().mkpath(file); }, {}},
        {"a link to a regular file", [&] { makeLink(root() + "/widths.ini", file); }, {0, 120, 143, 333}},
        {"too large to be ours", [&] { writeFile(file, lines(50, 60, 70) + QByteArray(64 * 1024, ' ')); }, {}},
        {"collapsed by a list never shown", [&] { writeFile(file, lines(17, 21, 48)); }, {}},
        {"one column too narrow", [&] { writeFile(file, lines(120, 23, 300)); }, {}},
        {"narrow but readable", [&] { writeFile(file, lines(24, 24, 24)); }, {0, 24, 24, 24}},
        {"the hidden column keeps 0", [&] { writeFile(file, lines(100, 200, 300)); }, {0, 100, 200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both removals clear whatever the previous case made, whether file, link, FIFO or folder.
        QFile::remove(file);
        QDir(file).removeRecursively();
        c.make();
        TextGrid grid;
        grid.setColumnCount(4);
        for (int i = 0; i < 4; ++i)
            grid.setColWidth(i, designed[i]);
        loadColumnWidths(grid, root(), "userGrid");
        QList<int> widths;
        for (int i = 0; i < 4; ++i)
            widths << grid.colWidth(i);
        EXPECT_EQ(widths, c.applied.isEmpty() ? designed : c.applied);
        // proportions() equals the widths that were applied, so a file's widths become the grid's
        // proportions rather than fixed widths.
        EXPECT_EQ(grid.proportions(), c.applied.isEmpty() ? designed : c.applied);
        EXPECT_TRUE(grid.fitsColumnsToWidth());  // read widths are proportions, never fixed
    }
}

TEST(GridShape, AGridNeverShownKeepsItsWidthsAndWritesNone)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + "/conf");
    TextGrid grid;  // never shown: its size is a default one, nothing like the screen's
    grid.setColumnCount(4);
    const QList<int> designed = {0, 114, 143, 313};
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, designed[c]);
    // With no file, the designed widths stay as they are until the grid is shown.
    loadColumnWidths(grid, folder.path(), "userGrid");  // no file: fill the area once shown
    ASSERT_TRUE(grid.fitsColumnsToWidth());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.colWidth(c), designed[c]) << c;
    // Saving reports success, yet writes no file for a grid that was never shown.
    EXPECT_TRUE(saveColumnWidths(grid, folder.path(), "userGrid"));
    EXPECT_FALSE(QFile::exists(folder.path() + "/conf/userGrid.ini"));
    // Shown, it fills its area, and those widths are worth keeping.
    grid.resize(1000 + 2 * grid.frameWidth(), 300);
    grid.show();
    QApplication::processEvents();
    int sum = 0;
    for (int c = 1; c < 4; ++c)
        sum += grid.colWidth(c);
    // Columns 1 to 3 fill the viewport; column 0 is left out of the sum.
    EXPECT_EQ(sum, grid.viewport()->width());
    EXPECT_TRUE(saveColumnWidths(grid, folder.path(), "userGrid"));
    // The file holds 0, 114, 143, 313, even though the columns on screen were stretched to fill
    // the viewport.
    EXPECT_EQ(readFile(folder.path() + "/conf/userGrid.ini"), columnWidthsText(designed).toLatin1())
        << "the proportions, not the widths of this screen";
}

// Mounts a small file system on root()/conf, and skips the test with the given reason when that
// fails. TearDown unmounts it before the base class runs its own TearDown.
class GridFilesOnAFullDisk : public daylo::test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        // An empty answer means the mount succeeded.
        const QString why = disk.mount(root() + "/conf");
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
    void TearDown() override
    {
        disk.unmount();
        TempEnvironment::TearDown();
    }
    daylo::test::SmallFileSystem disk;
};

TEST_F(GridFilesOnAFullDisk, AWidthFileThatCannotBeWrittenWholeKeepsTheOldOne)
{
    TextGrid grid;
    grid.setColumnCount(3);
    grid.setColWidth(1, 111);
    grid.setColWidth(2, 222);
    ASSERT_TRUE(saveColumnWidths(grid, root(), "dialygrid"));
    const QByteArray before = readFile(root() + "/conf/dialygrid.ini");
    disk.fill();
    grid.setColWidth(2, 99);
    QString why;
    // The new file cannot be written whole, so the save fails and gives a reason.
    EXPECT_FALSE(saveColumnWidths(grid, root(), "dialygrid", &why));
    EXPECT_FALSE(why.isEmpty());
    // The old file keeps its bytes, and no partial or spare file is left beside it and the filler.
    EXPECT_EQ(readFile(root() + "/conf/dialygrid.ini"), before);
    EXPECT_EQ(QDir(root() + "/conf").entryList(QDir::Files), QStringList({"dialygrid.ini", "filler"}));
}

TEST(GridSorting, AscendingCaseInsensitiveAndStillAscendingWhenRepeated)
{
    TextGrid grid;
    grid.setColumnCount(3);
    // The rows r1 to r4 have the keys b, A, a and C.
    grid.setDataRows({{"r1", "b", "x"}, {"r2", "A", "y"}, {"r3", "a", "z"}, {"r4", "C", "w"}});
    sortGridRows(grid, 1);
    const auto column = [&](int c) {
        QStringList out;
        for (int r = 1; r < grid.rowCount(); ++r)
            out << grid.cell(c, r);
        return out;
    };
    // The comparison ignores case, so A and a tie and take the first two places in either order; b
    // and C follow.
    EXPECT_EQ(column(1).mid(2), QStringList({"b", "C"}));
    const QStringList firstTwo = column(1).mid(0, 2);
    EXPECT_EQ(QSet<QString>(firstTwo.begin(), firstTwo.end()), QSet<QString>({"A", "a"}));
    // The whole row moves with its key.
    EXPECT_EQ(grid.cell(0, 3), "r1");
    EXPECT_EQ(grid.cell(2, 4), "w");
    // Sorting again by the same column keeps ascending order instead of turning it around.
    sortGridRows(grid, 1);
    EXPECT_EQ(column(1).mid(2), QStringList({"b", "C"}));
    sortGridRows(grid, 2);
    EXPECT_EQ(column(2), QStringList({"w", "x", "y", "z"}));
}

// A grid fed by a row source: rows are made when shown or read, and behave as set rows.
class GridRowSourceTest : public ::testing::Test {
protected:
    // Cell 1 holds count - i padded to five digits, so sorting by it reverses the rows. made
    // records each source index the grid asks for.
    void fill(int count)
    {
        grid.setColumnCount(3);
        grid.setRowSource(count, [this, count](int i, QStringList& cells, QStringList& payload) {
            made.append(i);
            // With a count of 5, index 0 gives rec0 and key00005, and index 4 gives rec4 and
            // key00001.
            cells = {QStringLiteral("rec%1").arg(i), QStringLiteral("key%1").arg(count - i, 5, 10, QChar(u'0'))};
            payload = {QStringLiteral("id%1").arg(i)};
        });
    }
    TextGrid grid;
    QList<int> made;
};

TEST_F(GridRowSourceTest, ShowingALongListMakesOnlyTheVisibleRows)
{
    grid.resize(400, 300);
    grid.setDefaultRowHeight(30);
    fill(10000);
    grid.show();
    QApplication::processEvents();
    grid.grab();  // paints the viewport
    // 10000 source rows plus the header row.
    EXPECT_EQ(grid.rowCount(), 10001);
    EXPECT_FALSE(made.isEmpty());
    EXPECT_LT(made.size(), 40);  // a screenful, not ten thousand
    // A row far down is made when it is read, padded to the columns.
    EXPECT_EQ(grid.cell(0, 9000), "rec8999");
    // The source gives only two cells, so the third column reads as empty.
    EXPECT_EQ(grid.cell(2, 9000), "");
    EXPECT_EQ(grid.rowPayload(9000), QStringList({"id8999"}));
    // The model leaves out the header, so model row 9999 is source index 9999, whose key is 10000
    // - 9999 = 1, written key00001.
    EXPECT_EQ(grid.model()->data(grid.model()->index(9999, 1)).toString(), "key00001");
    const int before = int(made.size());
    grid.cell(1, 9000);
    EXPECT_EQ(made.size(), before);  // made once
}

TEST_F(GridRowSourceTest, EditsSortingAndReplacingKeepEveryRow)
{
    fill(5);
    grid.setCell(2, 3, "edited");
    // Editing row 3 also makes the rest of that row from the source.
    EXPECT_EQ(grid.cell(0, 3), "rec2");  // the rest of the row is still made
    EXPECT_EQ(grid.cell(2, 3), "edited");
    // Sorting reads every row; payload travels with its row.
    sortGridRows(grid, 1);
    // Ascending keys put key00001 from index 4 in row 1, so row r holds key r and id 5 - r.
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(grid.cell(1, r), QStringLiteral("key%1").arg(r, 5, 10, QChar(u'0'))) << r;
        EXPECT_EQ(grid.rowPayload(r), QStringList({QStringLiteral("id%1").arg(5 - r)})) << r;
    }
    // The edited row, index 2 with key00003, sorts back into row 3 and keeps its edit.
    EXPECT_EQ(grid.cell(2, 3), "edited");
    // Changing the shape keeps the made rows.
    fill(4);
    // A row count of 3 leaves two data rows after the header; row 2 is index 1 of the new source.
    grid.setRowCount(3);
    EXPECT_EQ(grid.cell(0, 2), "rec1");
    grid.setColumnCount(2);
    // Column 1 of index 0 is key of 4 - 0, written key00004.
    EXPECT_EQ(grid.cell(1, 1), "key00004");
    // Emptying and new rows leave nothing of the source behind.
    grid.clearDataRows();
    EXPECT_EQ(grid.cell(0, 1), "");
    EXPECT_TRUE(grid.rowPayload(1).isEmpty());
    grid.setDataRows({{"a", "b"}});
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(1, 1), "b");
    made.clear();
    grid.setRowSource(0, [this](int i, QStringList&, QStringList&) { made.append(i); });
    // A source with no rows still leaves one empty data row, and the source is never called.
    EXPECT_EQ(grid.rowCount(), 2);  // one empty data row, as for an empty list
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_TRUE(made.isEmpty());
}

TEST(GridDrawing, EvenRowsTintedSelectionDarkHeaderWhite)
{
    TextGrid grid;
    grid.setColumnCount(2);
    grid.setDataRows({{"", "one"}, {"", "two"}});
    QImage image(120, 40, QImage::Format_RGB32);
    const QRect cell(10, 0, 100, 40);
    // The cell is 100 pixels wide from x=10, drawn for column 1 of the given row on a white image.
    const auto draw = [&](int row, GridDrawState state) {
        image.fill(Qt::white);
        QPainter p(&image);
        drawGridCell(p, grid, 1, row, cell, "header", "DT_LEFT", state);
    };
    draw(1, {});
    EXPECT_EQ(pixelAt(image, 50, 20), rgbColor(255, 255, 255));
    // Row 2 is an even row, so it gets the tint.
    draw(2, {});
    EXPECT_EQ(pixelAt(image, 105, 5), rgbColor(240, 241, 244));
    EXPECT_EQ(pixelAt(image, 6, 5), rgbColor(240, 241, 244));  // the tint reaches 4 pixels to the left
    // {false, true} draws the row as selected, as the dark fill shows.
    draw(1, {false, true});
    EXPECT_EQ(pixelAt(image, 105, 5), rgbColor(83, 85, 108));
    // The selected text is white on the dark fill.
    bool white = false;
    // Searches the text area for any white pixel; on the dark fill only text can be white.
    for (int x = 12; x < 60 && !white; ++x) {
        for (int y = 5; y < 35; ++y)
            white = white || pixelAt(image, x, y) == rgbColor(255, 255, 255);
    }
    EXPECT_TRUE(white);
    // On black, the hidden column 0 must leave every pixel untouched.
    image.fill(Qt::black);
    {
        QPainter p(&image);
        drawGridCell(p, grid, 0, 1, cell, "", "DT_LEFT", {});  // the hidden column
    }
    EXPECT_EQ(pixelAt(image, 50, 20), rgbColor(0, 0, 0));
}

// A column title wider than its column ends in an ellipsis, whole letters clear of both
// edges, instead of being cut at both ends ("ob numbe").
TEST(GridDrawing, AHeaderTitleWiderThanItsColumnIsShortenedNotCut)
{
    TextGrid grid;
    grid.setColumnCount(2);
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    // A 60-pixel cell with black on both sides, so any ink outside it can be seen.
    const QRect cell(100, 0, 60, 40);
    {
        QPainter p(&image);
        GridDrawState fixed;
        fixed.fixed = true;
        // Twenty-four M's in a fixed header cell are far wider than 60 pixels.
        drawGridCell(p, grid, 1, 0, cell, QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMM"), "DT_LEFT", fixed);
    }
    const auto inkInColumn = [&](int x) {
        for (int y = 0; y < image.height(); ++y) {
            if (pixelAt(image, x, y) != rgbColor(0, 0, 0))
                return true;
        }
        return false;
    };
    int ink = 0;
    for (int x = cell.left(); x <= cell.right(); ++x)
        ink += inkInColumn(x) ? 1 : 0;
    EXPECT_GT(ink, 0) << "the title shows, shortened";
    // No ink in the two outermost pixel columns on each side means no letter runs into an edge.
    for (int x : {cell.left(), cell.left() + 1, cell.right() - 1, cell.right()})
        EXPECT_FALSE(inkInColumn(x)) << "a letter cut at x=" << x;
    EXPECT_FALSE(inkInColumn(cell.left() - 1) || inkInColumn(cell.right() + 1));
}

TEST(GridShape, CellsRowCountAndSelection)
{
    TextGrid grid;
    grid.setColumnCount(4);
    grid.setRowCount(12);
    // The model leaves out the header row, so 12 grid rows are 11 model rows, and model index (2,
    // 2) is grid cell (2, 3).
    EXPECT_EQ(grid.model()->rowCount(), 11);
    grid.setCell(2, 3, "x");
    EXPECT_EQ(grid.cell(2, 3), "x");
    EXPECT_EQ(grid.model()->index(2, 2).data().toString(), "x");
    grid.clearDataRows();
    // Clearing empties the cells but keeps the row count.
    EXPECT_EQ(grid.rowCount(), 12);
    EXPECT_TRUE(grid.cell(2, 3).isEmpty());
    // A cell outside the grid reads as empty.
    EXPECT_TRUE(grid.cell(9, 99).isEmpty());
    grid.setCurrentRow(5);
    EXPECT_EQ(grid.currentRow(), 5);
}

}  // namespace

namespace {

// The rightmost column that holds ink of `colour` in a row band of the image.
int RightmostInk(const QImage& image, const QColor& background)
{
    // Returns -1 when every pixel is the background colour; otherwise it returns the largest x of
    // any other colour, over all rows.
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background)
                right = std::max(right, x);
        }
    }
    return right;
}

TEST(GridDrawing, ATextWiderThanItsCellEndsInAnEllipsisAndReadsWholeElsewhere)
{
    TextGrid grid;
    grid.setColumnCount(2);
    grid.setColWidth(1, 120);
    const QString longText = QStringLiteral("株式会社テスト建設　本社ビル改修工事　第二期");
    grid.setDataRows({{"", "短い"}, {"", longText}});
    // Row 1's short text fits in 120 pixels; row 2's long text does not.
    EXPECT_FALSE(grid.isCellElided(1, 1));
    EXPECT_TRUE(grid.isCellElided(1, 2));
    // Model row 1 is grid row 2, the long text.
    const QModelIndex cut = grid.model()->index(1, 1);
    // The tooltip reads the whole text as typed (a tooltip that looks like markup is rich text).
    const QString tip = cut.data(Qt::ToolTipRole).toString();
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    EXPECT_EQ(shown.toPlainText(), longText);
    EXPECT_EQ(cut.data(Qt::AccessibleTextRole).toString(), longText);
    // The short text has no tooltip at all.
    EXPECT_FALSE(grid.model()->index(0, 1).data(Qt::ToolTipRole).isValid());  // it fits: no tooltip

    // Drawn, the text stops inside its cell (the next cell stays clean) and ends in "…".
    {
        QImage whole(300, 40, QImage::Format_RGB32);
        whole.fill(Qt::white);
        QPainter p(&whole);
        drawGridCell(p, grid, 1, 2, QRect(10, 0, 120, 40), QString(), "DT_LEFT", {false, true});
        // The selected fill is dark; the white text must end before the cell's right edge.
        int rightText = -1;
        for (int y = 5; y < 35; ++y) {
            for (int x = 10; x < 300; ++x) {
                // Only x from 11 to 128 counts, inside the cell, which runs from x=10 to x=129.
                if (whole.pixelColor(x, y) == QColor(255, 255, 255) && x > 10 && x < 129)
                    rightText = std::max(rightText, x);
            }
        }
        EXPECT_GT(rightText, 0);
        // The copy starts at x=131, past the cell's right edge at 129, and must stay all white.
        EXPECT_EQ(RightmostInk(whole.copy(131, 0, 169, 40), Qt::white), -1);  // nothing past the cell
    }
    // The metrics use the grid's font at its text point size, the same as the drawing.
    const QFontMetrics fm([&] {
        QFont f = grid.font();
        f.setPointSize(grid.textPointSize());
        return f;
    }());
    // Elided into 115 pixels, the cell's 120 less 5, the text ends in U+2026.
    EXPECT_TRUE(fm.elidedText(longText, Qt::ElideRight, 120 - 5).endsWith(QChar(0x2026)));
}

TEST(GridShape, WithoutAWidthFileTheColumnsShareTheGridsWidthAroundTheDraggedOnes)
{
    QTemporaryDir folder;
    TextGrid grid;
    grid.setColumnCount(5);
    const int designed[] = {0, 100, 100, 200, 300};
    for (int c = 0; c < 5; ++c)
        grid.setColWidth(c, designed[c]);
    grid.resize(1000 + 2 * grid.frameWidth(), 300);
    grid.show();
    QApplication::processEvents();
    // The name was never saved in an empty folder, so no file exists and the designed widths are
    // fitted.
    loadColumnWidths(grid, folder.path(), "neverSaved");
    ASSERT_TRUE(grid.fitsColumnsToWidth());
    const int room = grid.viewport()->width();
    EXPECT_EQ(grid.colWidth(0), 0);  // the hidden record column stays hidden
    int sum = 0;
    for (int c = 1; c < 5; ++c)
        sum += grid.colWidth(c);
    EXPECT_EQ(sum, room);
    // Column 3 was designed at 200 against column 1's 100, so it gets about twice as much, within
    // 2 pixels.
    EXPECT_NEAR(grid.colWidth(3), 2 * grid.colWidth(1), 2);  // the designed proportions
    // A wider grid: the columns follow.
    grid.resize(1400, 300);
    QApplication::processEvents();
    sum = 0;
    for (int c = 1; c < 5; ++c)
        sum += grid.colWidth(c);
    EXPECT_EQ(sum, grid.viewport()->width());
    // A dragged column is the worker's: it keeps its width, the others share the rest.
    const int dragged = grid.colWidth(2) - 60;
    // Moves column 2's edge 60 pixels to the left, which marks it as dragged.
    daylo::test::dragColumnEdge(&grid, 2, -60);
    EXPECT_EQ(grid.colWidth(2), dragged);
    EXPECT_TRUE(grid.fitsColumnsToWidth());
    grid.resize(1000, 300);
    QApplication::processEvents();
    EXPECT_EQ(grid.colWidth(2), dragged);
    // The three columns that were not dragged share the viewport less the dragged width.
    EXPECT_EQ(grid.colWidth(1) + grid.colWidth(3) + grid.colWidth(4), grid.viewport()->width() - dragged);
    // Column 4 was designed at 300 against 100, so about three times, within 3 pixels.
    EXPECT_NEAR(grid.colWidth(4), 3 * grid.colWidth(1), 3);
}

// A column that must be read whole keeps its minimum however narrow the grid: the others
// give up the room in their proportions, and the columns still fill the grid.
TEST(GridShape, AFittedColumnNeverFallsBelowItsMinimum)
{
    QTemporaryDir folder;
    TextGrid grid;
    grid.setColumnCount(4);
    // Column 1's designed share is 100 of 600, a sixth.
    const int designed[] = {0, 100, 200, 300};
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, designed[c]);
    grid.resize(600 + 2 * grid.frameWidth(), 300);
    grid.show();
    QApplication::processEvents();
    loadColumnWidths(grid, folder.path(), "neverSaved");
    grid.setMinimumColumnWidth(1, 180);
    struct Case {
        int room;
        bool held;  // the first column's share (a sixth) is below its minimum
    };
    // At 1800 a sixth is 300, above 180, so the share holds. At 600 a sixth is 100 and at 400
    // about 66, both below the minimum, so 180 is held.
    for (const Case c : {Case{1800, false}, Case{600, true}, Case{400, true}}) {
        grid.resize(c.room + 2 * grid.frameWidth(), 300);
        QApplication::processEvents();
        const int room = grid.viewport()->width();
        SCOPED_TRACE(room);
        EXPECT_EQ(grid.colWidth(1), c.held ? 180 : room / 6);
        EXPECT_EQ(grid.colWidth(0) + grid.colWidth(1) + grid.colWidth(2) + grid.colWidth(3), room);
        // Columns 2 and 3 keep their 200 to 300 ratio, so twice the third equals three times the
        // second, within 3 pixels.
        EXPECT_NEAR(grid.colWidth(3) * 2, grid.colWidth(2) * 3, 3) << "the others keep their proportions";
    }
    // No minimum: the designed share again.
    grid.setMinimumColumnWidth(1, 0);
    // Clearing the minimum refits at once, without a resize.
    EXPECT_EQ(grid.colWidth(1), grid.viewport()->width() / 6);
}

// The cases of a width file's dragged lines: what is read and what is left out.
TEST(ColumnWidthFiles, DraggedLinesPerScreenSize)
{
    // Each key carries the screen size as width x height before the usual key, one line per
    // dragged column, in the order given.
    EXPECT_EQ(draggedWidthsText({{"1280x800", {{2, 180}, {3, 90}}}, {"800x1280", {{1, 60}}}}),
              "[1280x800:StringGrid_Colwidths[2]]=180\r\n[1280x800:StringGrid_Colwidths[3]]=90\r\n"
              "[800x1280:StringGrid_Colwidths[1]]=60\r\n");
    struct Case {
        const char* name;
        const char* text;
        DraggedWidths read;
    } cases[] = {
        {"two screens", "[1280x800:StringGrid_Colwidths[2]]=180\r\n[800x1280:StringGrid_Colwidths[1]]=60\r\n",
         {{"1280x800", {{2, 180}}}, {"800x1280", {{1, 60}}}}},
        {"the plain lines are proportions, not dragged", "[StringGrid_Colwidths[2]]=180\r\n", {}},
        {"the hidden column is never dragged", "[1280x800:StringGrid_Colwidths[0]]=80\r\n", {}},
        {"beyond the columns", "[1280x800:StringGrid_Colwidths[4]]=80\r\n", {}},
        {"too narrow to show anything", "[1280x800:StringGrid_Colwidths[1]]=23\r\n", {}},
        {"not a number", "[1280x800:StringGrid_Colwidths[1]]=wide\r\n", {}},
        {"no screen size", "[x800:StringGrid_Colwidths[1]]=80\r\n[0x800:StringGrid_Colwidths[1]]=80\r\n", {}},
        {"the later line wins", "[1280x800:StringGrid_Colwidths[1]]=80\n[1280x800:StringGrid_Colwidths[1]]=90\n",
         {{"1280x800", {{1, 90}}}}},
    };
    // With four columns, only columns 1 to 3 can be dragged. A width of 23, a value that is not a
    // number, and a screen size with a missing or zero part are all dropped.
    for (const Case& c : cases)
        EXPECT_EQ(applyDraggedWidths(QString::fromLatin1(c.text), 4), c.read) << c.name;
}

class ScreenSizes : public daylo::test::TempEnvironment {
protected:
    void TearDown() override
    {
        // The override is set on TextGrid as a whole, so it is cleared before the next test runs.
        TextGrid::setScreenSizeOverride({});
        TempEnvironment::TearDown();
    }
    // The grid as the only thing on a screen of that size.
    static void onScreen(TextGrid& grid, QSize screen)
    {
        TextGrid::setScreenSizeOverride(screen);
        // The grid takes half the screen's width plus its frame.
        grid.resize(screen.width() / 2 + 2 * grid.frameWidth(), 300);
        QApplication::processEvents();
    }
    // Column 0 is hidden, so it is left out of the sum.
    static int visibleSum(const TextGrid& grid)
    {
        int sum = 0;
        for (int c = 1; c < grid.columnCount(); ++c)
            sum += grid.colWidth(c);
        return sum;
    }
};

TEST_F(ScreenSizes, ADraggedWidthBelongsToItsScreenSizeAndSurvivesTheFile)
{
    QDir().mkpath(root() + "/conf");
    const QList<int> designed = {0, 100, 100, 200};
    // Widths are loaded before the grid is shown, as at a real start.
    const auto make = [&](TextGrid& grid) {
        grid.setColumnCount(4);
        for (int c = 0; c < 4; ++c)
            grid.setColWidth(c, designed[c]);
        loadColumnWidths(grid, root(), "userGrid");
        grid.show();
    };
    const QSize landscape(1280, 800), portrait(800, 1280);
    int dragged = 0;
    {
        TextGrid grid;
        make(grid);
        onScreen(grid, landscape);
        dragged = grid.colWidth(2) + 90;
        // Moves column 2's edge 90 pixels to the right on the landscape size.
        daylo::test::dragColumnEdge(&grid, 2, 90);
        ASSERT_EQ(grid.colWidth(2), dragged);
        // Turned: the other screen size never saw a drag, so the designed proportions fill it.
        onScreen(grid, portrait);
        EXPECT_EQ(visibleSum(grid), grid.viewport()->width());
        // Columns 1 and 2 were both designed at 100, so with no drag they come out equal.
        EXPECT_EQ(grid.colWidth(2), grid.colWidth(1));
        onScreen(grid, landscape);
        EXPECT_EQ(grid.colWidth(2), dragged);
        ASSERT_TRUE(saveColumnWidths(grid, root(), "userGrid"));
    }
    // The file holds the designed widths as plain lines and one dragged line for the landscape
    // size only; portrait saw no drag, so it has none.
    EXPECT_EQ(readFile(root() + "/conf/userGrid.ini"),
              (columnWidthsText(designed) + QStringLiteral("[1280x800:StringGrid_Colwidths[2]]=%1\r\n").arg(dragged))
                  .toLatin1());
    // The next start, on each screen size.
    for (const QSize screen : {portrait, landscape}) {
        SCOPED_TRACE(screen.width());
        TextGrid grid;
        make(grid);
        onScreen(grid, screen);
        if (screen == landscape) {
            EXPECT_EQ(grid.colWidth(2), dragged);
        } else {
            EXPECT_EQ(grid.colWidth(2), grid.colWidth(1));
            EXPECT_EQ(visibleSum(grid), grid.viewport()->width());
        }
        // On both sizes the visible columns cover at least the viewport.
        EXPECT_GE(visibleSum(grid), grid.viewport()->width());
    }
}

}  // namespace
