// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CoveringWords.h"

namespace wexo::internal {

inline std::uint64_t WordAt(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// As memmove: names and values are short, and a call costs more than moving a few words,
// every one of them read before any is written.
inline void MoveBytes(char* to, const char* from, std::size_t size) {
    if (size > kMostCovered) {
        std::memmove(to, from, size);
    } else if (size >= 8) {
        const TCoveringWords at(size);
        const std::uint64_t first = WordAt(from + at.first);
        const std::uint64_t second = WordAt(from + at.second);
        const std::uint64_t third = WordAt(from + at.third);
        const std::uint64_t last = WordAt(from + at.last);
        std::memcpy(to + at.first, &first, sizeof first);
        std::memcpy(to + at.second, &second, sizeof second);
        std::memcpy(to + at.third, &third, sizeof third);
        std::memcpy(to + at.last, &last, sizeof last);
    } else if (size >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, from, sizeof first);
        std::memcpy(&last, from + size - 4, sizeof last);
        std::memcpy(to, &first, sizeof first);
        std::memcpy(to + size - 4, &last, sizeof last);
    } else if (size > 0) {
        const char first = from[0];
        const char middle = from[size / 2];
        const char last = from[size - 1];
        to[0] = first;
        to[size / 2] = middle;
        to[size - 1] = last;
    }
}

} // namespace wexo::internal
