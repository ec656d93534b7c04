#pragma once
// A finger dragging the right edge of a list's column on its header.

#include "pages/textgrid.h"

#include <QApplication>
#include <QMouseEvent>

namespace daylo::test {

// Drags the edge of column `col` by `dx` pixels: a press on the edge, a move, a release.
inline void dragColumnEdge(TextGrid* grid, int col, int dx)
{
    QHeaderView* header = grid->horizontalHeader();
    QWidget* target = header->viewport();
    const QPoint from(header->sectionViewportPosition(col) + header->sectionSize(col) - 1, header->height() / 2);
    const QPoint to = from + QPoint(dx, 0);
    const auto send = [target](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, {});
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(dx / 2, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

}  // namespace daylo::test
