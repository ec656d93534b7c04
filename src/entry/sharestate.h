#pragma once
// What the window shows of the share: a value the tablet announces and the pages show as
// it stands.

#include <QString>

namespace daylo {

struct ShareState {
    bool fromTablet = false;    // the tablet serves (the share failed, or actions wait)
    bool notAnswering = false;  // the share stalls (rather than being gone)
    int unsent = 0;             // actions waiting to be sent
    int elsewhere = 0;          // actions waiting for another file than the one at the path
    QString elsewherePath;      // where that file was
    QString storeUnusable;      // the tablet's store, when it cannot be opened (its entries are kept)
    QString storeAside;         // a damaged store put aside with what it held, for the administrator
    friend bool operator==(const ShareState&, const ShareState&) = default;
};

}  // namespace daylo
