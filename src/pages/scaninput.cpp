#include "pages/scaninput.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace daylo {

ScanInput::ScanInput(QWidget* page) : QObject(page), page_(page)
{
    setObjectName(page->objectName() + QStringLiteral("ScanInput"));
    // The application's filter sees a key before the field that takes it.
    qApp->installEventFilter(this);
}

bool ScanInput::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !page_->isVisible())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // A tap on a button beside the page (ログイン, a step) leaves the focus there: the reader
    // is heard anywhere in the page's window, but never through a dialog over it.
    const bool onPage = receiver == page_ || page_->isAncestorOf(receiver);
    if (!onPage && (receiver->window() != page_->window() || QApplication::activeModalWidget()))
        return false;
    if (!firstReceiver(receiver, event))
        return false;
    return handleKey(receiver, static_cast<const QKeyEvent*>(event));
}

bool ScanInput::firstReceiver(QWidget* receiver, const QEvent* event)
{
    const bool propagated = event == lastEvent_ && lastReceiver_ && receiver == lastReceiver_->parentWidget();
    lastEvent_ = event;
    lastReceiver_ = receiver;
    return !propagated;
}

bool ScanInput::handleKey(QWidget* receiver, const QKeyEvent* key)
{
    // When the key was pressed, by the platform: a reader's keys may wait in the queue
    // while the window is busy, and must not look slower, nor a hand's faster, for it. A
    // key without a time was made by the program, not pressed: never part of a scan.
    if (key->timestamp() == 0) {
        detector_.reset();
        return false;
    }
    const qint64 at = qint64(key->timestamp());
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const std::optional<QString> text = detector_.finishAt(at);
        if (!text)
            return false;
        restoreState();
        emit scanned(*text);
        return true;  // the Enter of a scan is no line break and chooses nothing
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint()) {
        // A reader presses Shift for capitals; any other key ends what could be a scan.
        if (key->key() != Qt::Key_Shift && key->key() != Qt::Key_Control && key->key() != Qt::Key_Alt &&
            key->key() != Qt::Key_Meta && key->key() != Qt::Key_AltGr)
            detector_.reset();
        return false;
    }
    if (detector_.addCharacter(text, at))
        keepState(receiver);
    return false;
}

void ScanInput::keepState(QWidget* field)
{
    field_ = field;
    fieldCursor_ = 0;
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        fieldState_ = line->text();
        fieldCursor_ = line->cursorPosition();
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(field)) {
        fieldState_ = notes->toPlainText();
        fieldCursor_ = notes->textCursor().position();
    } else if (auto* box = qobject_cast<QComboBox*>(field)) {
        fieldState_ = box->currentIndex();
    } else {
        fieldState_.clear();
    }
}

void ScanInput::restoreState()
{
    if (!field_ || !fieldState_.isValid())
        return;
    if (auto* line = qobject_cast<QLineEdit*>(field_.data())) {
        line->setText(fieldState_.toString());
        line->setCursorPosition(fieldCursor_);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(field_.data())) {
        if (notes->toPlainText() != fieldState_.toString()) {
            notes->setPlainText(fieldState_.toString());
            QTextCursor cursor = notes->textCursor();
            cursor.setPosition(qMin(fieldCursor_, int(notes->toPlainText().size())));
            notes->setTextCursor(cursor);
        }
    } else if (auto* box = qobject_cast<QComboBox*>(field_.data())) {
        box->setCurrentIndex(fieldState_.toInt());
    }
}

ScanKeyFilter::ScanKeyFilter(QWidget* dialog) : QObject(dialog), dialog_(dialog)
{
    // Before the focused button, which clicks itself on Enter.
    qApp->installEventFilter(this);
}

bool ScanKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
        !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != dialog_)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (type == QEvent::KeyRelease)
        return droppedPresses_.removeOne(key->key());
    if (type == QEvent::ShortcutOverride)
        return false;  // the press itself decides
    // A key without a time was made by the program: it is nobody's scan.
    const qint64 at = qint64(key->timestamp());
    if (event == lastEvent_ && at == lastEventAt_ && key->key() == lastEventKey_ && lastReceiver_ &&
        receiver->isAncestorOf(lastReceiver_))
        return lastDropped_;
    lastEvent_ = event;
    lastEventAt_ = at;
    lastEventKey_ = key->key();
    lastReceiver_ = receiver;
    const bool quick = at != 0 && hasLast_ && at >= last_ && at - last_ <= ScanDetector::kMaxGapMs;
    if (at != 0) {
        last_ = at;
        hasLast_ = true;
    }
    const QString text = key->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() && text.at(0) != u' ' &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    lastDropped_ = quick || printable;
    if (lastDropped_)
        droppedPresses_.append(key->key());
    return lastDropped_;
}

}  // namespace daylo
