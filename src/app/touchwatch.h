#pragma once
// Hears every touch, key and wheel turn anywhere in the program, dialogs included.

#include <QEvent>
#include <QObject>

namespace daylo {

class TouchWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void touched();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Heard where a widget receives it, not at the window before: a touch that ends a
        // warning must still reach the widget that was under the finger (the warning's own
        // buttons, or the shield that stops it), not the one found once the warning is gone.
        if (!watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            emit touched();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Says once when `widget` is painted the first time (the window's first frame).
class FirstPaint : public QObject {
    Q_OBJECT
public:
    explicit FirstPaint(QObject* widget) : QObject(widget) { widget->installEventFilter(this); }

signals:
    void painted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            emit painted();
        }
        return false;
    }
};

}  // namespace daylo
