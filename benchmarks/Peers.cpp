// SPDX-License-Identifier: MIT
#include "benchmarks/PeerStore.h"

namespace wexo {

namespace {

constexpr TPeer kPeers[] = {
    {"Wexo", true, true, true, MakeWexoStore},
    {"GKeyFile", true, true, true, MakeGKeyFileStore},
    {"QSettings", true, true, true, MakeQSettingsStore},
    {"SimpleIni", true, true, true, MakeSimpleIniStore},
    {"inih", true, false, false, MakeInihStore},
    {"PropertyTree", true, true, true, MakePropertyTreeStore},
    {"unordered_map", true, true, true, MakeUnorderedMapStore},
    {"raw", false, false, true, MakeRawStore},
};

} // namespace

std::span<const TPeer> Peers() {
    return kPeers;
}

const TPeer* FindPeer(const std::string& name) {
    for (const TPeer& peer : kPeers) {
        if (name == peer.name) {
            return &peer;
        }
    }
    return nullptr;
}

} // namespace wexo
