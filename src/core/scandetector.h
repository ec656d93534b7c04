#pragma once
// Tells a badge or barcode reader from a person at the keys. A reader types what it reads
// as keys, ending with Enter, faster than any hand: its characters come closer than
// kMaxGapMs apart. Nothing here knows widgets; it is fed the keys' times in milliseconds.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace daylo {

class ScanDetector {
public:
    // A reader's keys come a few milliseconds apart; a quick hand's rarely within 30 ms, and
    // never several times in a row.
    static constexpr qint64 kMaxGapMs = 30;
    // The fewest characters taken for a scan: a hand's occasional quick pair is not one.
    static constexpr int kMinLength = 3;

    // A printable character at `msecs`. Returns true when it begins a new run (it came
    // later than kMaxGapMs after the one before, or is the first).
    bool addCharacter(const QString& text, qint64 msecs);
    // Enter at `msecs`: the run's text when all of it, Enter included, came at a reader's
    // speed; nothing otherwise. The run ends either way.
    std::optional<QString> finishAt(qint64 msecs);
    // Any other key: what came before is no scan.
    void reset();
    const QString& run() const { return run_; }

private:
    QString run_;
    qint64 last_ = 0;
    bool hasLast_ = false;
};

}  // namespace daylo
