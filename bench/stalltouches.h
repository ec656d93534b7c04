#pragma once
// What a worker waits for while the share stalls (every file operation held, as over a
// Wi-Fi share while the network is gone): the visible wait of each touch during a stall of
// a set length, first in the stall and after another touch.

namespace daylo::bench {

struct Setup;

struct StallSummary {
    int stallSeconds = 0;
    double touchMsMax = 0;       // the longest visible wait of any touch
    double registrationMs = 0;   // a registration as the stall's first touch
};

StallSummary runStalledTouches(const Setup& setup, int stallSeconds);

}  // namespace daylo::bench
