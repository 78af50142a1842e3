// SPDX-License-Identifier: MIT
#include "benchmarks/PeerStore.h"

namespace wexo {

namespace {

// Ties each store's name to its abilities and its factory; the four flags stand for reads, writes,
// saves and measuredOnce, in that order. Peers() and FindPeer() both hand out this static table
// itself, so their results stay valid throughout the run.
constexpr TPeer kPeers[] = {
    {"Wexo", true, true, true, false, MakeWexoStore},
    {"GKeyFile", true, true, true, false, MakeGKeyFileStore},
    {"QSettings", true, true, true, true, MakeQSettingsStore},
    {"SimpleIni", true, true, true, true, MakeSimpleIniStore},
    {"inih", true, false, false, true, MakeInihStore},
    {"PropertyTree", true, true, true, true, MakePropertyTreeStore},
    {"unordered_map", true, true, true, false, MakeUnorderedMapStore},
    {"raw", false, false, true, false, MakeRawStore},
};

} // namespace

std::span<const TPeer> Peers() {
    return kPeers;
}

// Names match exactly, case included; an unknown one gives nullptr.
const TPeer* FindPeer(const std::string& name) {
    for (const TPeer& peer : kPeers) {
        if (name == peer.name) {
            return &peer;
        }
    }
    return nullptr;
}

} // namespace wexo
