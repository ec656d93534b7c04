#pragma once
// The report page: the report date, the time selectors of the entry mode, the job, work
// kind, work content and notes, the register button, and the day list below or beside.
// It shows the entry session and runs the worker's actions on it: registering with its
// questions, deleting a line, undoing, repeating earlier work.

#include "entry/entrydraft.h"
#include "entry/entrysession.h"
#include "entrypages/daylineactions.h"
#include "entrypages/daysummaryview.h"
#include "entrypages/startendpage.h"
#include "pages/look.h"
#include "pages/textgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace daylo {

// The worker's recent choices over the report page: a tap on one chooses it.
class RecentWorkPanel : public QFrame {
    Q_OBJECT
public:
    RecentWorkPanel(QWidget* parent, const QString& name, const TranslatedText& title);
    // Shows one button per caption, newest first, centred over the parent.
    void showChoices(const QStringList& captions);
    QList<GradientButton*> choiceButtons() const { return buttons_; }

signals:
    void chosen(int index);

private:
    QLabel* title_;
    GradientButton* closeButton_;
    QList<GradientButton*> buttons_;
};

// A selector whose text is empty while nothing is chosen.
class TimeSelector : public QComboBox {
    Q_OBJECT
public:
    TimeSelector(const QString& name, const QStringList& choices, QWidget* parent);
    // The chosen item's text, empty when none is chosen.
    QString choice() const { return currentIndex() < 0 ? QString() : currentText(); }
    // Chooses the item spelled exactly `text`; none when there is no such item.
    void selectText(const QString& text);
    void clearSelection() { setCurrentIndex(-1); }
    int preferredWidth() const;
    void showPopup() override;
    // Outlined while nothing is chosen: a time the entry still needs.
    void setOutlinedWhenEmpty(bool outlined);
    bool outlined() const { return outlineWhenEmpty_ && currentIndex() < 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool outlineWhenEmpty_ = false;
};

// A date box: bold digits on the dark background, their colour marking the day kind.
class DateBox : public QLabel {
    Q_OBJECT
public:
    DateBox(const QString& name, QWidget* parent);
    void setDigitColour(const QColor& c);
    QColor digitColour() const { return palette().color(QPalette::WindowText); }
};

class ReportPage : public QWidget {
    Q_OBJECT

public:
    explicit ReportPage(EntrySession& session, QWidget* parent = nullptr);

    // What the office's settings name the three items.
    void setCaptions(const QString& job, const QString& kind, const QString& content);
    // Start/end selectors or the duration selectors, as the file says entries are given.
    void showEntryMode(bool durationEntry);

    // The pickers' choices.
    void setJob(const JobLine& job);
    void setWorkKind(const QString& kind);
    void setWorkContent(const QString& content);
    void setDuration(int hours, int minutes);
    // Chooses the start and end selectors' items; -1 leaves a selector without a choice.
    void setStartEnd(int startHour, int startMinute, int endHour, int endMinute);
    std::pair<KeyedTime, KeyedTime> startEnd() const;
    QString job() const { return jobEdit_->text(); }
    QString workKind() const { return kindEdit_->text(); }
    QString customerId() const { return customerId_; }

    // Empties the job, kind, content and time fields (the notes stay).
    void resetEntryFields();
    // Empties everything a worker may have left, the notes too, and closes the panels.
    void clearForNextWorker();
    TextGrid* dayList() const { return dayList_; }

    // The strip needs room only for start/end entries.
    void setSummaryStripShown(bool shown);
    // Docks the entry panel to the left (a landscape page) or the top (portrait).
    void arrange();
    bool isLandscape() const { return landscape_; }
    // After a registration: 「登録しました」 with the stored time and job, its line marked.
    void showStored(qint64 id);
    static constexpr int kStoredSeconds = 6;
    // What the fields hold now, for the worker and date of the session, and back.
    EntryDraft draft() const;
    void restoreDraft(const EntryDraft& draft);
    // A line over the list for a while, as 「登録しました」 is shown.
    void showNotice(const QString& text);
    // 「修正」 of the line just stored (the one the list marks).
    void correctStoredLine();
    // Across the top of the day list while the shared file cannot be reached (or does not
    // answer) or anything waits on the tablet to be sent: what the tablet holds.
    void showShareState(bool shown, bool notAnswering, int unsent);
    // On the same bar: entries that wait for another file, and a store of the tablet that
    // that cannot be opened, or one put aside damaged (their paths; empty when not so).
    void showOutboxNotes(int elsewhere, const QString& elsewherePath, const QString& storeUnusable,
                         const QString& storeAside);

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
    void buildEntryPanel();
    void buildDayArea();
    void showCaptions();
    // Places the entry fields for a panel `width` wide; returns the height they take. A
    // compact panel (a landscape page too low for the whole one) gives up margins and the
    // notes' second line and, last, the pay line's second line.
    enum class Fit { Whole, Compact, OneLinePay };
    int layoutEntryPanel(int width, Fit fit = Fit::Whole);
    // Places widgets side by side from `x`, centred on a row `height` high; returns the end.
    static int placeRow(const QList<QWidget*>& row, int x, int y, int height);
    void connectActions();
    // Runs an action; an error it raises is shown and the page goes on.
    void guarded(const std::function<void()>& action);
    bool requireLogin();

    void registerEntry();
    EntryInput entryInput() const;
    bool confirmStoredTimes(const PreparedEntry& entry);
    void deleteSelectedLine();
    // 「修正」: the line's row into the form; registering then replaces it.
    void editLine(int line);
    void cancelEdit();
    void registerCorrection(const EntryInput& input, const QString& notes);
    // The entry's input refused: the message, and the keys where the times are missing.
    void tellProblem(const InputProblem& problem);
    void showUndoCountdown();
    void repeatLastWork();
    void showRecentWork();
    void showPhrases();
    void addToNotes(const QString& text);
    void applyProposal(const WorkProposal& proposal);
    // A job sheet's number read at the reader: the job as a pick from the job list fills it.
    void fillScannedJob(const QString& number);
    void showReportDate();
    // "12/16（水）" while the report date is not today, else empty.
    QString otherDayText() const;
    void showDay();
    void updatePayPreview();
    void showKeyedDuration();

    EntrySession& session_;
    QString customerId_;  // the picked job's customer, for the per-customer lists
    bool landscape_ = true;
    bool stripShown_ = false;

    QWidget* entryPanel_;
    QLabel* eraLabel_;
    DateBox* yearBox_;
    DateBox* monthBox_;
    DateBox* dayBox_;
    QLabel* weekdayLabel_;
    // Amber behind the date, and a line over 「登　録」 naming it, while it is not today.
    QWidget* datePanel_;
    QLabel* otherDayLine_;
    QList<QWidget*> dateRow_, startEndRow_, durationRow_;  // each row's widgets in order
    QWidget* startEndPanel_;
    TimeSelector* startHour_;
    TimeSelector* startMinute_;
    TimeSelector* endHour_;
    TimeSelector* endMinute_;
    GradientButton* timeKeysButton_;  // opens the start and end keys
    QLabel* keyedDuration_;           // "＝ 4時間15分"
    QWidget* durationPanel_;
    TimeSelector* durationHours_;
    TimeSelector* durationMinutes_;
    QLabel* jobTitle_;
    QLabel* kindTitle_;
    QLabel* contentTitle_;
    QLabel* notesTitle_;
    // The office's names for the job, the kind and the content, shown as stored.
    QString jobCaption_, kindCaption_, contentCaption_;
    QLineEdit* jobEdit_;
    QLineEdit* kindEdit_;
    QLineEdit* contentEdit_;
    QWidget* jobInfo_;
    QLabel* jobCustomer_;
    QLabel* jobName_;
    QPlainTextEdit* notesEdit_;
    GradientButton* registerButton_;
    QCheckBox* noWorkTimeCheck_;  // "作業時間を無効(納品等)": kept, never set by the worker
    QLabel* payPreview_;
    GradientButton* repeatButton_;  // 「前回と同じ」
    GradientButton* recentButton_;  // 「最近の作業」
    GradientButton* hoursButton_;   // 「今週・今月」
    RecentWorkPanel* recentPanel_;
    RecentWorkPanel* phrasePanel_;  // one tap adds a phrase or a recent note to the notes
    GradientButton* phraseButton_;
    QStringList phraseTexts_;       // what each choice of the phrase panel adds
    TextGrid* dayList_;
    DayLineActions* lineActions_;
    DaySummaryView* daySummary_;
    // The line being corrected, in a bar over the list with the button that gives it up.
    std::optional<LineEdit> editing_;
    QWidget* editBar_;
    QLabel* editingLine_;
    QString editingShown_;  // the line's time and job
    QString editingText() const;
    GradientButton* cancelEditButton_;
    QTimer undoTick_;  // the undo bar's countdown
    // Over the bottom of the page after a deletion: 「削除しました」 and 「元に戻す」.
    QWidget* undoBar_;
    QLabel* undoLabel_;
    GradientButton* undoButton_;
    // Over the list after a registration, for a few seconds.
    QWidget* storedBar_;
    QLabel* storedLabel_;
    QTimer storedTimer_;
    // While the tablet serves itself (see showShareState).
    QWidget* shareBar_;
    QLabel* shareLabel_;
    bool fromTablet_ = false;
    int unsent_ = 0;
    bool notAnswering_ = false;
    int elsewhere_ = 0;
    QString elsewherePath_;
    QString storeUnusable_, storeAside_;
    QString shareText() const;
    void updateShareBar();
};

}  // namespace daylo
