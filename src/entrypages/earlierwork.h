#pragma once
// The ways to earlier work on the report page: 「前回と同じ」, 「最近の作業」, the phrases and
// the worker's recent notes for the notes, and a job sheet's number read at the reader.
// Each fills the entry form.

#include "entry/entrysession.h"
#include "entrypages/entryform.h"
#include "entrypages/recentworkpanel.h"

namespace daylo {

class EarlierWork : public QObject {
    Q_OBJECT

public:
    // The panels of choices are centred over `page`.
    EarlierWork(EntrySession& session, EntryForm& form, QWidget* page);

    void repeatLast();
    void showRecent();
    void showPhrases();
    // The job as a pick from the job list would fill it.
    void fillScannedJob(const QString& number);
    // Closes the recent work's panel, and the phrases' too when `all`.
    void hidePanels(bool all);

private:
    EntrySession& session_;
    EntryForm& form_;
    QWidget* page_;
    RecentWorkPanel* recentPanel_;
    RecentWorkPanel* phrasePanel_;  // one tap adds a phrase or a recent note to the notes
    QStringList phraseTexts_;       // what each choice of the phrase panel adds
};

// Work repeated, recent or of a line to correct: its job, kind and content into the form.
void fillForm(EntryForm& form, const WorkProposal& proposal);

}  // namespace daylo
