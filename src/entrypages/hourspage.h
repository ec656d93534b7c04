#pragma once
// 「今週・今月」: the logged-in worker's hours around the report date, read-only. A tab for
// the week and one for the month over the chart; a tap on a day chooses it as the report
// date, and 「戻る」 returns to the report page.

#include "entrypages/hourschart.h"
#include "pages/look.h"

#include <QWidget>

namespace daylo {

class HoursPage : public QWidget {
    Q_OBJECT

public:
    explicit HoursPage(QWidget* parent = nullptr);

    // The hours to show, the week's tab chosen; `today` is outlined.
    void showHours(const HoursOverview& hours, const QDate& today);
    void showPeriod(HoursChart::Period period);
    HoursChart* chart() const { return chart_; }

signals:
    void dayChosen(const QDate& date);
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void markChosenTab();
    void showRangeCaption();
    void arrange();

    GradientPanel* header_;
    QLabel* rangeLabel_;
    GradientButton* weekTab_;
    GradientButton* monthTab_;
    GradientButton* backButton_;
    HoursChart* chart_;
};

}  // namespace daylo
