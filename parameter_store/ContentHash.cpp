// SPDX-License-Identifier: MIT
#include "internal/ContentHash.h"

#include <functional>
#include <string>

namespace wexo::internal {

// Hashes content for comparison within one run of the program, since std::hash promises no stable
// values between runs.
std::uint64_t ContentHash(std::string_view content) {
    return std::hash<std::string_view>()(content);
}

std::uint64_t ContentHash(std::span<const std::string_view> pieces) {
    if (pieces.size() == 1) {
        return ContentHash(pieces[0]);
    }
    // Joined first, so "a" and "b" hash as "ab" does.
    std::string joined;
    for (const std::string_view piece : pieces) {
        joined += piece;
    }
    return ContentHash(joined);
}

} // namespace wexo::internal
