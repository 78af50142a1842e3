// SPDX-License-Identifier: MIT
#include "internal/ContentHash.h"

#include <algorithm>
#include <cstring>

#include "platform/locale/ByteWords.h"

namespace wexo::internal {

namespace {

// Odd constants without a pattern, from the fractional parts of square roots of primes.
constexpr std::uint64_t kLaneSeeds[4] = {0x6a09e667f3bcc908u, 0xbb67ae8584caa73bu,
                                         0x3c6ef372fe94f82bu, 0xa54ff53a5f1d36f1u};
constexpr std::uint64_t kMix = 0x510e527fade682d1u;
constexpr std::size_t kBlock = 64;

// Multiplies to 128 bits and XORs the two halves, so the high bits count too: 2^63 times 6 has the
// low half 0 and the high half 3, which gives 3.
std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

// The lanes over whole blocks as they come; a block split between pieces waits in `held`.
class THashing {
public:
    // The result does not depend on where the content is cut. Pieces of 40 and 50 bytes act like
    // one of 90: the second gives 24 bytes to complete the held block, and its other 26 are held.
    void Add(std::string_view piece) {
        size_ += piece.size();
        if (heldSize_ > 0) {
            const std::size_t taken = std::min(kBlock - heldSize_, piece.size());
            std::memcpy(held_ + heldSize_, piece.data(), taken);
            heldSize_ += taken;
            piece.remove_prefix(taken);
            if (heldSize_ < kBlock) {
                // The piece is used up; going on would reset heldSize_ to 0 and lose the held
                // bytes.
                return;
            }
            AddBlock(held_);
            heldSize_ = 0;
        }
        for (; piece.size() >= kBlock; piece.remove_prefix(kBlock)) {
            AddBlock(piece.data());
        }
        // Fewer than 64 bytes are left and nothing is held at this point, so they go to the front
        // of held_.
        std::memcpy(held_, piece.data(), piece.size());
        heldSize_ = piece.size();
    }

    std::uint64_t Finish() {
        // The last 0 to 63 bytes, eight at a time, into the first lane.
        for (std::size_t at = 0; at < heldSize_; at += 8) {
            // With 13 bytes held, the steps take 8 and then 5.
            const std::size_t count = std::min<std::size_t>(8, heldSize_ - at);
            lanes_[0] = Fold(LoadTail(held_ + at, count) ^ kMix, lanes_[0] ^ kLaneSeeds[1]);
        }
        const std::uint64_t left = Fold(lanes_[0] ^ kMix, lanes_[1] ^ kLaneSeeds[2]);
        const std::uint64_t right = Fold(lanes_[2] ^ kMix, lanes_[3] ^ kLaneSeeds[3]);
        // size_ counts the bytes of all pieces, so the length of the content enters the hash as
        // well.
        return Fold(left ^ size_, right ^ kMix);
    }

private:
    void AddBlock(const char* block) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            // Each lane takes 16 of the 64 bytes; lane 2 reads bytes 32 to 47.
            const char* pair = block + 16 * lane;
            lanes_[lane] = Fold(LoadWord(pair) ^ kMix, LoadWord(pair + 8) ^ lanes_[lane]);
        }
    }

    std::uint64_t lanes_[4] = {kLaneSeeds[0], kLaneSeeds[1], kLaneSeeds[2], kLaneSeeds[3]};
    char held_[kBlock] = {};
    std::size_t heldSize_ = 0;
    std::size_t size_ = 0;
};

} // namespace

std::uint64_t ContentHash(std::string_view content) {
    // Goes through the span form, so a whole text and the same text in pieces hash alike.
    return ContentHash(std::span<const std::string_view>(&content, 1));
}

std::uint64_t ContentHash(std::span<const std::string_view> pieces) {
    THashing hashing;
    for (const std::string_view piece : pieces) {
        hashing.Add(piece);
    }
    return hashing.Finish();
}

} // namespace wexo::internal
