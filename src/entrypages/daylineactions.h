#pragma once
// Beside the day list: a 「削除」 and a 「修正」 button on each line that shows a row, level
// with the line and following the list as it scrolls. A double tap on a line still deletes.

#include "controls/gradientbutton.h"
#include "pages/textgrid.h"

#include <QWidget>

namespace daylo {

class DayLineActions : public QWidget {
    Q_OBJECT

public:
    DayLineActions(TextGrid& grid, QWidget* parent);

    // Buttons for the first `count` lines.
    void setLineCount(int count);
    int lineCount() const { return int(deleteButtons_.size()); }
    // As wide as both buttons in the worker's language.
    int preferredWidth() const;
    // Beside the list's rows: from the top of its rows to its bottom, at `right`.
    void placeBeside(int right);

signals:
    void deleteClicked(int line);
    void editClicked(int line);

private:
    void placeButtons();

    TextGrid& grid_;
    QList<GradientButton*> deleteButtons_, editButtons_;
};

}  // namespace daylo
