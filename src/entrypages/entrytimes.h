#pragma once
// The entry form's times: the start and end selectors with the keys' button and the
// duration they make, or the duration's hours and minutes, as the file says entries are
// given.

#include "entry/registration.h"
#include "entrypages/entryfields.h"
#include "entrypages/startendpage.h"

#include <QObject>

namespace daylo {

class EntryTimes : public QObject {
    Q_OBJECT

public:
    explicit EntryTimes(QWidget* form);

    void showMode(bool durationEntry);
    bool durationMode() const { return durationMode_; }
    // Chooses the selectors' items; -1 leaves a selector without a choice.
    void setStartEnd(int startHour, int startMinute, int endHour, int endMinute);
    std::pair<KeyedTime, KeyedTime> startEnd() const;
    // The start's items spelled `hour` and `minute` (earlier work repeated).
    void selectStart(const QString& hour, const QString& minute);
    // Both parts, or none when either is -1.
    void setDuration(int hours, int minutes);
    // The duration's hours and minutes; -1 where none is chosen.
    std::pair<int, int> duration() const { return {durationHours_->value(), durationMinutes_->value()}; }
    QString durationHoursText() const { return durationHours_->choice(); }
    QString durationMinutesText() const { return durationMinutes_->choice(); }
    void clear();
    // The selectors' texts into an entry's input.
    void fillInput(EntryInput& input) const;
    // A duration entry's pseudo start in the selectors, as it is stored.
    void showPseudoStart(const QString& hour);
    // "＝ 4時間15分" after the selectors once both times are chosen; true when it changed.
    bool showKeyedDuration();

    // Places the selectors from `y` between `left` and `right`; the duration goes after the
    // date (`date`) where the selectors' row has no room. Returns where the next row starts.
    int place(int left, int right, int y, const QRect& date);

signals:
    // A selector's choice changed (by the worker or the program).
    void changed();
    // The duration's hours or minutes changed.
    void durationChanged();
    // The keys' button was tapped.
    void keysRequested();

private:
    bool durationMode_ = false;
    QWidget* startEndPanel_;
    TimeSelector* startHour_;
    TimeSelector* startMinute_;
    TimeSelector* endHour_;
    TimeSelector* endMinute_;
    GradientButton* keysButton_;  // opens the start and end keys
    QLabel* keyedDuration_;       // "＝ 4時間15分"
    QWidget* durationPanel_;
    TimeSelector* durationHours_;
    TimeSelector* durationMinutes_;
    QList<QWidget*> startEndRow_, durationRow_;  // each row's widgets in order
};

}  // namespace daylo
