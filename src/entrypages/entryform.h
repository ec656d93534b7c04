#pragma once
// The report page's entry form: the report date, the times of the entry mode, the job,
// work kind, work content and notes, 「登　録」 with the name of the worker it registers
// for, the pay line and the ways to earlier work. It holds what the worker keys and says
// what they ask for; the page runs it.

#include "entry/entrysession.h"
#include "entry/registration.h"
#include "entrypages/entryfields.h"
#include "entrypages/entrytimes.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <array>

namespace daylo {

class EntryForm : public QWidget {
    Q_OBJECT

public:
    // What the worker asks for with the form's buttons.
    enum class Action { Register, RepeatLast, RecentWork, Hours, Phrases, TimeKeys };
    Q_ENUM(Action)
    // A compact form (a landscape page too low for the whole one) gives up margins and the
    // notes' second line and, last, the pay line's second line.
    enum class Fit { Whole, Compact, OneLinePay };

    explicit EntryForm(QWidget* parent);

    EntryTimes& times() { return *times_; }
    const EntryTimes& times() const { return *times_; }
    // What the office's settings name the three items.
    void setCaptions(const QString& job, const QString& kind, const QString& content);
    // The captions again, in the language in force (ours stand where the office has none).
    void showCaptions();
    // The three items' titles as shown: the office's names, or ours where it has none.
    QStringList shownCaptions() const;

    void setJob(const JobLine& job) { job_.set(job); }
    JobLine job() const { return job_.job(); }
    void setWorkKind(const QString& kind) { kindEdit_->setText(kind); }
    QString workKind() const { return kindEdit_->text(); }
    void setWorkContent(const QString& content) { contentEdit_->setText(content); }
    QString workContent() const { return contentEdit_->text(); }
    // The notes as the editor holds them (line breaks "\n").
    QString notes() const { return notesEdit_->toPlainText(); }
    void setNotes(const QString& notes) { notesEdit_->setPlainText(notes); }
    // A phrase or note added on a line of its own at the end.
    void addToNotes(const QString& text);
    // The fields as an entry's input.
    EntryInput input() const;
    // Empties the job, kind, content and time fields (the notes stay).
    void clearEntryFields();

    // The report date in the date boxes; `otherDay` ("12/16（水）") names a date that is not
    // today, over 「登　録」.
    void showReportDate(const QDate& date, const QColor& digits, const QString& otherDay);
    // The pay line; true when what it shows changed.
    bool showPay(const QString& text, bool shown);
    // The logged-in worker's name beside 「登　録」, and the ways to their earlier work
    // (nobody: none).
    void showWorker(const Worker& worker);
    // Places the fields for a form `width` wide; returns the height they take.
    int layoutFor(int width, Fit fit = Fit::Whole);

signals:
    void asked(daylo::EntryForm::Action action);
    // A field or the notes changed (by the worker or the program).
    void edited();

private:
    void buildFields();
    void buildButtons();
    // The job, kind, content and notes from `y`; returns where the next row starts.
    int placeFields(int left, int right, int y, bool compact);
    // 「登　録」 with the worker's name and the day that is not today; returns the next row.
    int placeRegisterRow(int left, int right, int y, bool compact);

    ReportDateRow dateRow_;
    EntryTimes* times_;
    JobField job_;
    // The job's, kind's, content's and notes' titles at the left of their fields.
    std::array<QLabel*, 4> titles_;
    // The office's names for the job, the kind and the content, shown as stored.
    QStringList captions_;
    QLineEdit* kindEdit_;
    QLineEdit* contentEdit_;
    QPlainTextEdit* notesEdit_;
    GradientButton* phraseButton_;
    // Amber, over 「登　録」 (beside it in a compact form), while the date is not today.
    QLabel* otherDayLine_;
    GradientButton* registerButton_;
    QLabel* workerLabel_;  // "山田 太郎 さんの日報", beside 「登　録」
    QString workerName_;
    QCheckBox* noWorkTimeCheck_;  // "作業時間を無効(納品等)": kept, never set by the worker
    QLabel* payPreview_;
    QString payText_;  // the whole pay line (the label may show it shortened)
    // 「前回と同じ」, 「最近の作業」 and 「今週・今月」, side by side.
    std::array<GradientButton*, 3> workButtons_;
};

}  // namespace daylo
