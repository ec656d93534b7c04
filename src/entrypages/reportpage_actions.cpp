// The report page's actions: registering with its questions, deleting a line and undoing
// it, correcting a line, repeating earlier work, and showing what the entry session holds.

#include "entrypages/reportpage.h"

#include "core/messages.h"
#include "entry/reportdate.h"
#include "entrypages/earlierwork.h"

namespace daylo {

namespace {

// "12/16（水）" while the report date is not today, else empty.
QString otherDayOf(const EntrySession& session)
{
    return session.reportDateIsToday() ? QString() : session.shortReportDate();
}

bool askYesNo(QWidget* owner, const QString& question)
{
    return taskMessage(owner, applicationTitle(), confirmHeading(), question, mbYes + mbNo,
                       miQuestion) == mrYes;
}
}  // namespace

void ReportPage::registerEntry()
{
    // Rows without a user belong to no one: ask for a login first.
    if (!requireLogin())
        return;
    const QString notes = form_->notes().replace(u'\n', QStringLiteral("\r\n"));
    if (editing_) {
        registerCorrection(form_->input(), notes);
        return;
    }
    const auto prepared = session_.prepareEntry(form_->input(), notes);
    if (const auto* problem = std::get_if<InputProblem>(&prepared)) {
        tellProblem(*problem);
        return;
    }
    const PreparedEntry& entry = std::get<PreparedEntry>(prepared);
    // A duration entry's pseudo start shows in the selectors, as it is stored.
    if (!entry.pseudoStartHour.isEmpty())
        form_->times().showPseudoStart(entry.pseudoStartHour);
    if (!confirmStoredTimes(entry))
        return;
    const qint64 id = session_.storeEntry(entry);
    resetEntryFields();
    showStored(id);
    emit entryStored();
}

void ReportPage::tellProblem(const InputProblem& problem)
{
    if (problem.beep)
        currentDialogs().beep();
    infoMessage(this, confirmHeading(), problem.message);
    // The keys ask for the start and the end the entry still needs.
    if (problem.missingTime && !session_.durationEntry())
        emit timeKeysRequested();
}

bool ReportPage::confirmStoredTimes(const PreparedEntry& entry)
{
    if (entry.sameStart)
        return askYesNo(this, tr("更新先の同日時＆時刻に既に業務が存在します。"));
    // One question per entry: the same start has been asked about already.
    if (entry.overlap)
        return askYesNo(this, tr("ほかの日報と時間が重なっています。登録しますか？"));
    return true;
}

void ReportPage::showStored(qint64 id)
{
    // The line as the list shows it: its time and job.
    const int line = session_.dayLineOf(id);
    QString text = tr("登録しました");
    if (const QString day = otherDayOf(session_); !day.isEmpty())
        text = tr("%1の日報を登録しました").arg(day);
    if (line > 0) {
        for (const QString& part : dayPanel_->lineTexts(line, 1, 2))
            text += partSeparator() + part;
        TextGrid* list = dayPanel_->list();
        list->setCurrentRow(line);
        list->scrollTo(list->model()->index(line - 1, 1));
    }
    dayPanel_->showNotice(text);
}

void ReportPage::deleteLine(int line)
{
    if (!requireLogin())
        return;
    dayPanel_->list()->setCurrentRow(line);
    // The row asked about, kept: the list may be read again while the question is up (the
    // share returning), and the answer is about this row, not about whatever line is there then.
    const std::optional<ShownRow> row = session_.rowOfLine(line);
    // The whole line, so the worker sees which entry goes: time, job, kind and content.
    QStringList shown;
    if (const QString day = otherDayOf(session_); !day.isEmpty())
        shown << day;
    shown << dayPanel_->lineTexts(line, 1, dayPanel_->list()->columnCount() - 1);
    if (taskMessage(this, applicationTitle(), confirmHeading(),
                    tr("削除していいですか？\r\n") + shown.join(partSeparator()), mbOK + mbCancel,
                    miQuestion) != mrOK) {
        return;
    }
    if (session_.deleteRow(row) == EntrySession::Deletion::Changed) {
        infoMessage(this, confirmHeading(),
                    tr("この日報は他の端末で変更されています。一覧を更新します。"));
    }
}

void ReportPage::editLine(int line)
{
    if (!requireLogin())
        return;
    std::optional<LineEdit> edit = session_.lineForEdit(line);
    if (!edit)
        return;
    resetEntryFields();
    fillForm(*form_, edit->work);
    form_->setNotes(QString(edit->contents.notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const auto part = [](const QString& time, int i) { return time.section(u':', i, i).toInt(); };
    if (session_.durationEntry()) {
        setDuration(part(edit->contents.atime, 0), part(edit->contents.atime, 1));
    } else {
        setStartEnd(part(edit->contents.start, 0), part(edit->contents.start, 1), part(edit->contents.end, 0),
                    part(edit->contents.end, 1));
    }
    editing_ = std::move(edit);
    dayPanel_->showEditing(dayPanel_->lineTexts(line, 1, 2).join(partSeparator()));
    dayPanel_->list()->setCurrentRow(line);
}

void ReportPage::cancelEdit()
{
    editing_.reset();
    dayPanel_->showEditing(QString());
}

void ReportPage::registerCorrection(const EntryInput& input, const QString& notes)
{
    const auto prepared = session_.prepareReplacement(input, notes, *editing_);
    if (const auto* problem = std::get_if<InputProblem>(&prepared)) {
        tellProblem(*problem);
        return;
    }
    const PreparedEntry& entry = std::get<PreparedEntry>(prepared);
    if (!confirmStoredTimes(entry))
        return;
    const ShownRow old = editing_->row;
    if (!session_.replaceRow(old, entry)) {
        cancelEdit();
        infoMessage(this, confirmHeading(), tr("この日報は他の端末で変更されています。一覧を更新します。"));
        return;
    }
    resetEntryFields();
    emit entryStored();
}

void ReportPage::showReportDate()
{
    const QString other = otherDayOf(session_);
    form_->showReportDate(session_.reportDate(), dayKindColour(session_.dayKind()), other);
    runShowingErrors(this, [this] { updatePayPreview(); });
    arrange();
}

void ReportPage::updatePayPreview()
{
    const bool shown = session_.payLineShown();
    const EntryTimes& times = form_->times();
    const QString text = shown ? session_.payPreview(times.durationHoursText(), times.durationMinutesText()) : QString();
    if (form_->showPay(text, shown))
        arrange();  // a longer line may take a second one
}

}  // namespace daylo
