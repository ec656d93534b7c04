/*
 * Builds the hours page: a header strip with the shown period's date range beside its caption, a
 * row with the week and month tabs and a back button, and the chart filling the rest. Both the
 * tabs and showHours set the chart's period first, and then markChosenTab recolours the tabs and
 * rewrites the range caption. Rewriting the caption re-arranges the page, because the range
 * label's size may have changed. A tapped day is passed on as dayChosen, and the back button as
 * closed.
 */
#include "entrypages/hourspage.h"

namespace daylo {

namespace {
using touch::px;

// The button row is one touch target tall plus a gap above and below it; arrange centres the
// buttons vertically in this row.
int buttonRowHeight()
{
    return px(touch::kTarget) + 2 * px(touch::kGap);
}
}  // namespace

HoursPage::HoursPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hoursPage"));
    header_ = makeHeaderStrip(this, QStringLiteral("hoursHeader"), [] { return tr("今週・今月"); });
    rangeLabel_ = makeLabel(header_, QStringLiteral("hoursRangeLabel"), QString(), 19, true, Qt::white);
    const auto button = [this](const char* name, const TranslatedText& caption) {
        return makeButton(this, QString::fromLatin1(name), caption, px(30), px(touch::kTarget), kBarEnd, kBarEnd,
                          kStepShadow);
    };
    weekTab_ = button("weekTab", [] { return tr("今週"); });
    monthTab_ = button("monthTab", [] { return tr("今月"); });
    backButton_ = makeButton(this, QStringLiteral("hoursBackButton"), [] { return tr("戻る"); }, px(30), px(touch::kTarget),
                             kCancelStart, kBarEnd, kStepShadow);
    chart_ = new HoursChart(this);

    connect(weekTab_, &GradientButton::clicked, this, [this] { showPeriod(HoursChart::Period::Week); });
    connect(monthTab_, &GradientButton::clicked, this, [this] { showPeriod(HoursChart::Period::Month); });
    connect(backButton_, &GradientButton::clicked, this, &HoursPage::closed);
    connect(chart_, &HoursChart::dayTapped, this, &HoursPage::dayChosen);
    // markChosenTab rewrites the translated accessible descriptions and the range caption, so both
    // follow a change of language.
    whenLanguageChanges(this, [this] { markChosenTab(); });
    relayoutOnLanguageChange(this);
}

void HoursPage::showHours(const HoursOverview& hours, const QDate& today)
{
    // The week first, so the chart lays itself out once, for the new hours.
    chart_->setPeriod(HoursChart::Period::Week);
    chart_->setHours(hours, today);
    // With the period already reset to the week, this marks the week tab and shows the new week's
    // range.
    markChosenTab();
}

void HoursPage::showPeriod(HoursChart::Period period)
{
    chart_->setPeriod(period);
    markChosenTab();
}

void HoursPage::markChosenTab()
{
    // The chosen tab in the register button's teal, the other in the bars' colour.
    const bool week = chart_->period() == HoursChart::Period::Week;
    showChosen(*weekTab_, week);
    showChosen(*monthTab_, !week);
    // Only the chosen tab carries the 表示中 description, so assistive technology can tell which
    // period is shown.
    weekTab_->setAccessibleDescription(week ? tr("表示中") : QString());
    monthTab_->setAccessibleDescription(week ? QString() : tr("表示中"));
    showRangeCaption();
}

void HoursPage::showRangeCaption()
{
    const DateRange range = chart_->shown().range;
    QString text;
    // If the range has no valid first day, the caption is left empty.
    if (range.first.isValid()) {
        // The week names its year once, taken from the first day, and names both months. For
        // example, a week from the 30th of one month to the 5th of the next reads 「Y年M月30日 ～
        // M+1月5日」.
        text = chart_->period() == HoursChart::Period::Week
                   ? tr("%1年%2月%3日 ～ %4月%5日")
                         .arg(range.first.year())
                         .arg(range.first.month())
                         .arg(range.first.day())
                         .arg(range.last.month())
                         .arg(range.last.day())
                   : tr("%1年%2月").arg(range.first.year()).arg(range.first.month());
    }
    rangeLabel_->setText(text);
    // The label is sized before arrange runs, because arrange centres it vertically using its
    // height and places it from the caption's width.
    rangeLabel_->adjustSize();
    arrange();
}

void HoursPage::resizeEvent(QResizeEvent*)
{
    arrange();
}

void HoursPage::arrange()
{
    const int top = headerStripHeight(), row = buttonRowHeight();
    const int margin = px(2.5), gap = px(touch::kGap);
    header_->setGeometry(0, 0, width(), top);
    // The range label follows the header's caption label, which is found by its object name. If
    // that label is not found, the range starts px(6) from the left edge.
    QLabel* caption = header_->findChild<QLabel*>(QStringLiteral("hoursHeaderCaption"));
    rangeLabel_->move((caption ? caption->x() + caption->width() : 0) + px(6), (top - rangeLabel_->height()) / 2);
    const int buttonTop = top + (row - px(touch::kTarget)) / 2;
    // The tabs share what the back button leaves, up to their own width.
    const int tabWidth = qMin(px(40), (width() - 2 * margin - 3 * gap - backButton_->width()) / 2);
    // Example: with a page 1000 wide, a margin of 25, a gap of 10 and a back button 300 wide,
    // (1000 − 50 − 30 − 300) / 2 = 310. The tab width is that 310 unless px(40) is smaller.
    weekTab_->setGeometry(margin, buttonTop, tabWidth, px(touch::kTarget));
    monthTab_->setGeometry(margin + tabWidth + gap, buttonTop, tabWidth, px(touch::kTarget));
    // The back button keeps its own width and sits against the right margin.
    backButton_->move(width() - margin - backButton_->width(), buttonTop);
    // qMax keeps the chart's height at zero or more on a page shorter than the header and the
    // button row together.
    chart_->setGeometry(0, top + row, width(), qMax(0, height() - top - row));
}

}  // namespace daylo
