// SPDX-License-Identifier: MIT
#include "internal/ValueText.h"

#include <array>

namespace wexo::internal {

namespace {

// Takes either letter case; -1 makes ParseHexDigits refuse the whole text.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The digits are the result's 32 bits, not a magnitude: "FFFFFFFF" gives -1 and "80000000" the
// lowest value.
std::optional<std::int32_t> ParseHexDigits(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // Leading zeros are not counted, so "0000000012" is still 18; a ninth significant digit
        // would shift bits out of the value.
        if (value != 0 || digit != 0) {
            if (++significant > 8) {
                return std::nullopt;
            }
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // 2^31, the magnitude of the lowest result and one more than the highest.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so that the 64-bit magnitude cannot overflow however long the
        // text is.
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    // "-2147483648" passes, "2147483648" does not.
    if (!negative && magnitude == kLimit) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

struct TStyleName {
    TFontStyle style;
    std::string_view name;
};
// FontStylesText writes in this order. No name may contain another, or FontStylesIn would find
// both.
constexpr std::array<TStyleName, 4> kStyleNames{{{fsBold, "fsBold"},
                                                 {fsItalic, "fsItalic"},
                                                 {fsUnderline, "fsUnderline"},
                                                 {fsStrikeOut, "fsStrikeOut"}}};

} // namespace

// Skips leading blanks only; a trailing one is refused. A sign goes with decimal digits alone:
// "-5" is read, "-$5" is not.
std::optional<std::int32_t> ParseIntegerText(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X') {
        return ParseHexDigits(text.substr(1));
    }
    // Comes before the decimal reading, which would refuse "0x1F" at its "x".
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return ParseHexDigits(text.substr(2));
    }
    return ParseDecimal(text);
}

// Bold with underline gives "[fsBold,fsUnderline]", no style "[]".
std::string FontStylesText(TFontStyles styles) {
    std::string text = "[";
    for (const TStyleName& entry : kStyleNames) {
        if ((styles & entry.style) != 0) {
            if (text.size() > 1) {
                text += ',';
            }
            text += entry.name;
        }
    }
    return text + "]";
}

// Looks for each name anywhere in the text, so order, brackets and separators do not matter, but
// letter case does; unknown words are ignored.
TFontStyles FontStylesIn(std::string_view text) {
    TFontStyles styles = 0;
    for (const TStyleName& entry : kStyleNames) {
        if (text.find(entry.name) != std::string_view::npos) {
            styles |= entry.style;
        }
    }
    return styles;
}

} // namespace wexo::internal
