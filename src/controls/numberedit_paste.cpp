// How text arrives in the number box besides typing: the clipboard (keys and the context
// menu), the X11 selection, and drag and drop. All of it goes through the box's paste filter
// and the worker's length limit, and none of it changes a read-only box.

#include "controls/numberedit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

namespace daylo {

void NumberEdit::pasteFromClipboard()
{
    const QString clip = QApplication::clipboard()->text();
    if (!clip.isEmpty())
        pasteText(clip);
}

int NumberEdit::countedLength(const QString& t) const
{
    const QChar thousands = syntax().thousands;
    int n = 0;
    for (QChar c : t) {
        if (c != u'+' && c != u'-' && (numberType_ == NumberType::Hex || !groupsThousands_ || c != thousands))
            ++n;
    }
    return n;
}

bool NumberEdit::roomFor(int added) const
{
    if (typedLimit_ <= 0)
        return true;
    QString t = text();
    if (hasSelectedText())
        t.remove(selectionStart(), selectedText().size());
    return countedLength(t) + added <= typedLimit_;
}

void NumberEdit::pasteText(const QString& s)
{
    if (s.isEmpty() || isReadOnly())
        return;
    QString t = text();
    int i = cursorPosition() + 1;  // 1-based insert position
    if (hasSelectedText()) {
        const int start = selectionStart();
        t.remove(start, selectedText().size());
        i = start + 1;
    }
    const qsizetype minus = t.indexOf(u'-');
    const qsizetype plus = t.indexOf(u'+');
    if ((minus >= 0 && minus + 1 >= i) || (plus >= 0 && plus + 1 >= i))
        return;  // nothing goes in front of a sign
    const QChar sep = syntax().decimal;
    for (qsizetype k = 0; k < s.size(); ++k) {
        const QChar c = s[k];
        bool insert = false;
        if (numberType_ == NumberType::Hex) {
            insert = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        } else if (c >= u'0' && c <= u'9') {
            insert = true;
        } else if (c == sep) {
            insert = !t.contains(sep);
        } else if (c == u'+' || c == u'-') {
            insert = k == 0 && i == 1 && !t.contains(u'+') && !t.contains(u'-');
        }
        if (insert && typedLimit_ > 0 && c != u'+' && c != u'-' && countedLength(t) >= typedLimit_)
            break;  // the worker's limit is reached
        if (insert) {
            t.insert(i - 1, c);
            ++i;
        }
    }
    setText(t);
}

namespace {
bool isPasteAction(const QAction* action)
{
    // Qt 6.4 leaves the menu's object names empty: the caption is what names the action.
    if (action->objectName() == QLatin1String("edit-paste"))
        return true;
    const QString caption = QLineEdit::tr("&Paste");
    return !caption.isEmpty() && action->text().startsWith(caption);
}
}  // namespace

void NumberEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (isPasteAction(action)) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &NumberEdit::pasteFromClipboard);
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

void NumberEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the X11 selection: through the box's filter, like any paste.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            pasteText(QApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (!isReadOnly() && event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void NumberEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (!isReadOnly() && event->mimeData()->hasText()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void NumberEdit::dropEvent(QDropEvent* event)
{
    // A drop is a paste at the drop point; the dragged text is copied, never moved, so the
    // source keeps what the filter may have refused.
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    pasteText(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

}  // namespace daylo
