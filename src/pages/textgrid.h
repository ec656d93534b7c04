#pragma once
// The text grid of the window's lists and the calendar, and the shared grid routines:
// cell drawing, sorting by a column, and the column-width files.
//
// The grid speaks the vocabulary of its algorithms: row 0 is the header, column 0 holds
// the record row of a line (hidden in the lists) or the week number (the calendar), and
// cell(col, row), rowCount, columnCount and colWidth address it.

#include "pages/look.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMap>
#include <QTableView>

#include <functional>
#include <vector>

namespace daylo {

class TextGrid;

// Widths a worker dragged, per screen size ("1280x800"): column, width.
using DraggedWidths = QMap<QString, QMap<int, int>>;

class GridModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridModel(TextGrid* grid) : grid_(grid) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void reset() { beginResetModel(); endResetModel(); }
    void cellChanged(int col, int dataRow) { emit dataChanged(index(dataRow, col), index(dataRow, col)); }

private:
    TextGrid* grid_;
};

struct GridDrawState {
    bool fixed = false;
    bool selected = false;
};

// Where the header's and the fixed cells' gradient ends, from the colour it starts with.
QColor fixedCellGradientEnd(BgrColor start);

class TextGrid : public QTableView {
    Q_OBJECT

public:
    explicit TextGrid(QWidget* parent = nullptr);

    int rowCount() const { return int(cells_.size()); }  // the header row included
    void setRowCount(int rows);
    int columnCount() const { return colCount_; }
    void setColumnCount(int cols);
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // Empties columns 0 .. columnCount - 1 of every data row.
    void clearDataRows();
    // Replaces every data row at once (one update instead of one per cell). `payload`, when
    // given, is data of each row that the user never sees and that moves with the row when
    // the grid is sorted.
    void setDataRows(const QList<QStringList>& rows, const QList<QStringList>& payload = {});
    // Replaces every data row with `count` rows that `make` fills when a row is first
    // needed (shown, read or sorted): a list of thousands of lines shows twenty of them.
    // `make(index, cells, payload)` fills data row `index` (0 for grid row 1).
    using RowMaker = std::function<void(int index, QStringList& cells, QStringList& payload)>;
    void setRowSource(int count, RowMaker make);
    // The payload of a data row (empty when none was given).
    QStringList rowPayload(int row) const;

    int colWidth(int col) const;
    void setColWidth(int col, int width);
    void setDefaultRowHeight(int height);
    int defaultRowHeight() const;
    void setHeaderHeight(int height);

    // The selected grid row (1 .. rowCount - 1), or 0 when none.
    int currentRow() const;
    void setCurrentRow(int row);

    // The header row's texts, one per column (the header tables of the window).
    void setHeaderTexts(const QStringList& texts);
    QStringList headerTexts() const { return headerTexts_; }
    // A visible fixed column 0 (the calendar's week numbers); the lists hide it.
    void setFixedColumnVisible(bool visible);
    bool isFixedColumnVisible() const { return fixedColumn_; }
    // The lists' record column 0: never shown, dragged open or read by any model role.
    bool isHiddenColumn(int col) const { return col == 0 && !fixedColumn_; }

    // "DT_LEFT", "DT_CENTER" or "DT_RIGHT" for the data cells.
    void setAlignmentKeyword(const QString& keyword) { alignment_ = keyword; }
    QString alignmentKeyword() const { return alignment_; }
    // The text size the draw handler sets before drawing, in points.
    void setTextPointSize(int points);
    int textPointSize() const { return textPoints_; }
    // The font cells are drawn in: the text size at this screen's density.
    QFont textFont() const;
    // The colour the grid's fixed cells start their gradient with.
    BgrColor gradientStartColor() const { return gradientStart_; }
    void setGradientStartColor(BgrColor c) { gradientStart_ = c; }
    // A colour for the text of one data cell (the calendar marks days with it).
    void setCellTextColour(int col, int row, const QColor& colour);
    QColor cellTextColour(int col, int row) const;
    void clearCellTextColours() { textColours_.clear(); }
    // Whether a data cell's text is wider than its column (it is drawn ending in "…").
    bool isCellElided(int col, int row) const;
    // The visible columns share the grid's width in the proportions of their present
    // widths, also after a resize; a column the worker drags keeps its width on this screen
    // size and the others share what is left. A width the program sets becomes that
    // column's proportion.
    void setFitColumnsToWidth(bool fit);
    bool fitsColumnsToWidth() const { return fitColumns_; }
    // A fitted column never narrower than `width` (what must be read whole: a job's number,
    // a title): the other columns give up the room. 0: none.
    void setMinimumColumnWidth(int col, int width);
    // The proportions the fitted columns keep (the present widths when not fitting).
    QList<int> proportions() const;
    // The widths the worker dragged, on every screen size met so far.
    const DraggedWidths& draggedWidths() const { return dragged_; }
    void setDraggedWidths(const DraggedWidths& dragged);
    // The size of the screen the grid is on, as the width file names it ("1280x800").
    QString screenKey() const;
    // Counts every grid as on a screen of that size (tests); an empty size ends it.
    static void setScreenSizeOverride(const QSize& size);
    // Whether the widths are worth a width file: set by someone, read from a file, or
    // fitted to the grid's area on the screen. A grid still waiting to fit a screen it never
    // reached has none.
    bool hasWidthsToKeep() const { return !fitColumns_ || fittedOnScreen_; }

    // A picker's grid: a tap on a row chooses it (rowChosen), and the second tap of a double
    // tap chooses nothing more. Otherwise a tap selects and a double tap on the same grid
    // is rowDoubleClicked.
    void setChoosesOnTap(bool on) { choosesOnTap_ = on; }
    bool choosesOnTap() const { return choosesOnTap_; }

signals:
    void rowChosen();
    void rowDoubleClicked();
    void headerClicked(int col);
    void cellClicked(int col, int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class GridModel;
    void columnResized(int col, int width);
    void keepHiddenColumnClosed();
    void fitColumns();
    void ensureShape();
    // Fills a row from the row source if it has not been made yet.
    void make(int row) const;
    void dropSource();
    void resetView(qsizetype rowsBefore);

    GridModel* model_;
    // Rows from a row source are made on first use, hence mutable.
    mutable QList<QStringList> cells_;    // [row][col], row 0 the header row
    mutable QList<QStringList> payload_;  // [row], row 0 unused
    RowMaker source_;
    mutable std::vector<bool> made_;      // [row], only while a source is set
    int colCount_ = 5;
    QStringList headerTexts_;
    bool fixedColumn_ = false;
    QString alignment_ = QStringLiteral("DT_LEFT");
    int textPoints_ = 14;
    bool choosesOnTap_ = false;
    // The first press of a double click landed here (a double tap begun on the page before
    // must not act on this one), and a release that ends a swallowed double tap.
    bool pressedHere_ = false;
    bool swallowRelease_ = false;
    BgrColor gradientStart_ = kBarEnd;
    QHash<quint64, QColor> textColours_;
    bool fitColumns_ = false;
    bool fitting_ = false;        // the grid itself is resizing its columns
    bool fittedOnScreen_ = false;  // fitted at least once while shown
    QList<int> designedWidths_;   // the proportions the fitted columns keep
    QMap<int, int> minimumWidths_;  // column: the width it is never fitted below
    DraggedWidths dragged_;
};

// Paints one cell: a fixed cell gets its header text in white (black on a white gradient)
// centred over the gradient; a data cell gets the tint of even rows or the dark selection,
// a frame, and its own text on one line.
void drawGridCell(QPainter& p, const TextGrid& grid, int col, int row, const QRect& rect,
                  const QString& headerText, const QString& alignment, GridDrawState state);

// Sorts the data rows by the texts of column `col`, ascending, case-insensitive in the
// user's locale order. The header row stays.
void sortGridRows(TextGrid& grid, int col);

// Column-width files: "[StringGrid_Colwidths[i]]=width" per column, CR LF ended: the
// proportions a list fills its area with.
QString columnWidthsText(const QList<int>& widths);
// The dragged widths' lines of a width file: "[1280x800:StringGrid_Colwidths[i]]=width".
QString draggedWidthsText(const DraggedWidths& dragged);
// The dragged widths a width file holds for columns 1 .. columnCount - 1; a width that would
// show nothing (below kMinimumColumnWidth) or is no integer is left out.
DraggedWidths applyDraggedWidths(const QString& text, int columnCount);
// Applies the lines of a width file to `widths`: exact keys, the later line wins, a value
// that is no integer gives 50, columns beyond the list are ignored.
QList<int> applyColumnWidths(const QString& text, QList<int> widths);
QString columnWidthsPath(const QString& dataFolder, const QString& name);
// Narrower than this, a visible column shows nothing of its text.
inline constexpr int kMinimumColumnWidth = 24;
// Whether widths read from a file can be shown: every column after the record column 0 (which
// the lists hide with a width of 0) at least kMinimumColumnWidth wide.
bool columnWidthsUsable(const QList<int>& widths);
// Writes the grid's widths whole or not at all (see writeLocalFile); false with the reason
// in `error` when the file could not be written. A grid without widths to keep writes
// nothing and leaves the file as it is.
bool saveColumnWidths(const TextGrid& grid, const QString& dataFolder, const QString& name,
                      QString* error = nullptr);
// Applies the grid's width file: the grid fills its area in the file's proportions, the
// dragged columns of this screen size kept. Without one (or when it is not a regular file, is
// too large, or holds widths that are not usable) in its designed proportions.
void loadColumnWidths(TextGrid& grid, const QString& dataFolder, const QString& name);

}  // namespace daylo
