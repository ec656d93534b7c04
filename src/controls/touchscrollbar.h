#pragma once
// A scroll bar as thick as any other target, so a gloved finger can drag it, with a thumb
// that stands out from its track (at least 3:1, as any part a worker must find).

#include "controls/touchsize.h"

#include <QColor>
#include <QScrollBar>

namespace daylo {

class TouchScrollBar : public QScrollBar {
    Q_OBJECT
public:
    // The track keeps the lists' light look; the thumb reads 3.7:1 on it.
    static inline const QColor kTrackColour{0xF8, 0xF8, 0xF8};
    static inline const QColor kThumbColour{0x80, 0x80, 0x80};

    explicit TouchScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr)
        : QScrollBar(orientation, parent)
    {
    }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace daylo
