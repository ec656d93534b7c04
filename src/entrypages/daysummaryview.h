#pragma once
// The day at a glance under the day list: the total line and, for start/end entries, a
// strip with one bar per entry on the hours the day spans. Overlapping bars are drawn in a
// warning colour; gaps stay empty.

#include "entry/daysummary.h"

#include <QWidget>

namespace daylo {

class DaySummaryView : public QWidget {
    Q_OBJECT

public:
    explicit DaySummaryView(QWidget* parent = nullptr);

    // `showStrip`: start/end entries have times of day to draw.
    void setSummary(const DaySummary& summary, bool showStrip);
    const DaySummary& summary() const { return summary_; }
    QString text() const { return text_; }
    bool stripShown() const { return showStrip_; }
    // Where an entry's bar is drawn, for the tests and the accessibility tree.
    QRect barRect(int index) const;

    // The height it needs: the total line, and the strip with its hours when shown.
    static int heightFor(bool showStrip);

    static const QColor kBarColour;
    static const QColor kOverlapColour;
    static const QColor kStripColour;     // behind the bars
    static const QColor kHourTextColour;  // the hours under the strip

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect stripRect() const;
    DaySummary summary_;
    QString text_;
    bool showStrip_ = false;
};

}  // namespace daylo
