#pragma once
// A reader's scan on a page: keys typed anywhere on the page are watched, and an Enter that
// ends a scan (see ScanDetector) is taken from the focused field, which gets back what it
// held before the scan's first key; the page is told what was scanned. A person's typing
// goes on to the fields as always. The keys' times are the platform's, carried by the events.

#include "core/scandetector.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class QKeyEvent;
class QWidget;

namespace daylo {

class ScanInput : public QObject {
    Q_OBJECT

public:
    // Watches the keys of `page` and its children while it is shown.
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
    const QEvent* lastEvent_ = nullptr;  // only compared, never read
    QPointer<QWidget> lastReceiver_;
    // The focused field as it was before the run's first key.
    QPointer<QWidget> field_;
    QVariant fieldState_;
    int fieldCursor_ = 0;
};

}  // namespace daylo
