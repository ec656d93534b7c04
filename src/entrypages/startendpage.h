#pragma once
// The wizard's time page for start and end entries: the start and the end side by side,
// large keys for the hour and the minute of the one being keyed, and "確　認". What is
// keyed goes to the report page's selectors as it is keyed, so it is what is stored. The
// end's minute, keyed with both times whole, confirms by itself; 確認 stays for a worker
// who changed only the start or keyed the end's minute first.

#include "entrypages/keyblock.h"

namespace daylo {

// A time of day being keyed: -1 where nothing is keyed yet.
struct KeyedTime {
    int hour = -1, minute = -1;
    bool operator==(const KeyedTime&) const = default;
};

class StartEndPage : public QWidget {
    Q_OBJECT

public:
    explicit StartEndPage(QWidget* parent = nullptr);

    // Shows the times the report page holds; the start is keyed first, the end when the
    // start is there already.
    void showTimes(KeyedTime start, KeyedTime end);
    void reset() { showTimes({}, {}); }
    KeyedTime start() const { return times_[0]; }
    KeyedTime end() const { return times_[1]; }
    // 0: the start is being keyed, 1: the end.
    int keyedSide() const { return side_; }

signals:
    void timesKeyed(KeyedTime start, KeyedTime end);
    // 確認, or the end's minute completing both times.
    void timesConfirmed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void chooseSide(int side);
    void pickHour(int hour);
    void pickMinute(int minute);
    void showState();

    GradientPanel* header_;
    QWidget* pad_;
    GradientButton* sideButtons_[2];  // 開始 and 終了, each showing its time
    KeyBlock hourBlock_, minuteBlock_;
    GradientButton* confirmButton_;
    QLabel* duration_;  // "＝ 4時間15分" once both are keyed, in the header
    KeyedTime times_[2];
    int side_ = 0;
};

}  // namespace daylo
