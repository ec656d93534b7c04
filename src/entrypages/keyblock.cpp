/*
 * Makes the large keys of the time pages, marks the chosen key teal and lays a block out as a
 * grid. size and place work from the same key size, gap and title spacing, so a caller can measure
 * blocks and then place them side by side or stacked.
 */
#include "entrypages/keyblock.h"

namespace daylo {

int keyWidth()
{
    return touch::px(12.5);
}

int keyHeight()
{
    return touch::px(touch::kKey);
}

GradientButton* makeKey(QWidget* parent, const QString& name, const QString& caption)
{
    GradientButton* b = makeButton(parent, name, caption, keyWidth(), keyHeight(), kBarEnd, kBarEnd, kStepShadow);
    b->setFont(appFont(27, true));
    return b;
}

void markKey(const QList<GradientButton*>& keys, int chosen)
{
    for (int i = 0; i < keys.size(); ++i) {
        // Any index that matches no key, such as -1, leaves every key plain.
        if (i == chosen)
            keys[i]->setColors(kTeal, kTeal, kTeal);
        else
            keys[i]->setColors(kBarEnd, kBarEnd, kStepShadow);
    }
}

QSize KeyBlock::size() const
{
    const int gap = touch::px(touch::kGap);
    const int titleHeight = title ? title->sizeHint().height() + touch::px(1) : 0;
    // A block with fewer keys than columns is only as wide as its keys. For example, 3 keys in 5
    // columns take 3 key widths and 2 gaps.
    const int cols = qMin(columns, int(keys.size()));
    return {cols * keyWidth() + (cols - 1) * gap, titleHeight + rows() * keyHeight() + (rows() - 1) * gap};
}

void KeyBlock::place(QPoint at) const
{
    const int gap = touch::px(touch::kGap);
    if (title) {
        title->adjustSize();
        title->move(at);
        at.ry() += title->height() + touch::px(1);
    }
    for (int i = 0; i < keys.size(); ++i) {
        keys[i]->setFixedSize(keyWidth(), keyHeight());
        keys[i]->move(at.x() + (i % columns) * (keyWidth() + gap), at.y() + (i / columns) * (keyHeight() + gap));
    }
}

}  // namespace daylo
