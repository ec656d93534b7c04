#pragma once
// Today's date and the time of day, replaceable in tests.

#include <QDate>
#include <QDateTime>

namespace daylo {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

const Clock& currentClock();
// Installs `clock` (not owned); nullptr restores the system clock.
void setClock(const Clock* clock);

// A clock that always says the same time.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

}  // namespace daylo
