/*
 * Keeps a 「削除」 and a 「修正」 button level with each shown line of the day grid, in a strip beside it,
 * and turns their taps into signals carrying the line's number. setLineCount grows or shrinks the
 * two parallel button lists together, and placeButtons sets each pair against the grid's on-screen
 * rectangle for that row. The constructor ties placement to the grid's vertical scroll bar, so the
 * pairs follow the list as it scrolls, and placeBeside gives the strip the viewport's height and
 * top.
 */
#include "entrypages/daylineactions.h"

#include "controls/touchsize.h"
#include "pages/look.h"

#include <QScrollBar>

namespace daylo {

using touch::px;

namespace {
QFont buttonFont()
{
    return appFont(20, true);
}
int widthFor(const QString& caption)
{
    // At least a touch target wide; a longer caption widens the button to its text plus a small
    // padding.
    return qMax(px(touch::kTarget), QFontMetrics(buttonFont()).horizontalAdvance(caption) + px(3));
}
}  // namespace

DayLineActions::DayLineActions(TextGrid& grid, QWidget* parent) : QWidget(parent), grid_(grid)
{
    setObjectName(QStringLiteral("dayLineActions"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The strip takes the grid's base colour, so it reads as part of the list.
    pal.setColor(QPalette::Window, grid.palette().color(QPalette::Base));
    setPalette(pal);
    connect(grid_.verticalScrollBar(), &QScrollBar::valueChanged, this, &DayLineActions::placeButtons);
}

void DayLineActions::setLineCount(int count)
{
    // The list shrinks from a tap on one of these buttons: each goes after its own click ends.
    const auto retire = [](GradientButton* b) {
        b->hide();
        b->setParent(nullptr);
        b->deleteLater();
    };
    // Both lists always hold the same number of buttons, so they are shrunk in step and grown in
    // pairs.
    while (deleteButtons_.size() > count) {
        retire(deleteButtons_.takeLast());
        retire(editButtons_.takeLast());
    }
    while (deleteButtons_.size() < count) {
        const int line = int(deleteButtons_.size()) + 1;
        GradientButton* remove = makeButton(this, QStringLiteral("deleteLineButton%1").arg(line),
                                            [] { return tr("削除"); }, px(touch::kTarget), px(touch::kTarget),
                                            kCancelStart, kBarEnd, kStepShadow);
        GradientButton* edit = makeButton(this, QStringLiteral("editLineButton%1").arg(line), [] { return tr("修正"); },
                                          px(touch::kTarget), px(touch::kTarget), kBarEnd, kBarEnd, kStepShadow);
        for (GradientButton* b : {remove, edit}) {
            b->setFont(buttonFont());
            b->show();
        }
        for (GradientButton* b : {remove, edit})
            whenLanguageChanges(b, [b] { b->setAccessibleName(b->caption()); });
        connect(remove, &GradientButton::clicked, this, [this, line] { emit deleteClicked(line); });
        connect(edit, &GradientButton::clicked, this, [this, line] { emit editClicked(line); });
        deleteButtons_.append(remove);
        editButtons_.append(edit);
    }
    placeButtons();
}

int DayLineActions::preferredWidth() const
{
    // The same with lines or without: the list's width does not change as lines come.
    return widthFor(tr("削除")) + widthFor(tr("修正")) + 2 * px(touch::kGap) + px(1);
}

void DayLineActions::placeBeside(int right)
{
    QWidget* view = grid_.viewport();
    const QPoint top = view->mapTo(parentWidget(), QPoint(0, 0));
    const int width = preferredWidth();
    setGeometry(right - width, top.y(), width, view->height());
    placeButtons();
}

void DayLineActions::placeButtons()
{
    // A finger's gap from the list and between the two.
    const int inset = px(touch::kGap);
    for (qsizetype i = 0; i < deleteButtons_.size(); ++i) {
        // visualRect is in viewport coordinates, and placeBeside puts this strip's top at the
        // viewport's top, so y needs no translation.
        const QRect row = grid_.visualRect(grid_.model()->index(int(i), 1));
        // Centred in the row: a row 60 high with a target of 48 puts the button 6 below the row's
        // top.
        const int y = row.top() + (row.height() - px(touch::kTarget)) / 2;
        GradientButton* remove = deleteButtons_[i];
        GradientButton* edit = editButtons_[i];
        remove->setGeometry(inset, y, widthFor(remove->caption()), px(touch::kTarget));
        // QRect::right() is the last pixel inside the button, hence the +1 before the gap.
        edit->setGeometry(remove->geometry().right() + 1 + inset, y, widthFor(edit->caption()), px(touch::kTarget));
    }
}

}  // namespace daylo
