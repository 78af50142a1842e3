// SPDX-License-Identifier: MIT
#include "internal/ContentHash.h"

#include <algorithm>

#include "platform/locale/ByteWords.h"

namespace wexo::internal {

namespace {

// Odd constants without a pattern, from the fractional parts of square roots of primes.
constexpr std::uint64_t kLaneSeeds[4] = {0x6a09e667f3bcc908u, 0xbb67ae8584caa73bu,
                                         0x3c6ef372fe94f82bu, 0xa54ff53a5f1d36f1u};
constexpr std::uint64_t kMix = 0x510e527fade682d1u;

std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

} // namespace

std::uint64_t ContentHash(std::string_view content) {
    std::uint64_t lanes[4] = {kLaneSeeds[0], kLaneSeeds[1], kLaneSeeds[2], kLaneSeeds[3]};
    const char* bytes = content.data();
    std::size_t at = 0;
    for (; at + 64 <= content.size(); at += 64) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            const char* pair = bytes + at + 16 * lane;
            lanes[lane] = Fold(LoadWord(pair) ^ kMix, LoadWord(pair + 8) ^ lanes[lane]);
        }
    }
    // The last 0 to 63 bytes, eight at a time, into the first lane.
    for (; at < content.size(); at += 8) {
        const std::size_t count = std::min<std::size_t>(8, content.size() - at);
        lanes[0] = Fold(LoadTail(bytes + at, count) ^ kMix, lanes[0] ^ kLaneSeeds[1]);
    }
    const std::uint64_t left = Fold(lanes[0] ^ kMix, lanes[1] ^ kLaneSeeds[2]);
    const std::uint64_t right = Fold(lanes[2] ^ kMix, lanes[3] ^ kLaneSeeds[3]);
    return Fold(left ^ content.size(), right ^ kMix);
}

} // namespace wexo::internal
