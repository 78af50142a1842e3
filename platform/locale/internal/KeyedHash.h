// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wexo::internal {

// A keyed hash of texts: pairs of eight-byte words are folded into the state
// by a 128-bit multiplication with key words, so that texts chosen to collide
// under one key collide under another only by chance. Short texts, as names
// are, cost two multiplications.
struct THashKey {
    std::uint64_t k0;
    std::uint64_t k1;
    std::uint64_t k2;
};

// A key from the kernel's random source.
THashKey DrawHashKey();

// Drawn once per process. Inline, so that a lookup's hash pays no call for it.
inline const THashKey& ProcessHashKey() {
    static const THashKey key = DrawHashKey();
    return key;
}

class TKeyedHash {
public:
    explicit TKeyedHash(const THashKey& key) : key_(key), state_(key.k0) {}

    // Eight bytes of the text, the first in the lowest byte.
    void Word(std::uint64_t word) {
        if (pending_) {
            state_ = Fold(first_ ^ key_.k1, word ^ state_);
        } else {
            first_ = word;
        }
        pending_ = !pending_;
        length_ += 8;
    }
    // The last 0 to 7 bytes of the text, the first in the lowest byte.
    std::uint64_t Finish(std::uint64_t tail, std::size_t tailLength) const {
        const std::uint64_t a = pending_ ? first_ : tail;
        const std::uint64_t b = pending_ ? tail : 0;
        const std::uint64_t length = length_ + tailLength;
        return Fold(key_.k2 ^ length, Fold(a ^ key_.k1, b ^ state_));
    }

    // The hash of a text of fewer than 16 bytes at once: `first` and `second` are its
    // bytes as Word and Finish would take them, the missing ones zero.
    static std::uint64_t OfShortText(const THashKey& key, std::uint64_t first, std::uint64_t second,
                                     std::size_t length) {
        return Fold(key.k2 ^ length, Fold(first ^ key.k1, second ^ key.k0));
    }

private:
    static std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
        const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
        return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    }

    THashKey key_;
    std::uint64_t state_;
    std::uint64_t first_ = 0;
    bool pending_ = false;
    std::size_t length_ = 0;
};

// The whole text under the key.
std::uint64_t KeyedHash(const THashKey& key, std::string_view text);

} // namespace wexo::internal
