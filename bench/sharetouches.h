#pragma once
// Every touch of the program over a slow share (see sharevfs.h) against its floor: the
// fewest file operations a plain SQLite C API program needs for the same result with the
// same durability. Prints a table of file operations by kind and time, program / floor.

namespace daylo::bench {

struct Setup;

struct ShareSummary {
    long delayUs = 0;
    double opsRatioMax = 0;
    double timeRatioMax = 0;
    double registrationMs = 0;  // the slower of a duration and a start/end registration
    // What the sent key costs the floor's registration (start/end): file operations and time.
    long keyOps = 0;
    double keyMs = 0;
};

// `runs` measured runs of each touch after one untimed run.
ShareSummary runShareTouches(const Setup& setup, int runs);

}  // namespace daylo::bench
