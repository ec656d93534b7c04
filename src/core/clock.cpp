/*
 * Holds the clock that every caller of currentClock() reads; it starts as the system clock, and
 * setClock(nullptr) restores that.
 */
#include "core/clock.h"

namespace daylo {
namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock g_system;
const Clock* g_clock = &g_system;

}  // namespace

const Clock& currentClock()
{
    return *g_clock;
}

void setClock(const Clock* clock)
{
    g_clock = clock ? clock : &g_system;
}

}  // namespace daylo
