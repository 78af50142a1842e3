// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace wexo {

// Eight bytes of text at a time, the first byte in the lowest bits on every machine.

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080u;

inline std::uint64_t FromLittleEndian(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        word = ((word & 0x00ff00ff00ff00ffu) << 8) | ((word >> 8) & 0x00ff00ff00ff00ffu);
        word = ((word & 0x0000ffff0000ffffu) << 16) | ((word >> 16) & 0x0000ffff0000ffffu);
        word = (word << 32) | (word >> 32);
    }
    return word;
}

inline std::uint64_t LoadWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return FromLittleEndian(word);
}

// Up to eight bytes; the missing ones are zero. On a little-endian
// machine the loads overlap instead of going byte by byte, and read no byte
// beyond the count.
inline std::uint64_t LoadTail(const char* bytes, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        if (count >= 4) {
            std::uint32_t low;
            std::uint32_t high;
            std::memcpy(&low, bytes, sizeof low);
            std::memcpy(&high, bytes + count - 4, sizeof high);
            return low | static_cast<std::uint64_t>(high) << (8 * (count - 4));
        }
        if (count == 0) {
            return 0;
        }
        const auto byteAt = [bytes](std::size_t at) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at])) << (8 * at);
        };
        return byteAt(0) | byteAt(count / 2) | byteAt(count - 1);
    }
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return word;
}

inline bool IsAsciiWord(std::uint64_t word) {
    return (word & kHighBits) == 0;
}

// 'A' to 'Z' become 'a' to 'z'; every byte must be below 0x80.
inline std::uint64_t AsciiLowerWord(std::uint64_t word) {
    const std::uint64_t atLeastA = word + (0x80 - 'A') * kEveryByte;
    const std::uint64_t aboveZ = word + (0x80 - 'Z' - 1) * kEveryByte;
    return word | (((atLeastA & ~aboveZ) & kHighBits) >> 2);
}

// The high bit set in the first byte equal to `byte` (later bytes may be marked too).
inline std::uint64_t FirstByteMarks(std::uint64_t word, unsigned char byte) {
    const std::uint64_t diff = word ^ (byte * kEveryByte);
    return (diff - kEveryByte) & ~diff & kHighBits;
}

// The position of the first marked byte of a word that has one.
inline std::size_t FirstMarked(std::uint64_t marks) {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

} // namespace wexo
