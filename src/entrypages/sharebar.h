#pragma once
// Across the top of the day list while the shared file cannot be reached (or does not
// answer) or anything waits on the tablet to be sent: what the tablet holds, entries that
// wait for another file, and a store of the tablet that cannot be opened or was put aside.

#include "entry/sharestate.h"

#include <QLabel>
#include <QWidget>

namespace daylo {

class ShareBar : public QWidget {
    Q_OBJECT

public:
    explicit ShareBar(QWidget* parent);

    // Shown while the state has anything to say; false when neither it nor its text changed.
    bool showState(const ShareState& state);
    bool hasNews() const;
    // The height the bar takes for a list `width` wide, its text placed in it.
    int placeFor(int width);

private:
    QString text() const;

    ShareState state_;
    QLabel* label_;
};

}  // namespace daylo
