// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wexo {

// SipHash-1-3: a keyed hash, so that texts chosen to collide under one key
// collide under another only by chance.
struct THashKey {
    std::uint64_t k0;
    std::uint64_t k1;
};

// Drawn once per process from the kernel's random source.
const THashKey& ProcessHashKey();

class TKeyedHash {
public:
    explicit TKeyedHash(const THashKey& key)
        : v0_(key.k0 ^ 0x736f6d6570736575u), v1_(key.k1 ^ 0x646f72616e646f6du),
          v2_(key.k0 ^ 0x6c7967656e657261u), v3_(key.k1 ^ 0x7465646279746573u) {}

    // Eight bytes of the text, the first in the lowest byte.
    void Word(std::uint64_t word) {
        v3_ ^= word;
        Round();
        v0_ ^= word;
        length_ += 8;
    }
    // The last 0 to 7 bytes of the text, the first in the lowest byte.
    std::uint64_t Finish(std::uint64_t tail, std::size_t tailLength) {
        const std::uint64_t last = tail | (static_cast<std::uint64_t>(length_ + tailLength) << 56);
        v3_ ^= last;
        Round();
        v0_ ^= last;
        v2_ ^= 0xff;
        Round();
        Round();
        Round();
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

private:
    static std::uint64_t Rotate(std::uint64_t x, int bits) {
        return (x << bits) | (x >> (64 - bits));
    }
    void Round() {
        v0_ += v1_;
        v1_ = Rotate(v1_, 13);
        v1_ ^= v0_;
        v0_ = Rotate(v0_, 32);
        v2_ += v3_;
        v3_ = Rotate(v3_, 16);
        v3_ ^= v2_;
        v0_ += v3_;
        v3_ = Rotate(v3_, 21);
        v3_ ^= v0_;
        v2_ += v1_;
        v1_ = Rotate(v1_, 17);
        v1_ ^= v2_;
        v2_ = Rotate(v2_, 32);
    }

    std::uint64_t v0_;
    std::uint64_t v1_;
    std::uint64_t v2_;
    std::uint64_t v3_;
    std::size_t length_ = 0;
};

// The whole text under the key.
std::uint64_t KeyedHash(const THashKey& key, std::string_view text);

} // namespace wexo
