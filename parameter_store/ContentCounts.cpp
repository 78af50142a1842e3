// SPDX-License-Identifier: MIT
#include "internal/ContentCounts.h"

#include "internal/ByteVectors.h"

namespace wexo::internal {

namespace {

// The sum of the lanes, each of them 255 at most.
std::size_t LaneSum(TBytes16 lanes) {
    const auto sum = [](std::uint64_t bytes) {
        const std::uint64_t pairs =
            (bytes & 0x00ff00ff00ff00ffu) + ((bytes >> 8) & 0x00ff00ff00ff00ffu);
        return static_cast<std::size_t>((pairs * 0x0001000100010001u) >> 48);
    };
    const TLaneHalves halves = HalvesOf(lanes);
    return sum(halves.first) + sum(halves.last);
}

} // namespace

// A lane counts up to 255 before its count is added up; the block that holds the first NUL
// goes byte by byte.
TContentCounts CountContent(std::string_view content) {
    constexpr std::size_t kBlock = sizeof(TBytes16) * 255;
    const char* text = content.data();
    TContentCounts counts{0, 0, 0};
    std::size_t& at = counts.size;
    for (; at + kBlock <= content.size(); at += kBlock) {
        TBytes16 lfs{};
        TBytes16 crs{};
        TBytes16 nuls{};
        for (std::size_t chunk = at; chunk < at + kBlock; chunk += sizeof(TBytes16)) {
            const TBytes16 bytes = LoadBytes16(text + chunk);
            lfs -= LanesHolding(bytes, '\n');
            crs -= LanesHolding(bytes, '\r');
            nuls |= LanesHolding(bytes, '\0');
        }
        if (AnyLaneSet(nuls)) {
            break;
        }
        counts.lfs += LaneSum(lfs);
        counts.crs += LaneSum(crs);
    }
    for (; at < content.size() && text[at] != '\0'; ++at) {
        counts.lfs += text[at] == '\n' ? 1 : 0;
        counts.crs += text[at] == '\r' ? 1 : 0;
    }
    return counts;
}

} // namespace wexo::internal
