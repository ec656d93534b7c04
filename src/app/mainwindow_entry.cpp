// The report page's handlers: registration, the day list, the report date and the keypad.

#include "mainwindow.h"

#include "textfields.h"
#include "keypad.h"
#include "keypadpage.h"
#include "messages.h"
#include "pickerpages.h"
#include "ratepage.h"
#include "registration.h"
#include "reportdate.h"
#include "reportpage.h"

#include <QStackedWidget>

namespace daylo {

QString MainWindow::reportDateText() const
{
    // The daylo:: qualification is needed: inside the class, the bare name would find this member
    // itself instead of the free function that formats reportDate_.
    return daylo::reportDateText(reportDate_);
}

void MainWindow::registerEntry()
{
    ReportPage* page = reportPage;
    // Rows without a user belong to no one: ask for a login first.
    if (!requireLogin())
        return;
    // Admin_Opt5 picks duration entry or start/end entry for the whole method. The same flag also
    // shapes the day list's cells, the summary and the pay preview.
    const bool duration = settings.Admin_Opt5;
    EntryInput in;
    in.durationMode = duration;
    in.startHour = page->startHour->choice();
    in.startMinute = page->startMinute->choice();
    in.endHour = page->endHour->choice();
    in.endMinute = page->endMinute->choice();
    in.durationHours = page->durationHours->choice();
    in.durationMinutes = page->durationMinutes->choice();
    in.job = page->jobEdit->text();
    in.workKind = page->kindEdit->text();
    in.workContent = page->contentEdit->text();
    in.jobTitle = page->jobTitle->text();
    in.kindTitle = page->kindTitle->text();
    in.contentTitle = page->contentTitle->text();
    // Input that checkEntryInput rejects is explained to the worker, with a beep when the problem
    // asks for one, and nothing is written.
    if (const auto problem = checkEntryInput(in)) {
        if (problem->beep)
            currentDialogs().beep();
        infoMessage(this, QStringLiteral("確認"), problem->message);
        return;
    }
    computeDerivedRates(work, settings);
    QString start, end;
    // In duration mode no stored times are checked, so this keeps its default-constructed values.
    StoredTimesCheck stored;
    if (duration) {
        // Duration entries get a pseudo start hour: their place in the day's list, or the
        // next free one after a deletion, so no question comes about a start nobody chose.
        const QString n = QString::number(durationStartHour(data_, userId(), reportDateText()));
        // Example: if durationStartHour gives 3, both hour selectors show 3 and both minute
        // selectors show 00, and start and end become the same text built from 3 and 00.
        page->startHour->selectText(n);
        page->endHour->selectText(n);
        page->startMinute->selectText(QStringLiteral("00"));
        page->endMinute->selectText(QStringLiteral("00"));
        start = end = entryTimeText(n, QStringLiteral("00"));
    } else {
        start = entryTimeText(in.startHour, in.startMinute);
        end = entryTimeText(in.endHour, in.endMinute);
        // Compares the new start and end with the rows already stored for this user on the report
        // date.
        stored = checkStoredTimes(data_, userId(), reportDateText(), start, end);
    }
    computeEntryFigures(work, duration, in.durationHours, in.durationMinutes);
    const bool sameStart = stored.sameStart;
    // A start equal to a stored one is asked about first. Any answer but Yes returns before
    // anything is stored.
    if (sameStart && taskMessage(this, QString::fromUtf16(kApplicationTitle), QStringLiteral("確認"),
                                 QStringLiteral("更新先の同日時＆時刻に既に業務が存在します。"), mbYes + mbNo,
                                 miQuestion) != mrYes) {
        return;
    }
    // One question per entry: the same start has been asked about already.
    if (!sameStart && stored.overlap &&
        taskMessage(this, QString::fromUtf16(kApplicationTitle), QStringLiteral("確認"),
                    QStringLiteral("ほかの日報と時間が重なっています。登録しますか？"), mbYes + mbNo,
                    miQuestion) != mrYes) {
        return;
    }
    ReportRow row;
    row.user = userId();
    row.date = reportDateText();
    row.start = start;
    row.end = end;
    row.job = in.job;
    row.workKind = in.workKind;
    row.workContent = in.workContent;
    // The edit's line breaks are stored as CRLF, so a note typed as "a", newline, "b" is stored
    // with "\r\n" between the two.
    row.notes = page->notesEdit->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    row.figures = storedFormOf(work);
    insertReportRow(data_, row);
    // After the insert the fields are emptied and the list is read again, so the new row appears
    // among the day's rows.
    resetEntryFields();
    loadDayList();
}

void MainWindow::resetEntryFields()
{
    // The keypad digits return to zero hours and zero minutes. The keypad widgets are reset only
    // if that page exists, because resetKeypad reaches into it.
    keyHour = keyMinuteTens = keyMinuteOnes = 0;
    if (keypadPage.isMade())
        resetKeypad();
    ReportPage* page = reportPage;
    page->jobEdit->clear();
    page->kindEdit->clear();
    page->contentEdit->clear();
    page->jobCustomer->clear();
    page->jobName->clear();
    // All six selectors lose their choice, whichever entry mode is on.
    for (TimeSelector* s : {page->durationHours, page->durationMinutes, page->startHour, page->startMinute, page->endHour, page->endMinute})
        s->clearSelection();
}

KeypadPage* MainWindow::makeKeypadPage()
{
    auto* pad = new KeypadPage(pages);
    addPage(pad, QStringLiteral("作業時間"));
    onClick(pad->confirmButton, [this] { confirmKeypadDuration(); });
    // Each key's handler captures that key's own pointer, so the pick methods can read the digit
    // from the key that was pressed.
    for (GradientButton* k : pad->hourKeys)
        onClick(k, [this, k] { pickKeypadHour(k); });
    for (GradientButton* k : pad->tensKeys)
        onClick(k, [this, k] { pickKeypadMinuteTens(k); });
    for (GradientButton* k : pad->onesKeys)
        onClick(k, [this, k] { pickKeypadMinuteOnes(k); });
    return pad;
}

// The keypad as a new entry finds it: nothing read, no key chosen but the 0 minutes.
void MainWindow::resetKeypad()
{
    KeypadPage* pad = keypadPage;
    pad->hourReadout->clear();
    pad->minuteReadout->clear();
    // Every key first gets its normal look. After that, only the ones column's 0 key gets the
    // three colours passed, which matches keyMinuteOnes being 0.
    for (GradientButton* key : pad->hourKeys + pad->tensKeys + pad->onesKeys)
        setKeyNormal(key);
    pad->onesKeys[0]->setColors(7099731, 7099731, 7099731);
}

void MainWindow::loadDayList()
{
    TextGrid* grid = reportPage->dayList;
    grid->clearDataRows();
    // The count and the row list are emptied before the query. If the query throws, the grid, the
    // zero count and the empty list still agree.
    dayEntryCount = 0;
    dayRows_.clear();
    const QueryResult result = queryDayList(data_, userId(), reportDateText());
    const int count = result.size();
    dayEntryCount = count;
    QList<ListedTimes> times;
    QList<QStringList> rows;
    times.reserve(count);
    rows.reserve(count);
    // dayRows_ stays parallel to the grid's data rows: grid row r, counted from 1, is dayRows_[r -
    // 1], which is how deleteSelectedEntry reads it.
    for (int i = 0; i < count; ++i) {
        const QStringList columns = dayListColumns(result, i);
        times.append(listedTimesOf(columns));
        const auto cells = dayListCells(columns, result.recordRows()[i], settings.Admin_Opt5);
        rows.append(QStringList(cells.begin(), cells.end()));
        dayRows_.append(shownRowOf(result, i));
    }
    // The summary is shown even for an empty day, but the grid's data rows are set only when there
    // is at least one row.
    showDaySummary(times);
    if (count > 0)
        grid->setDataRows(rows);
}

void MainWindow::showDaySummary(const QList<ListedTimes>& times)
{
    // The summary strip shows only when Admin_Opt5 is off.
    const bool startEnd = !settings.Admin_Opt5;
    reportPage->setSummaryStripShown(startEnd);
    reportPage->daySummary->setSummary(summarizeDay(times, settings.Admin_Opt5), startEnd);
}

void MainWindow::updatePayPreview()
{
    ReportPage* page = reportPage;
    // With Admin_Opt5 on, the preview follows the chosen hours and minutes. Otherwise it shows the
    // rates for the day kind of reportDate_ against holidays.
    if (settings.Admin_Opt5) {
        page->payPreview->setText(durationPayPreview(work, settings, page->durationHours->choice(),
                                                     page->durationMinutes->choice()));
    } else {
        page->payPreview->setText(dayRatesPreview(work, settings, dayKindOf(reportDate_, holidays)));
    }
}

void MainWindow::setReportDate(const QDate& date)
{
    reportDate_ = date;
    ReportPage* page = reportPage;
    const EraDate era = japaneseEra(date);
    page->eraLabel->setText(era.era);
    page->yearBox->setText(era.year);
    page->monthBox->setText(date.toString(QStringLiteral("MM")));
    page->dayBox->setText(date.toString(QStringLiteral("dd")));
    page->weekdayLabel->setText(weekdayCharacter(date));
    // The day kind, taken from the date and holidays, sets the status panel's text, colours the
    // three date boxes and selects the factors used by the pay preview.
    const DayKind kind = dayKindOf(date, holidays);
    statusPanels[2]->setText(dayKindStatus(kind));
    for (DateBox* box : {page->yearBox, page->monthBox, page->dayBox})
        box->setDigitColour(dayKindColour(kind));
    // The month is filled on every date change, but the calendar page is set up from it only if
    // that page already exists.
    calendarMonth = fillCalendarMonth(date, holidays);
    if (calendarPage.isMade())
        setUpCalendarPage();
    selectFactors(work, settings, kind);
    // The preview is not computed until start-up has completed.
    if (startUpCompleted_)
        updatePayPreview();
}

void MainWindow::pickKeypadHour(GradientButton* key)
{
    keyHour = KeypadPage::digitOf(key);
    // There are ten hour keys, 0 to 9. Each one is reset and only the key for keyHour is selected,
    // so at most one hour key looks chosen.
    for (int i = 0; i <= 9; ++i) {
        GradientButton* k = keypadPage->hourKeys[i];
        setKeyNormal(k);
        if (i == keyHour)
            setKeySelected(k);
    }
    keypadPage->hourReadout->setText(QString::number(keyHour));
}

void MainWindow::pickKeypadMinuteTens(GradientButton* key)
{
    keyMinuteTens = KeypadPage::digitOf(key);
    // There are six tens keys, 0 to 5. Choosing a tens digit updates only the readout, not the
    // report page's selectors.
    for (int i = 0; i <= 5; ++i) {
        GradientButton* k = keypadPage->tensKeys[i];
        setKeyNormal(k);
        if (i == keyMinuteTens)
            setKeySelected(k);
    }
    keypadPage->minuteReadout->setText(keypadMinuteText(keyMinuteTens, keyMinuteOnes));
}

void MainWindow::pickKeypadMinuteOnes(GradientButton* key)
{
    const int d = KeypadPage::digitOf(key);
    // The ones digit completes a duration and writes it straight into the report page: with hour
    // 2, tens 3 and ones 5, the selectors get 2 hours and 35 minutes.
    reportPage->durationHours->selectText(QString::number(keyHour));
    reportPage->durationMinutes->selectText(QString::number(keyMinuteTens * 10 + d));
    keyMinuteOnes = d;
    keypadPage->minuteReadout->setText(keypadMinuteText(keyMinuteTens, keyMinuteOnes));
    // Keys 1 to 9 are handled in the loop. The 0 key is handled after it: reset, then selected
    // only when d is 0.
    for (int i = 1; i <= 9; ++i) {
        GradientButton* k = keypadPage->onesKeys[i];
        setKeyNormal(k);
        if (i == d)
            setKeySelected(k);
    }
    setKeyNormal(keypadPage->onesKeys[0]);
    if (d == 0)
        setKeySelected(keypadPage->onesKeys[0]);
}

void MainWindow::confirmKeypadDuration()
{
    // The selectors are written again from the stored digits, so a confirm also works when no ones
    // key was pressed. In that case keyMinuteOnes keeps its last or reset value. Step 6 is shown
    // after that.
    reportPage->durationHours->selectText(QString::number(keyHour));
    reportPage->durationMinutes->selectText(QString::number(keyMinuteTens * 10 + keyMinuteOnes));
    showStep(6);
}

}  // namespace daylo
