/*
 * Collects characters into a run while each follows the last within kMaxGapMs, and hands the run
 * back on Enter only when it is long and fast enough.
 */
#include "core/scandetector.h"

namespace daylo {

bool ScanDetector::addCharacter(const QString& text, qint64 msecs)
{
    // A time earlier than the last one also breaks the run.
    const bool continues = hasLast_ && !run_.isEmpty() && msecs >= last_ && msecs - last_ <= kMaxGapMs;
    if (!continues)
        run_.clear();
    run_ += text;
    last_ = msecs;
    hasLast_ = true;
    return !continues;
}

std::optional<QString> ScanDetector::finishAt(qint64 msecs)
{
    const bool scanned =
        hasLast_ && run_.size() >= kMinLength && msecs >= last_ && msecs - last_ <= kMaxGapMs;
    const QString text = run_;
    reset();
    if (!scanned)
        return std::nullopt;
    return text;
}

void ScanDetector::reset()
{
    run_.clear();
    hasLast_ = false;
}

}  // namespace daylo
