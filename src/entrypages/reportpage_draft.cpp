// The report page's fields as a draft kept against a crash, and back.

#include "entrypages/reportpage.h"

namespace daylo {

// Copies the worker, the report date, the job line, the kind, content, notes, start, end and
// duration from the form into one EntryDraft. While a stored line is being corrected, that row's
// dialyId is kept as `correcting`.
EntryDraft ReportPage::draft() const
{
    EntryDraft d;
    d.workerId = session_.worker().id;
    d.reportDate = session_.reportDate();
    const JobLine job = form_->job();
    d.jobNumber = job.number;
    d.customer = job.customer;
    d.jobTitle = job.title;
    d.orderId = job.orderId;
    d.workKind = form_->workKind();
    d.workContent = form_->workContent();
    d.notes = form_->notes();
    const auto [start, end] = startEnd();
    d.startHour = start.hour;
    d.startMinute = start.minute;
    d.endHour = end.hour;
    d.endMinute = end.minute;
    std::tie(d.durationHours, d.durationMinutes) = form_->times().duration();
    if (editing_)
        d.correcting = editing_->row.dialyId.toString();
    return d;
}

// Puts the job, kind, content, times and notes back into the form. The draft's workerId,
// reportDate and correcting fields are not read here.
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
    // Both or neither: a duration with one part missing is none.
    setDuration(d.durationHours, d.durationMinutes);
    form_->setNotes(d.notes);
}

void ReportPage::correctStoredLine()
{
    // Only a row above 0 is opened for correcting, so row 0 and a negative row are passed over.
    const int line = dayList()->currentRow();
    if (line > 0)
        editLine(line);
}

}  // namespace daylo
