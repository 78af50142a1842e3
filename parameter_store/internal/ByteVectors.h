// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/locale/ByteWords.h"

namespace wexo::internal {

// Sixteen bytes of text at a time, in whatever vectors the machine has; lane 0 is the first.
using TBytes16 = unsigned char __attribute__((vector_size(16)));

inline TBytes16 LoadBytes16(const char* bytes) {
    TBytes16 vector;
    std::memcpy(&vector, bytes, sizeof vector);
    return vector;
}

// 0xFF in each lane of `bytes` that holds `byte`, 0 in the others.
inline TBytes16 LanesHolding(TBytes16 bytes, unsigned char byte) {
    return reinterpret_cast<TBytes16>(bytes == byte);
}

// The first eight lanes and the last eight, the first lane in the lowest bits.
struct TLaneHalves {
    std::uint64_t first;
    std::uint64_t last;
};

inline TLaneHalves HalvesOf(TBytes16 lanes) {
    std::uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return {FromLittleEndian(halves[0]), FromLittleEndian(halves[1])};
}

inline bool AnyLaneSet(TBytes16 lanes) {
    const TLaneHalves halves = HalvesOf(lanes);
    return (halves.first | halves.last) != 0;
}

// The position of the first lane that is not 0, in lanes that have one.
inline std::size_t FirstSetLane(TLaneHalves lanes) {
    return lanes.first != 0 ? static_cast<std::size_t>(std::countr_zero(lanes.first)) / 8
                            : 8 + static_cast<std::size_t>(std::countr_zero(lanes.last)) / 8;
}

// One bit for each lane, lane 0 in the lowest: set where the lane is 0xFF, in lanes of 0
// or 0xFF.
inline std::uint32_t LaneBits(TBytes16 lanes) {
    const auto bits = [](std::uint64_t eight) {
        return static_cast<std::uint32_t>(((eight & 0x8080808080808080u) * 0x0002040810204081u) >>
                                          56);
    };
    const TLaneHalves halves = HalvesOf(lanes);
    return bits(halves.first) | bits(halves.last) << 8;
}

} // namespace wexo::internal
