// The report page's fields as a draft kept against a crash, and back.

#include "entrypages/reportpage.h"

namespace daylo {

EntryDraft ReportPage::draft() const
{
    EntryDraft d;
    d.workerId = session_.worker().id;
    d.reportDate = session_.reportDate();
    d.jobNumber = jobEdit_->text();
    d.customer = jobCustomer_->text();
    d.jobTitle = jobName_->text();
    d.orderId = customerId_;
    d.workKind = kindEdit_->text();
    d.workContent = contentEdit_->text();
    d.notes = notesEdit_->toPlainText();
    const auto [start, end] = startEnd();
    d.startHour = start.hour;
    d.startMinute = start.minute;
    d.endHour = end.hour;
    d.endMinute = end.minute;
    const auto value = [](const TimeSelector* s) { return s->currentIndex() < 0 ? -1 : s->choice().toInt(); };
    d.durationHours = value(durationHours_);
    d.durationMinutes = value(durationMinutes_);
    if (editing_)
        d.correcting = editing_->row.dialyId.toString();
    return d;
}

void ReportPage::restoreDraft(const EntryDraft& d)
{
    JobLine job;
    job.number = d.jobNumber;
    job.customer = d.customer;
    job.title = d.jobTitle;
    job.orderId = d.orderId;
    setJob(job);
    setWorkKind(d.workKind);
    setWorkContent(d.workContent);
    setStartEnd(d.startHour, d.startMinute, d.endHour, d.endMinute);
    if (d.durationHours >= 0 && d.durationMinutes >= 0) {
        setDuration(d.durationHours, d.durationMinutes);
    } else {
        durationHours_->clearSelection();
        durationMinutes_->clearSelection();
    }
    notesEdit_->setPlainText(d.notes);
}

void ReportPage::correctStoredLine()
{
    const int line = dayList_->currentRow();
    if (line > 0)
        editLine(line);
}

void ReportPage::showNotice(const QString& text)
{
    storedLabel_->setText(QFontMetrics(storedLabel_->font()).elidedText(text, Qt::ElideRight, storedLabel_->width()));
    storedLabel_->setAccessibleName(text);
    storedBar_->show();
    arrange();
    storedTimer_.start(kStoredSeconds * 1000);
}

}  // namespace daylo
