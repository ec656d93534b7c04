#pragma once
// A scroll bar as thick as any other target, so a gloved finger can drag it.

#include "controls/touchsize.h"

#include <QScrollBar>

namespace daylo {

class TouchScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit TouchScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr)
        : QScrollBar(orientation, parent)
    {
    }
    QSize sizeHint() const override
    {
        QSize size = QScrollBar::sizeHint();
        const int thickness = touch::px(touch::kTarget);
        if (orientation() == Qt::Vertical)
            size.setWidth(thickness);
        else
            size.setHeight(thickness);
        return size;
    }
};

}  // namespace daylo
