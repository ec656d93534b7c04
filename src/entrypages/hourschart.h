#pragma once
// The worker's hours as a picture: the week as seven bars (Monday to Sunday), or the month
// as a calendar of weeks with a bar in each day; under (portrait) or beside (landscape) it
// the period's total and the hours per job. Sundays and holidays in the calendar's colour,
// empty days as an empty outline, today outlined, the report date tinted. A tap on a day
// says which. Geometry is computed when the size or the hours change; painting only draws.

#include "entry/periodhours.h"

#include <QWidget>

namespace daylo {

class HoursChart : public QWidget {
    Q_OBJECT

public:
    enum class Period { Week, Month };

    explicit HoursChart(QWidget* parent = nullptr);

    void setHours(const HoursOverview& hours, const QDate& today);
    void setPeriod(Period period);
    Period period() const { return period_; }
    // The period shown now.
    const PeriodHours& shown() const { return period_ == Period::Week ? hours_.week : hours_.month; }

    // Where a day of the shown period is drawn and tapped; empty outside it.
    QRect dayRect(const QDate& date) const;
    // The day's bar (empty for a day without entries).
    QRect barRect(const QDate& date) const;
    // The texts as drawn: the total line and one line per job shown.
    QString totalText() const { return totalText_; }
    QStringList jobTexts() const;

signals:
    void dayTapped(const QDate& date);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct DayCell {
        QDate date;
        QRect cell, slot, bar;        // the tap area, the bar's room, the bar
        QRect dateArea, hoursArea;    // where the day and its hours are written
        QString dateText, hoursText;
        const DayHours* day = nullptr;
    };
    struct JobRow {
        QRect area, shareBar;
        QString number, name, hours, share;
        QRect numberArea, nameArea, hoursArea, shareArea;
    };

    void relayout();
    void layoutWeek(const QRect& area);
    void layoutMonth(const QRect& area);
    void layoutSummary(const QRect& area);
    // As many jobs as fit, largest first; the rest summed up in the last line.
    void layoutJobRows(const QRect& area);
    // The longest bar: at least a full day's eight hours, in whole hours of two.
    int scaleMinutes() const;
    const DayCell* cellAt(const QPoint& at) const;
    void drawCell(QPainter& p, const DayCell& c) const;
    void drawSummary(QPainter& p) const;

    HoursOverview hours_;
    QDate today_;
    Period period_ = Period::Week;
    QFont labelFont_, boldFont_, totalFont_;
    QList<DayCell> cells_;
    QList<std::pair<QRect, QString>> weekdayHeads_;  // the month's column heads
    QList<int> gridLines_;                           // the week's hour lines (y)
    QRect totalArea_, headingArea_;
    QString totalText_, headingText_;
    QList<JobRow> jobRows_;
    QDate pressed_;
};

// "7:30": hours and minutes of a bar.
QString barHoursText(int minutes);

}  // namespace daylo
