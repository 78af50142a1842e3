// SPDX-License-Identifier: MIT
#include "internal/ReplacementNames.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <sys/random.h>
#include <unistd.h>

#include "platform/files/Files.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo::internal {

namespace {

// Sixteen digits of four bits each use up the 64 random bits.
constexpr std::size_t kDigitCount = 16;
constexpr std::string_view kDigits = "0123456789abcdef";

} // namespace

std::string UnpredictableReplacementName() {
    std::uint64_t bits = 0;
    if (RetryOnInterrupt([&] { return ::getrandom(&bits, sizeof bits, 0); }) != sizeof bits) {
        // Exclusive creation keeps this safe; the name only has to be new.
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        // The nanoseconds stay below 2^30 and the process id starts at bit 32, so neither
        // overwrites the other; the stack address is mixed over both.
        bits = static_cast<std::uint64_t>(now.tv_nsec) ^
               (static_cast<std::uint64_t>(::getpid()) << 32) ^
               reinterpret_cast<std::uintptr_t>(&now);
    }
    std::string name(kReplacementFilePrefix);
    for (std::size_t nibble = 0; nibble < kDigitCount; ++nibble) {
        // The lowest four bits come first: 0x1f gives "f1" and then fourteen zeros.
        name += kDigits[(bits >> (nibble * 4)) & 0xF];
    }
    return name;
}

bool IsReplacementName(std::string_view name) {
    if (!name.starts_with(kReplacementFilePrefix)) {
        return false;
    }
    name.remove_prefix(kReplacementFilePrefix.size());
    // RemoveStaleReplacements picks the files it may delete by this test, so it must change
    // together with UnpredictableReplacementName. A longer name or an uppercase digit does not
    // match.
    return name.size() == kDigitCount && std::all_of(name.begin(), name.end(), [](char digit) {
               return kDigits.find(digit) != std::string_view::npos;
           });
}

} // namespace wexo::internal
