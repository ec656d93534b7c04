/*
 * Draws a list as a QTableView over its own table of strings, in which grid row 0 belongs to the
 * header and GridModel shows grid row r+1 as model row r. Rows are either given whole or made on
 * first read by a row source; every change of shape first makes all of them, so none is lost.
 * GridHeader and GridDelegate paint each cell through drawGridCell, and column 0 can be shown as a
 * shaded fixed column or kept closed at width 0. A column's width is either its designed width or,
 * after a finger drag, a width kept for the current screen, and fitColumns is run after every
 * change.
 */
#include "pages/textgrid.h"

#include "pages/look.h"
#include "controls/touchscrollbar.h"
#include "core/textfields.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScroller>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace daylo {
namespace {


// A vertical gradient running from `start` at the top to its lighter end at the bottom.
void paintFixedBackground(QPainter& p, const QRect& rect, BgrColor start)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, toQColor(start));
    g.setColorAt(1, fixedCellGradientEnd(start));
    p.fillRect(rect, g);
}

// Paints each section with the fixed-cell background and the grid's header text, and tells
// columnResized whether a finger is down on it.
class GridHeader final : public QHeaderView {
public:
    explicit GridHeader(TextGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }
    // A finger is on the header: a section resized now is the worker's doing.
    bool held() const { return held_; }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Set before the base class handles the press, so a resize that follows it counts as a
        // drag.
        held_ = true;
        QHeaderView::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        held_ = true;
        QHeaderView::mouseDoubleClickEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QHeaderView::mouseReleaseEvent(e);
        // Cleared only after the base class is done, so a resize the release itself causes still
        // counts as the worker's.
        held_ = false;
    }
    void paintSection(QPainter* p, const QRect& rect, int col) const override
    {
        p->save();
        paintFixedBackground(*p, rect, grid_->gradientStartColor());
        drawGridCell(*p, *grid_, col, 0, rect, grid_->headerTexts().value(col),
                     grid_->alignmentKeyword(), {true, false});
        p->restore();
    }

private:
    TextGrid* grid_;
    bool held_ = false;
};

class GridDelegate final : public QStyledItemDelegate {
public:
    explicit GridDelegate(TextGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The grid's rows start at 1 because row 0 is the header.
        const int col = index.column(), row = index.row() + 1;
        p->save();
        // Only while the fixed column shows is column 0 painted as a fixed cell with its text;
        // every other cell gets white and the view's selection state.
        if (col == 0 && grid_->isFixedColumnVisible()) {
            paintFixedBackground(*p, option.rect, grid_->gradientStartColor());
            drawGridCell(*p, *grid_, col, row, option.rect, grid_->cell(col, row),
                         grid_->alignmentKeyword(), {true, false});
        } else {
            p->fillRect(option.rect, Qt::white);
            drawGridCell(*p, *grid_, col, row, option.rect, QString(), grid_->alignmentKeyword(),
                         {false, bool(option.state & QStyle::State_Selected)});
        }
        p->restore();
    }

private:
    TextGrid* grid_;
};

}  // namespace

QColor fixedCellGradientEnd(BgrColor start)
{
    // lighter(120) gives a colour 20% lighter than the start.
    return toQColor(start).lighter(120);  // white text still reads 5.7:1 at the light end
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // The header row is no model row, so a grid of 1 row has 0 model rows. The model is flat: no
    // index has children.
    return parent.isValid() ? 0 : qMax(0, grid_->rowCount() - 1);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->columnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // The hidden record column holds the raw row (a password, the rates): no role shows it,
    // a screen reader's included.
    if (grid_->isHiddenColumn(index.column()))
        return {};
    // The display and the screen reader are given the same text.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return grid_->cell(index.column(), index.row() + 1);
    // A cut text is read whole in its tooltip.
    if (role == Qt::ToolTipRole && grid_->isCellElided(index.column(), index.row() + 1))
        return plainToolTip(grid_->cell(index.column(), index.row() + 1));
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const
{
    // The vertical header gets no text, and neither does the hidden column.
    if (o == Qt::Horizontal && !grid_->isHiddenColumn(section) && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return grid_->headerTexts().value(section);
    return {};
}

TextGrid::TextGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this))
{
    setModel(model_);
    setHorizontalHeader(new GridHeader(this));
    verticalHeader()->hide();
    // A minimum section size of 0 lets the hidden record column close completely.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int width) { columnResized(col, width); });
    // A model reset gives every section the header's own resize mode again.
    connect(model_, &QAbstractItemModel::modelReset, this, &TextGrid::keepHiddenColumnClosed);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setCursor(Qt::PointingHandCursor);
    setVerticalScrollBar(new TouchScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new TouchScrollBar(Qt::Horizontal, this));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Finger drags scroll the list with momentum; taps still select.
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    // The grid starts with the header row and one empty data row.
    setRowCount(2);
    keepHiddenColumnClosed();
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        emit cellClicked(i.column(), i.row() + 1);
        // With choosesOnTap_ set, a single tap chooses the row as well as reporting the cell.
        if (choosesOnTap_)
            emit rowChosen();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { emit headerClicked(col); });
}

void TextGrid::mousePressEvent(QMouseEvent* event)
{
    // Lets a double click tell whether its first press began on this grid; hideEvent clears the
    // flag.
    pressedHere_ = true;
    swallowRelease_ = false;
    QTableView::mousePressEvent(event);
}

void TextGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first tap chose already; a second tap begun elsewhere is no tap of this grid.
    if (choosesOnTap_ || !pressedHere_) {
        // The release that goes with the swallowed double click is swallowed too, so it cannot
        // select or click.
        swallowRelease_ = true;
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TextGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (swallowRelease_) {
        swallowRelease_ = false;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void TextGrid::hideEvent(QHideEvent* event)
{
    pressedHere_ = false;
    QTableView::hideEvent(event);
}

void TextGrid::ensureShape()
{
    // Pads or trims each row to colCount_. Rows of a source that are not yet made are skipped,
    // since make shapes them.
    for (qsizetype r = 0; r < cells_.size(); ++r) {
        if (source_ && r > 0 && !made_[r])
            continue;  // shaped when made
        QStringList& row = cells_[r];
        while (row.size() < colCount_)
            row.append(QString());
        while (row.size() > colCount_)
            row.removeLast();
    }
}

void TextGrid::make(int row) const
{
    // make is const because cell() calls it, and it fills the cache on first read. Row 0 is never
    // made. Grid row 3, for example, asks the source for its row 2 and fills payload_[3].
    if (!source_ || row < 1 || row >= cells_.size() || made_[row])
        return;
    made_[row] = true;
    QStringList& cells = cells_[row];
    source_(row - 1, cells, payload_[row]);
    while (cells.size() < colCount_)
        cells.append(QString());
    while (cells.size() > colCount_)
        cells.removeLast();
}

void TextGrid::dropSource()
{
    if (!source_)
        return;
    // Every row is made before the source is forgotten, so the data outlives the change of shape
    // that follows.
    for (int r = 1; r < cells_.size(); ++r)
        make(r);
    source_ = nullptr;
    made_.clear();
}

void TextGrid::setRowCount(int rows)
{
    // There is always at least the header row. An unchanged count leaves the model and the view
    // untouched.
    rows = qMax(1, rows);
    if (rows == rowCount())
        return;
    dropSource();
    while (cells_.size() < rows)
        cells_.append(QStringList());
    while (cells_.size() > rows)
        cells_.removeLast();
    ensureShape();
    model_->reset();
}

void TextGrid::setColumnCount(int cols)
{
    // The widths are kept across the model reset and set again only for the columns that still
    // exist.
    QList<int> widths;
    for (int c = 0; c < colCount_; ++c)
        widths << columnWidth(c);
    dropSource();
    colCount_ = qMax(1, cols);
    ensureShape();
    model_->reset();
    for (int c = 0; c < qMin(colCount_, int(widths.size())); ++c)
        setColumnWidth(c, widths[c]);
}

QString TextGrid::cell(int col, int row) const
{
    // Out of range gives an empty text; a row that is not yet made is made first.
    if (row < 0 || row >= cells_.size() || col < 0 || col >= colCount_)
        return {};
    make(row);
    return cells_[row][col];
}

QStringList TextGrid::rowPayload(int row) const
{
    make(row);
    return payload_.value(row);
}

void TextGrid::setCell(int col, int row, const QString& text)
{
    if (row < 0 || row >= cells_.size() || col < 0 || col >= colCount_)
        return;
    make(row);
    cells_[row][col] = text;
    // Only data rows exist in the model; a change to header row 0 sends no signal.
    if (row > 0)
        model_->cellChanged(col, row - 1);
}

// Keeps the row count and empties every data row and its payload. Sending dataChanged instead of a
// reset keeps the selection and the scroll.
void TextGrid::clearDataRows()
{
    source_ = nullptr;
    made_.clear();
    for (int r = 1; r < cells_.size(); ++r)
        cells_[r] = QStringList();
    ensureShape();
    payload_.clear();
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0),
                                 model_->index(model_->rowCount() - 1, colCount_ - 1));
}

void TextGrid::resetView(qsizetype rowsBefore)
{
    // Same shape: keep the view's state (selection, scroll, a press in progress).
    if (cells_.size() == rowsBefore && model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0),
                                 model_->index(model_->rowCount() - 1, colCount_ - 1));
    else
        model_->reset();
}

// Row 0 stays and the given rows follow it; an empty `rows` still leaves one empty data row. The
// payload gets an empty entry in front so that payload_[r] belongs to grid row r. For 3 rows,
// cells_ ends with size 4.
void TextGrid::setDataRows(const QList<QStringList>& rows, const QList<QStringList>& payload)
{
    const qsizetype before = cells_.size();
    source_ = nullptr;
    made_.clear();
    cells_.resize(1);
    for (const QStringList& r : rows)
        cells_.append(r);
    if (cells_.size() < 2)
        cells_.append(QStringList());
    ensureShape();
    payload_ = QList<QStringList>{QStringList()} + payload;
    resetView(before);
}

void TextGrid::setRowSource(int count, RowMaker make)
{
    // No rows or no maker is the same as an empty setDataRows.
    if (count <= 0 || !make) {
        setDataRows({});
        return;
    }
    const qsizetype before = cells_.size();
    // Resizing to 1 first empties the old data rows, so every row after the header starts empty
    // and unmade.
    cells_.resize(1);
    cells_.resize(qsizetype(count) + 1);
    payload_.clear();
    payload_.resize(qsizetype(count) + 1);
    source_ = std::move(make);
    // Slot 0 of made_ is never used, because make refuses row 0.
    made_.assign(size_t(count) + 1, false);
    resetView(before);
}

int TextGrid::colWidth(int col) const
{
    return columnWidth(col);
}

namespace {
constexpr int kTextInset = 5;  // the text area starts 3 pixels in and keeps 2 free at the end

QFont cellFont(const TextGrid& grid)
{
    return grid.textFont();
}
}  // namespace

QFont TextGrid::textFont() const
{
    // Points as the designed screen drew them (96 dots per inch), at this screen's density.
    QFont f = font();
    // Points become pixels at 96 dpi before touch::textPixels is applied: 12 points gives 16, for
    // example.
    f.setPixelSize(touch::textPixels(int(std::lround(textPoints_ * 96.0 / 72.0))));
    return f;
}

bool TextGrid::isCellElided(int col, int row) const
{
    // Neither the header row nor column 0 is ever elided.
    if (row < 1 || col < 1 || col >= colCount_)
        return false;
    const int room = columnWidth(col) - kTextInset;
    // A column 100 pixels wide leaves 95 pixels of room, so a text 97 pixels wide is elided.
    return QFontMetrics(cellFont(*this)).horizontalAdvance(cell(col, row)) > room;
}

void TextGrid::columnResized(int col, int width)
{
    if (isHiddenColumn(col) && width > 0) {
        // This setColumnWidth calls back here with width 0, which goes on to the checks below.
        setColumnWidth(col, 0);  // however it was opened
        return;
    }
    // fitting_ is checked so that the widths fitColumns sets itself are not read as new widths.
    if (fitting_ || !fitColumns_ || col < 0 || col >= designedWidths_.size())
        return;
    if (static_cast<const GridHeader*>(horizontalHeader())->held()) {
        // Dragged: this width on this screen size only; another screen has other room.
        if (designedWidths_[col] > 0)
            dragged_[screenKey()][col] = width;
    } else {
        // A width the program sets becomes that column's designed width.
        designedWidths_[col] = width;
    }
    fitColumns();
}

void TextGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void TextGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    fitColumns();
}

void TextGrid::setMinimumColumnWidth(int col, int width)
{
    // A width of 0 or less removes the column's minimum.
    if (width > 0)
        minimumWidths_.insert(col, width);
    else
        minimumWidths_.remove(col);
    fitColumns();
}

void TextGrid::setColWidth(int col, int width)
{
    // Columns out of range are ignored, negative widths become 0, and the hidden column is always
    // 0.
    if (col >= 0 && col < colCount_)
        setColumnWidth(col, isHiddenColumn(col) ? 0 : qMax(0, width));
}

void TextGrid::setFixedColumnVisible(bool visible)
{
    fixedColumn_ = visible;
    keepHiddenColumnClosed();
    viewport()->update();
}

void TextGrid::keepHiddenColumnClosed()
{
    // Does nothing until the header has a section. Column 0's edge goes back to Interactive once
    // it is no longer hidden.
    if (colCount_ < 1 || horizontalHeader()->count() < 1)
        return;
    // No finger drags the record column open: its edge is no handle.
    horizontalHeader()->setSectionResizeMode(0, isHiddenColumn(0) ? QHeaderView::Fixed : QHeaderView::Interactive);
    if (isHiddenColumn(0))
        setColumnWidth(0, 0);
}

void TextGrid::setDefaultRowHeight(int height)
{
    // The minimum is 1, or the height itself when that is smaller, so it never exceeds the rows'
    // height. Fixed mode keeps rows from being dragged taller.
    verticalHeader()->setMinimumSectionSize(qMin(height, 1));
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

int TextGrid::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TextGrid::setHeaderHeight(int height)
{
    horizontalHeader()->setFixedHeight(height);
}

// Uses grid numbering: the selected row comes first, then the current index, and 0 when there is
// neither.
int TextGrid::currentRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (!rows.isEmpty())
        return rows.front().row() + 1;
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

void TextGrid::setCurrentRow(int row)
{
    // Row 0 and rows past the end are ignored.
    if (row >= 1 && row < rowCount())
        selectRow(row - 1);
}

void TextGrid::setHeaderTexts(const QStringList& texts)
{
    headerTexts_ = texts;
    // Only the header is repainted; its sections read headerTexts() when they paint.
    horizontalHeader()->viewport()->update();
}

void TextGrid::setTextPointSize(int points)
{
    textPoints_ = points;
    // The widget's own font follows the same size as the painted text.
    setFont(textFont());
}

void TextGrid::setCellTextColour(int col, int row, const QColor& colour)
{
    // The row goes in the high 32 bits and the column in the low: column 2 of row 3, for example,
    // is key 0x0000000300000002.
    textColours_.insert((quint64(quint32(row)) << 32) | quint32(col), colour);
}

QColor TextGrid::cellTextColour(int col, int row) const
{
    // A cell without a colour of its own gets the palette's text colour.
    return textColours_.value((quint64(quint32(row)) << 32) | quint32(col),
                              palette().color(QPalette::Text));
}

}  // namespace daylo
