#pragma once
// Keeps what the logged-in worker has entered on the tablet at each change (the worker, the
// date, the fields and the notes), so a crash costs nothing: a start soon after restores it.
// A logout or a normal close leaves nothing behind.

#include <QObject>
#include <QTimer>

#include <functional>

namespace daylo {

class ReportPage;
class Tablet;

class DraftKeeper : public QObject {
    Q_OBJECT

public:
    DraftKeeper(Tablet& tablet, ReportPage& page, QObject* parent);

    // After the start-up: a draft kept within the idle time is restored, its worker logged in
    // through `logIn` (false: no such user now). From then on every change is kept.
    bool restore(const std::function<bool(const QString& id)>& logIn);
    // A normal close: nothing to restore.
    void discard();

private:
    void save();

    Tablet& tablet_;
    ReportPage& page_;
    QTimer saveSoon_;  // the changes of a moment written once
    bool keeping_ = false;
};

}  // namespace daylo
