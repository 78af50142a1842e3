// SPDX-License-Identifier: MIT
#include <wexo/ApplicationPresence.h>

namespace wexo {

namespace {
// A count rather than a flag lets presences overlap: with two alive, destroying one leaves 1,
// still true.
int liveApplications = 0;
}

TApplicationPresence::TApplicationPresence() {
    ++liveApplications;
}

TApplicationPresence::~TApplicationPresence() {
    --liveApplications;
}

bool ApplicationExists() {
    return liveApplications > 0;
}

} // namespace wexo
