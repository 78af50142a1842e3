// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The integer text rules of the parameter store, written from the rules
// themselves and independently of the store, so that a fuzzer can compare.
inline std::optional<std::int32_t> ReferenceIntegerFromText(std::string_view text) {
    std::size_t at = 0;
    // Only leading spaces are skipped; a tab or a trailing space reaches the digit loops and is
    // refused.
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    std::string_view rest = text.substr(at);

    std::string_view hexDigits;
    bool hexadecimal = false;
    // A sign is not looked for before a prefix, so "-$1" falls to the decimal branch and fails at
    // '$'.
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        hexadecimal = true;
        hexDigits = rest.substr(1);
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        hexadecimal = true;
        hexDigits = rest.substr(2);
    }

    if (hexadecimal) {
        if (hexDigits.empty()) {
            return std::nullopt;
        }
        std::uint32_t pattern = 0;
        int significant = 0;
        for (char c : hexDigits) {
            int digit;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return std::nullopt;
            }
            // Leading zeros don't count towards the eight digits: "$000000001" is 1, and "$0"
            // leaves the pattern 0.
            if (significant == 0 && digit == 0) {
                continue;
            }
            if (++significant > 8) {
                return std::nullopt;
            }
            pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
        }
        // The eight digits are taken as a bit pattern, so "$FFFFFFFF" gives -1 and "$80000000"
        // gives -2147483648.
        return static_cast<std::int32_t>(pattern);
    }

    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    // Catches empty text, spaces alone and a lone sign.
    if (rest.empty()) {
        return std::nullopt;
    }
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is.
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    // Negated in 64 bits, since 2147483648 does not fit 32 bits until it is negative.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
