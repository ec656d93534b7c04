#pragma once
// The report page's day list: the worker's lines of the report date with each line's
// 「削除」 and 「修正」, the day at a glance under them, and the bars over the list (the line
// being corrected, 「登録しました」, and the undo of a deletion or correction with its
// countdown). It shows the entry session's day and undo offer and says what the worker
// asked of a line.

#include "entry/entrysession.h"
#include "entrypages/daylineactions.h"
#include "entrypages/daysummaryview.h"
#include "pages/look.h"
#include "pages/textgrid.h"

#include <QTimer>

namespace daylo {

class DayListPanel : public QWidget {
    Q_OBJECT

public:
    DayListPanel(EntrySession& session, QWidget* parent);

    TextGrid* list() const { return list_; }
    // The headers: the time, then what the office names the job, the kind and the content.
    void showCaptions(const QStringList& itemCaptions);
    // The lines again, their cells written in the language in force.
    void showDay();
    // The strip needs room only for start/end entries.
    void setStripShown(bool shown);
    // Start/end or duration entries: an empty day at a glance, the strip as they need.
    void showEntryMode(bool durationEntry);
    // The line's shown cells from `firstColumn` on, those with text.
    QStringList lineTexts(int line, int firstColumn, int lastColumn) const;

    // The bar over the list naming the line being corrected; empty: none.
    void showEditing(const QString& line);
    // A line over the bottom of the list for a while (「登録しました」).
    void showNotice(const QString& text);
    void hideNotice() { storedBar_->hide(); }
    static constexpr int kNoticeSeconds = 6;
    // Places the list, its lines' buttons, the day at a glance and the bars in the panel.
    void arrange();

signals:
    void deleteAsked(int line);
    void editAsked(int line);
    void undoAsked();
    void editCancelled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showUndoOffer(bool offered);
    void showUndoCountdown();
    QString editingText() const;

    EntrySession& session_;
    TextGrid* list_;
    DayLineActions* lineActions_;
    DaySummaryView* summary_;
    bool stripShown_ = false;
    QWidget* editBar_;
    QLabel* editingLine_;
    QString editingShown_;  // the line's time and job
    GradientButton* cancelEditButton_;
    // Over the bottom of the list after a deletion: 「削除しました」 and 「元に戻す」.
    QWidget* undoBar_;
    QLabel* undoLabel_;
    GradientButton* undoButton_;
    QTimer undoTick_;  // the undo bar's countdown
    // Over the list after a registration, for a few seconds.
    QWidget* storedBar_;
    QLabel* storedLabel_;
    QTimer storedTimer_;
};

}  // namespace daylo
