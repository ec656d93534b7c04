#pragma once
// The report page: the report date, the time selectors of the entry mode, the job, work
// kind, work content and notes, the register button, and the day list below or beside.

#include "daysummaryview.h"
#include "look.h"
#include "textgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace daylo {

// The worker's recent choices over the report page: a tap on one chooses it.
class RecentWorkPanel : public QFrame {
    Q_OBJECT
public:
    explicit RecentWorkPanel(QWidget* parent);
    // Shows one button per caption, newest first, centred over the parent.
    void showChoices(const QStringList& captions);
    QList<GradientButton*> choiceButtons() const { return buttons_; }
    GradientButton* closeButton;

signals:
    void chosen(int index);

private:
    QLabel* title_;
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
    explicit ReportPage(QWidget* parent = nullptr);

    QWidget* entryPanel;
    QLabel* eraLabel;
    DateBox* yearBox;
    DateBox* monthBox;
    DateBox* dayBox;
    QLabel* weekdayLabel;
    QWidget* startEndPanel;
    TimeSelector* startHour;
    TimeSelector* startMinute;
    TimeSelector* endHour;
    TimeSelector* endMinute;
    QWidget* durationPanel;
    TimeSelector* durationHours;
    TimeSelector* durationMinutes;
    QLabel* jobTitle;
    QLabel* kindTitle;
    QLabel* contentTitle;
    QLineEdit* jobEdit;
    QLineEdit* kindEdit;
    QLineEdit* contentEdit;
    QWidget* jobInfo;
    QLabel* jobCustomer;
    QLabel* jobName;
    QPlainTextEdit* notesEdit;
    GradientButton* registerButton;
    QCheckBox* noWorkTimeCheck;
    // What the registration will store (duration entries) or the day's rates (start/end).
    QLabel* payPreview;
    GradientButton* repeatButton;  // 「前回と同じ」
    GradientButton* recentButton;  // 「最近の作業」
    RecentWorkPanel* recentPanel;
    TextGrid* dayList;
    DaySummaryView* daySummary;
    // Over the bottom of the page after a deletion: 「削除しました」 and 「元に戻す」.
    QWidget* undoBar;
    QLabel* undoLabel;
    GradientButton* undoButton;

    // The strip needs room only for start/end entries.
    void setSummaryStripShown(bool shown);

    // Docks entryPanel to the left (landscape) or the top (portrait) and lays out the rest.
    void arrange(bool landscape);
    bool isLandscape() const { return landscape_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutEntryPanel();
    bool landscape_ = true;
    bool stripShown_ = false;
};

}  // namespace daylo
