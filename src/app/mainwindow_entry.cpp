// The report page's handlers: registration, the day list, the report date and the keypad.

#include "mainwindow.h"

#include "common.h"
#include "keypad.h"
#include "keypadpage.h"
#include "master.h"
#include "pickerpages.h"
#include "ratepage.h"
#include "registration.h"
#include "reportdate.h"
#include "reportpage.h"

#include <QStackedWidget>

namespace daylo {

QString Tftdwdialy::ReportDateText() const
{
    return daylo::ReportDateText(reportDate_);
}

void Tftdwdialy::GradBtn1Click()
{
    TReportPage* page = TabSheet3;
    // Rows without a user belong to no one: ask for a login first.
    if (userId().isEmpty()) {
        InfoMessage(this, QStringLiteral("確認"), QStringLiteral("ログインしてください。"));
        showPage(TabSheet9);
        return;
    }
    const bool duration = settings.Admin_Opt5;
    EntryInput in;
    in.durationMode = duration;
    in.shour = page->shour->Text();
    in.stime = page->stime->Text();
    in.ehour = page->ehour->Text();
    in.etime = page->etime->Text();
    in.NHour = page->NHour->Text();
    in.Ntime = page->Ntime->Text();
    in.wdata1 = page->wdata1->text();
    in.wdata2 = page->wdata2->text();
    in.wdata3 = page->wdata3->text();
    in.wtitle1 = page->wtitle1->text();
    in.wtitle2 = page->wtitle2->text();
    in.wtitle3 = page->wtitle3->text();
    if (const auto problem = CheckEntryInput(in)) {
        if (problem->beep)
            CurrentDialogs().beep();
        InfoMessage(this, QStringLiteral("確認"), problem->message);
        return;
    }
    ComputeDerivedRates(work, settings);
    QString start, end;
    if (duration) {
        // Duration entries get a pseudo start hour: their place in the day's list.
        const QString n = QString::number(DayEntryCount + 1);
        page->shour->selectText(n);
        page->ehour->selectText(n);
        page->stime->selectText(QStringLiteral("00"));
        page->etime->selectText(QStringLiteral("00"));
        start = end = EntryTimeText(n, QStringLiteral("00"));
    } else {
        start = EntryTimeText(in.shour, in.stime);
        end = EntryTimeText(in.ehour, in.etime);
    }
    ComputeEntryFigures(work, duration, in.NHour, in.Ntime);
    if (HasEntryAt(data_, userId(), ReportDateText(), start) &&
        TaskMessage(this, QString::fromUtf16(kApplicationTitle), QStringLiteral("確認"),
                    QStringLiteral("更新先の同日時＆時刻に既に業務が存在します。"), mbYes + mbNo,
                    miQuestion) != mrYes) {
        return;
    }
    ReportRow row;
    row.user = userId();
    row.date = ReportDateText();
    row.start = start;
    row.end = end;
    row.wdata1 = in.wdata1;
    row.wdata2 = in.wdata2;
    row.wdata3 = in.wdata3;
    row.notes = page->Wdialy_notes->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    row.figures = StoredFormOf(work);
    InsertReportRow(data_, row);
    ResetEntryFields();
    LoadDayList();
}

void Tftdwdialy::ResetEntryFields()
{
    KeyHour = KeyMinuteTens = KeyMinuteOnes = 0;
    if (TabSheet2.isMade())
        resetKeypad();
    TReportPage* page = TabSheet3;
    page->wdata1->clear();
    page->wdata2->clear();
    page->wdata3->clear();
    page->projectCompany->clear();
    page->projectName->clear();
    for (TTimeSelector* s : {page->NHour, page->Ntime, page->shour, page->stime, page->ehour, page->etime})
        s->clearSelection();
}

TKeypadPage* Tftdwdialy::makeKeypadPage()
{
    auto* pad = new TKeypadPage(PageControl1);
    addPage(pad, QStringLiteral("作業時間"));
    onClick(pad->GradBtn9, [this] { GradBtn9Click(); });
    for (TGradBtn* k : pad->hourKeys)
        onClick(k, [this, k] { hours01Click(k); });
    for (TGradBtn* k : pad->tensKeys)
        onClick(k, [this, k] { minutesBtn10Click(k); });
    for (TGradBtn* k : pad->onesKeys)
        onClick(k, [this, k] { minutesBtn01Click(k); });
    return pad;
}

// The keypad as a new entry finds it: nothing read, no key chosen but the 0 minutes.
void Tftdwdialy::resetKeypad()
{
    TKeypadPage* pad = TabSheet2;
    pad->tempHour->clear();
    pad->tempTime->clear();
    for (TGradBtn* key : pad->hourKeys + pad->tensKeys + pad->onesKeys)
        SetKeyNormal(key);
    pad->onesKeys[0]->setColors(7099731, 7099731, 7099731);
}

void Tftdwdialy::LoadDayList()
{
    TStringGrid* grid = TabSheet3->dialygrid;
    grid->clearDataRows();
    DayEntryCount = 0;
    QueryDayList(data_, userId(), ReportDateText());
    const QList<QStringList>& columns = data_.ResultColumns();
    DayEntryCount = int(columns.size());
    if (columns.isEmpty())
        return;
    QList<QStringList> rows;
    rows.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        const auto cells = DayListCells(columns[i], data_.ResultRows()[i], settings.Admin_Opt5);
        rows.append(QStringList(cells.begin(), cells.end()));
    }
    grid->setDataRows(rows);
}

void Tftdwdialy::dialygridDblClick()
{
    if (userId().isEmpty()) {
        InfoMessage(this, QStringLiteral("確認"), QStringLiteral("ログインしてください。"));
        showPage(TabSheet9);
        return;
    }
    TStringGrid* grid = TabSheet3->dialygrid;
    const int r = grid->Row();
    if (TaskMessage(this, QString::fromUtf16(kApplicationTitle), QStringLiteral("確認"),
                    QStringLiteral("削除していいですか？\r\n") + grid->Cells(3, r), mbOK + mbCancel,
                    miQuestion) != mrOK) {
        return;
    }
    if (DeleteReportRow(data_, ShownRowOf(grid->Cells(0, r))) == 0) {
        InfoMessage(this, QStringLiteral("確認"),
                    QStringLiteral("この日報は他の端末で変更されています。一覧を更新します。"));
    }
    LoadDayList();
}

void Tftdwdialy::SetReportDate(const QDate& date)
{
    reportDate_ = date;
    TReportPage* page = TabSheet3;
    const EraDate era = JapaneseEra(date);
    page->eraLabel->setText(era.era);
    page->YERBOX->setText(era.year);
    page->MTHBOX->setText(date.toString(QStringLiteral("MM")));
    page->DAYBOX->setText(date.toString(QStringLiteral("dd")));
    page->Weekpl->setText(WeekdayCharacter(date));
    const DayKind kind = DayKindOf(date, HolidayList);
    statusPanels[2]->setText(DayKindStatus(kind));
    for (TDateBox* box : {page->YERBOX, page->MTHBOX, page->DAYBOX})
        box->setDigitColour(DayKindColour(kind));
    calendarMonth = FillCalendarMonth(date, HolidayList);
    if (TabSheet1.isMade())
        setUpCalendarPage();
    SelectFactors(work, settings, kind);
}

void Tftdwdialy::hours01Click(TGradBtn* key)
{
    KeyHour = TKeypadPage::digitOf(key);
    for (int i = 0; i <= 9; ++i) {
        TGradBtn* k = TabSheet2->hourKeys[i];
        SetKeyNormal(k);
        if (i == KeyHour)
            SetKeySelected(k);
    }
    TabSheet2->tempHour->setText(QString::number(KeyHour));
}

void Tftdwdialy::minutesBtn10Click(TGradBtn* key)
{
    KeyMinuteTens = TKeypadPage::digitOf(key);
    for (int i = 0; i <= 5; ++i) {
        TGradBtn* k = TabSheet2->tensKeys[i];
        SetKeyNormal(k);
        if (i == KeyMinuteTens)
            SetKeySelected(k);
    }
    TabSheet2->tempTime->setText(KeypadMinuteText(KeyMinuteTens, KeyMinuteOnes));
}

void Tftdwdialy::minutesBtn01Click(TGradBtn* key)
{
    const int d = TKeypadPage::digitOf(key);
    TabSheet3->NHour->selectText(QString::number(KeyHour));
    TabSheet3->Ntime->selectText(QString::number(KeyMinuteTens * 10 + d));
    KeyMinuteOnes = d;
    TabSheet2->tempTime->setText(KeypadMinuteText(KeyMinuteTens, KeyMinuteOnes));
    for (int i = 1; i <= 9; ++i) {
        TGradBtn* k = TabSheet2->onesKeys[i];
        SetKeyNormal(k);
        if (i == d)
            SetKeySelected(k);
    }
    SetKeyNormal(TabSheet2->onesKeys[0]);
    if (d == 0)
        SetKeySelected(TabSheet2->onesKeys[0]);
}

void Tftdwdialy::GradBtn9Click()
{
    TabSheet3->NHour->selectText(QString::number(KeyHour));
    TabSheet3->Ntime->selectText(QString::number(KeyMinuteTens * 10 + KeyMinuteOnes));
    ShowStep(6);
}

}  // namespace daylo
