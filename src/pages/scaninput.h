#pragma once
// A reader's scan on a page: keys typed anywhere in the page's window while the page shows
// are watched, and an Enter that
// ends a scan (see ScanDetector) is taken from the focused field, which gets back what it
// held before the scan's first key; the page is told what was scanned. A person's typing
// goes on to the fields as always. The keys' times are the platform's, carried by the events.

#include "core/scandetector.h"

#include <QObject>
#include <QList>
#include <QPointer>
#include <QVariant>

class QKeyEvent;
class QWidget;

namespace daylo {

class ScanInput : public QObject {
    Q_OBJECT

public:
    // Watches the keys of `page`'s window while the page is shown.
    explicit ScanInput(QWidget* page);

signals:
    void scanned(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the page handles this key event: the first widget of the page it reaches
    // (a key a field ignores goes on to its parents, the same event again).
    bool firstReceiver(QWidget* receiver, const QEvent* event);
    bool handleKey(QWidget* receiver, const QKeyEvent* key);
    void keepState(QWidget* field);
    void restoreState();

    QWidget* page_;
    ScanDetector detector_;
    // (Its address alone may be a new event's: events on the stack reuse it.)
    const QEvent* lastEvent_ = nullptr;  // only compared, never read
    qint64 lastEventAt_ = 0;
    int lastEventKey_ = 0;
    QPointer<QWidget> lastReceiver_;
    // The focused field as it was before the run's first key.
    QPointer<QWidget> field_;
    QVariant fieldState_;
    int fieldCursor_ = 0;
};

// Keeps a reader's keys out of a dialog: a badge or job sheet read while a question is up
// must not answer it. Printable keys have no use there and are dropped; any key that comes
// at a reader's pace after the one before (a scan's Enter above all) is dropped too. A
// person's Enter or Space after a pause answers as usual.
class ScanKeyFilter : public QObject {
    Q_OBJECT

public:
    explicit ScanKeyFilter(QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dialog_;
    qint64 last_ = 0;
    bool hasLast_ = false;
    // The key event seen last and whether it was dropped: an unhandled key goes on to the
    // parents as the same event, which must not look like a second, quick key.
    // (Its address alone may be a new event's: events on the stack reuse it.)
    const QEvent* lastEvent_ = nullptr;  // only compared, never read
    qint64 lastEventAt_ = 0;
    int lastEventKey_ = 0;
    QPointer<QWidget> lastReceiver_;
    bool lastDropped_ = false;
    QList<int> droppedPresses_;
};

}  // namespace daylo
