// The worker's week and month: the page that shows them, read when asked for, and the way
// back to the report page with a day chosen on it.

#include "app/mainwindow.h"

#include "core/clock.h"
#include "entry/periodhours.h"
#include "entrypages/hourspage.h"

#include <QStackedWidget>

namespace daylo {

HoursPage* MainWindow::makeHoursPage()
{
    auto* page = new HoursPage(pages_);
    addPage(page, QStringLiteral("hoursPage"));
    connect(page, &HoursPage::dayChosen, this, [this](const QDate& date) {
        guarded([this, date] {
            session_.setReportDate(date);
            session_.reloadDay();
            showStep(Step::Report);
        });
    });
    connect(page, &HoursPage::closed, this, [this] { showStep(Step::Report); });
    return page;
}

void MainWindow::showHours()
{
    if (!session_.loggedIn())
        return;
    // Both periods in one read: the tabs then switch without asking the file again.
    hoursPage_->showHours(readHoursAround(source_, session_.worker().id, session_.reportDate(),
                                          session_.durationEntry(), session_.holidays()),
                          currentClock().today());
    pages_->setCurrentWidget(hoursPage_);
}

}  // namespace daylo
