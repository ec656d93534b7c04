#pragma once
// Blocks of large keys for the time pages: made, marked and placed the same way on each.

#include "pages/look.h"

namespace daylo {

// A key of a time page: a large bold caption on the window's dark face.
GradientButton* makeKey(QWidget* parent, const QString& name, const QString& caption);
// One key of a block is chosen (teal), the others are plain; -1 chooses none.
void markKey(const QList<GradientButton*>& keys, int chosen);

// The keys of a block in reading order, `columns` to a row.
struct KeyBlock {
    QLabel* title = nullptr;  // above the keys; may be none
    QList<GradientButton*> keys;
    int columns = 5;

    int rows() const { return int((keys.size() + columns - 1) / columns); }
    QSize size() const;
    // Places the title and the keys with their top left at `at`.
    void place(QPoint at) const;
};

// Key sizes: keys pressed most are the largest targets of the window.
int keyWidth();
int keyHeight();

}  // namespace daylo
