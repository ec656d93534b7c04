// The grid utilities: drawing a cell, sorting the rows by a column, and the column-width
// files of the data folder.

#include "pages/textgrid.h"

#include "core/localfile.h"
#include "core/textfields.h"
#include "pages/look.h"

#include <QCollator>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace daylo {

void drawGridCell(QPainter& p, const TextGrid& grid, int col, int row, const QRect& rect,
                  const QString& headerText, const QString& alignment, GridDrawState state)
{
    p.setFont(grid.textFont());
    if (state.fixed) {
        p.setPen(QPen(grid.gradientStartColor() == kWhite ? Qt::black : Qt::white, 1));
        // A title wider than its column ends in an ellipsis instead of running into the next.
        const QString shown = p.fontMetrics().elidedText(headerText, Qt::ElideRight, qMax(0, rect.width() - 4));
        p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
        return;
    }
    if (row == 0) {
        p.setPen(Qt::white);
        p.drawRect(rect.adjusted(1, 1, -2, -2));
        return;
    }
    if (col == 0)
        return;  // the hidden record row
    QColor frame = Qt::white;
    QColor text = grid.cellTextColour(col, row);
    QBrush brush = Qt::white;
    const QRect area(QPoint(rect.left() - 4, rect.top()), rect.bottomRight());
    if (row % 2 == 0) {
        frame = toQColor(kEvenRowTint);
        brush = frame;
        p.fillRect(area, frame);
    }
    if (state.selected) {
        text = Qt::white;
        frame = toQColor(kBarEnd);
        brush = frame;
        p.fillRect(area, frame);
    }
    p.setPen(QPen(frame, 1));
    p.setBrush(brush);
    p.drawRect(QRect(QPoint(rect.left() + 1, rect.top() + 1), rect.bottomRight() - QPoint(1, 1)));
    const QRect textArea = rect.adjusted(3, 2, -2, 0);
    Qt::Alignment a = Qt::AlignLeft;
    if (alignment == u"DT_RIGHT")
        a = Qt::AlignRight;
    else if (alignment == u"DT_CENTER")
        a = Qt::AlignHCenter;
    const QString full = grid.cell(col, row);
    if (full.isEmpty())
        return;  // most cells of a short list: nothing to lay out
    p.setPen(text);
    // A text wider than its cell ends in "…", never cut inside a character.
    const QString shown = p.fontMetrics().elidedText(full, Qt::ElideRight, textArea.width());
    p.drawText(textArea, a | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void sortGridRows(TextGrid& grid, int col)
{
    struct Line {
        QString key;
        QStringList cells;
        QStringList payload;
    };
    QList<Line> lines;
    for (int r = 1; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columnCount(); ++c)
            cells.append(grid.cell(c, r));
        lines.append({cells.value(col), cells, grid.rowPayload(r)});
    }
    QCollator collator;  // the user's locale
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(lines.begin(), lines.end(),
              [&](const Line& a, const Line& b) { return collator.compare(a.key, b.key) < 0; });
    QList<QStringList> rows, payload;
    for (Line& l : lines) {
        rows.append(std::move(l.cells));
        payload.append(std::move(l.payload));
    }
    const int selected = grid.currentRow();
    grid.setDataRows(rows, payload);
    grid.setCurrentRow(selected);
}

QString columnWidthsText(const QList<int>& widths)
{
    QString text;
    for (int i = 0; i < widths.size(); ++i)
        text += QStringLiteral("[StringGrid_Colwidths[%1]]=%2\r\n").arg(i).arg(widths[i]);
    return text;
}

QList<int> applyColumnWidths(const QString& text, QList<int> widths)
{
    for (const QString& line : splitLines(text)) {
        const KeyValue kv = splitKeyValue(line);
        for (int i = 0; i < widths.size(); ++i) {
            if (kv.key == QStringLiteral("[StringGrid_Colwidths[%1]]").arg(i))
                widths[i] = toIntDef(kv.value, 50);
        }
    }
    return widths;
}

QString draggedWidthsText(const DraggedWidths& dragged)
{
    QString text;
    for (auto screen = dragged.cbegin(); screen != dragged.cend(); ++screen) {
        for (auto col = screen->cbegin(); col != screen->cend(); ++col)
            text += QStringLiteral("[%1:StringGrid_Colwidths[%2]]=%3\r\n")
                        .arg(screen.key())
                        .arg(col.key())
                        .arg(col.value());
    }
    return text;
}

DraggedWidths applyDraggedWidths(const QString& text, int columnCount)
{
    static const QRegularExpression key(QStringLiteral(
        "^\\[([1-9][0-9]{0,4}x[1-9][0-9]{0,4}):StringGrid_Colwidths\\[([0-9]{1,3})\\]\\]$"));
    DraggedWidths dragged;
    for (const QString& line : splitLines(text)) {
        const KeyValue kv = splitKeyValue(line);
        const QRegularExpressionMatch m = key.match(kv.key);
        if (!m.hasMatch())
            continue;
        const int col = m.captured(2).toInt();
        const int width = toIntDef(kv.value, -1);
        if (col >= 1 && col < columnCount && width >= kMinimumColumnWidth)
            dragged[m.captured(1)][col] = width;
    }
    return dragged;
}

QString columnWidthsPath(const QString& dataFolder, const QString& name)
{
    return dataFolder + QStringLiteral("/conf/") + name + QStringLiteral(".ini");
}

bool columnWidthsUsable(const QList<int>& widths)
{
    for (int i = 1; i < widths.size(); ++i) {
        if (widths[i] < kMinimumColumnWidth)
            return false;
    }
    return true;
}

bool saveColumnWidths(const TextGrid& grid, const QString& dataFolder, const QString& name,
                      QString* error)
{
    if (!grid.hasWidthsToKeep())
        return true;  // the file, if any, keeps the widths it holds
    // The proportions in the lines every version reads; the dragged widths after them.
    const QString text = columnWidthsText(grid.proportions()) + draggedWidthsText(grid.draggedWidths());
    return writeLocalFile(columnWidthsPath(dataFolder, name), text.toLatin1(), error);
}

void loadColumnWidths(TextGrid& grid, const QString& dataFolder, const QString& name)
{
    // A width file is a few short lines; anything larger, or not a regular file, is not ours.
    const LocalFile file = readLocalFile(columnWidthsPath(dataFolder, name), 64 * 1024);
    QList<int> designed;
    for (int i = 0; i < grid.columnCount(); ++i)
        designed << grid.colWidth(i);
    const QString text = file.state == LocalFileState::Read ? QString::fromLatin1(file.bytes) : QString();
    const QList<int> read = applyColumnWidths(text, designed);
    // Widths that would show nothing in a visible column are not the worker's (a list closed
    // before it was first shown once wrote such): the designed proportions stand instead.
    // Read widths are proportions, never fixed: they were fitted to whatever screen wrote them.
    grid.setUpdatesEnabled(false);
    grid.setFitColumnsToWidth(false);
    if (columnWidthsUsable(read)) {
        for (int i = 0; i < read.size(); ++i)
            grid.setColWidth(i, read[i]);
    }
    grid.setDraggedWidths(applyDraggedWidths(text, grid.columnCount()));
    grid.setFitColumnsToWidth(true);
    grid.setUpdatesEnabled(true);
    grid.viewport()->update();
}

}  // namespace daylo
