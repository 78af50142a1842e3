// SPDX-License-Identifier: MIT
#include "internal/ValueText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace wexo::internal {

namespace {

// The whole text as a number of the type, or none.
template <class TNumber> std::optional<TNumber> WholeNumber(std::string_view text, int base) {
    TNumber value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value)
                                                                    : std::nullopt;
}

// At most eight significant digits, taken as a signed 32-bit pattern.
std::optional<std::int32_t> ParseHexDigits(std::string_view digits) {
    const std::optional<std::uint64_t> value = WholeNumber<std::uint64_t>(digits, 16);
    if (!value || *value > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

// An optional "+" or "-", then digits.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    return WholeNumber<std::int32_t>(text, 10);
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
