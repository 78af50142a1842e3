// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>

namespace wexo::internal {

// The most bytes that TCoveringWords covers.
inline constexpr std::size_t kMostCovered = 32;

// Four eight-byte words that together cover a piece of 8 to 32 bytes, some of them
// overlapping: names and values vary in length, and a branch on it is mispredicted.
struct TCoveringWords {
    explicit TCoveringWords(std::size_t size)
        : second(std::min<std::size_t>(8, size - 8)), third(size >= 16 ? size - 16 : 0),
          last(size - 8) {}
    static constexpr std::size_t first = 0;
    std::size_t second;
    std::size_t third;
    std::size_t last;
};

} // namespace wexo::internal
