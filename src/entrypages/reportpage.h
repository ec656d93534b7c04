#pragma once
// The report page in three parts: the entry form (EntryForm), the day list with its lines'
// buttons and bars (DayListPanel) beside or below it, and the share's bar above the list
// (ShareBar). The page shows the entry session in them and runs the worker's actions on it:
// registering with its questions, deleting and correcting a line, undoing, repeating
// earlier work.

#include "entry/entrydraft.h"
#include "entry/entrysession.h"
#include "entry/sharestate.h"
#include "entrypages/daylistpanel.h"
#include "entrypages/entryform.h"
#include "entrypages/sharebar.h"
#include "entrypages/startendpage.h"

namespace daylo {

class EarlierWork;

class ReportPage : public QWidget {
    Q_OBJECT

public:
    explicit ReportPage(EntrySession& session, QWidget* parent = nullptr);

    // What the office's settings name the three items.
    void setCaptions(const QString& job, const QString& kind, const QString& content);
    // Start/end selectors or the duration selectors, as the file says entries are given.
    void showEntryMode(bool durationEntry);

    // The pickers' choices.
    void setJob(const JobLine& job) { form_->setJob(job); }
    void setWorkKind(const QString& kind) { form_->setWorkKind(kind); }
    void setWorkContent(const QString& content) { form_->setWorkContent(content); }
    void setDuration(int hours, int minutes) { form_->times().setDuration(hours, minutes); }
    // Chooses the start and end selectors' items; -1 leaves a selector without a choice.
    void setStartEnd(int startHour, int startMinute, int endHour, int endMinute);
    std::pair<KeyedTime, KeyedTime> startEnd() const { return form_->times().startEnd(); }
    QString workKind() const { return form_->workKind(); }
    QString customerId() const { return form_->job().orderId; }

    // Empties the job, kind, content and time fields (the notes stay).
    void resetEntryFields();
    // Empties everything a worker may have left, the notes too, and closes the panels.
    void clearForNextWorker();
    TextGrid* dayList() const { return dayPanel_->list(); }

    // Docks the entry form to the left (a landscape page) or the top (portrait).
    void arrange();
    // After a registration: 「登録しました」 with the stored time and job, its line marked.
    void showStored(qint64 id);
    // What the fields hold now, for the worker and date of the session, and back.
    EntryDraft draft() const;
    void restoreDraft(const EntryDraft& draft);
    // A line over the list for a while, as 「登録しました」 is shown.
    void showNotice(const QString& text) { dayPanel_->showNotice(text); }
    // 「修正」 of the line just stored (the one the list marks).
    void correctStoredLine();
    // Across the top of the day list while the tablet serves, entries wait or its store
    // cannot be used: what the tablet holds.
    void showShareState(const ShareState& state);

signals:
    // An action needs a worker: the page has said so.
    void loginRequired();
    // The job, kind, content and time fields were emptied (after a registration too).
    void entryFieldsReset();
    // 「今週・今月」: the logged-in worker's hours around the report date.
    void hoursRequested();
    // A field or the notes changed (by the worker or the program).
    void fieldsEdited();
    // An entry was registered (「登録しました」 is shown) or a correction stored.
    void entryStored();
    // The start and end keys: asked for by their button, or by a registration without times.
    void timeKeysRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectParts();
    void connectSession();
    void showLanguage();
    // What the worker asked for with the form's buttons.
    void act(EntryForm::Action action);
    // Runs an action; an error it raises is shown and the page goes on.
    void guarded(const std::function<void()>& action);
    bool requireLogin();

    void registerEntry();
    bool confirmStoredTimes(const PreparedEntry& entry);
    // The entry's input refused: the message, and the keys where the times are missing.
    void tellProblem(const InputProblem& problem);
    void deleteLine(int line);
    // 「修正」: the line's row into the form; registering then replaces it.
    void editLine(int line);
    void cancelEdit();
    void registerCorrection(const EntryInput& input, const QString& notes);
    void showReportDate();
    void updatePayPreview();

    EntrySession& session_;
    EntryForm* form_;
    DayListPanel* dayPanel_;
    ShareBar* shareBar_;
    EarlierWork* earlierWork_;
    // The line being corrected, named in a bar over the list.
    std::optional<LineEdit> editing_;
};

}  // namespace daylo
