// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Names an attacker can find offline against an unkeyed hash: FNV-1a over the
// text, spread by a mixer, whose low bits pick the slot of a power-of-two table.
inline std::uint32_t UnkeyedSlotHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdu;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
}

// `count` lowercase names "k<number>" whose unkeyed hashes agree in their low `bits` bits.
inline std::vector<std::string> NamesSharingUnkeyedHomes(std::size_t count, int bits) {
    const std::uint32_t mask = (std::uint32_t{1} << bits) - 1;
    std::vector<std::string> names;
    names.reserve(count);
    char name[24] = "k";
    for (std::uint64_t candidate = 0; names.size() < count; ++candidate) {
        const std::string_view text(name, std::to_chars(name + 1, std::end(name), candidate).ptr);
        if ((UnkeyedSlotHash(text) & mask) == 0) {
            names.emplace_back(text);
        }
    }
    return names;
}
