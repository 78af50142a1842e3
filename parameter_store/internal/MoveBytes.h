// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstring>

namespace wexo::internal {

// The first and the last `kBytes` of a piece, both read before either is written.
template <std::size_t kBytes> void MoveEnds(char* to, const char* from, std::size_t size) {
    struct TChunk {
        unsigned char bytes[kBytes];
    };
    TChunk first;
    TChunk last;
    std::memcpy(&first, from, kBytes);
    std::memcpy(&last, from + size - kBytes, kBytes);
    std::memcpy(to, &first, kBytes);
    std::memcpy(to + size - kBytes, &last, kBytes);
}

// As memmove: names and values are short, and a call costs more than moving a few words.
inline void MoveBytes(char* to, const char* from, std::size_t size) {
    if (size > 32) {
        std::memmove(to, from, size);
    } else if (size >= 16) {
        MoveEnds<16>(to, from, size);
    } else if (size >= 8) {
        MoveEnds<8>(to, from, size);
    } else if (size >= 4) {
        MoveEnds<4>(to, from, size);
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
