// SPDX-License-Identifier: MIT
#include "platform/shell/Utf16.h"

#include "platform/base/Utf8.h"

namespace wexo {

namespace {

// Converts between UTF-8 and UTF-16 one code point at a time, giving up at the first malformed
// sequence so that no partial text gets out. Each bound below starts one surrogate range and ends
// the one before it.
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateEnd = 0xE000;

} // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
    std::u16string converted;
    // Enough for the whole result: no code point needs more UTF-16 units than UTF-8 bytes.
    converted.reserve(text.size());
    while (!text.empty()) {
        const auto decoded = DecodeUtf8(text);
        if (!decoded) {
            return std::nullopt;
        }
        const auto [codePoint, length] = *decoded;
        if (codePoint < 0x10000) {
            converted += static_cast<char16_t>(codePoint);
        } else {
            // U+1F600 leaves the offset 0xF600, whose upper and lower ten bits give D83D and DE00.
            const char32_t offset = codePoint - 0x10000;
            converted += static_cast<char16_t>(kHighSurrogateFirst + (offset >> 10));
            converted += static_cast<char16_t>(kLowSurrogateFirst + (offset & 0x3FF));
        }
        text.remove_prefix(length);
    }
    return converted;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        char32_t unit = text[index];
        if (unit >= kHighSurrogateFirst && unit < kLowSurrogateFirst) {
            // The end test must come first, as it guards the reads of the next unit.
            if (index + 1 == text.size() || text[index + 1] < kLowSurrogateFirst ||
                text[index + 1] >= kSurrogateEnd) {
                return std::nullopt;
            }
            // The increment consumes the low surrogate, so the loop does not meet it alone.
            unit = 0x10000 + ((unit - kHighSurrogateFirst) << 10) +
                   (text[++index] - kLowSurrogateFirst);
        } else if (unit >= kLowSurrogateFirst && unit < kSurrogateEnd) {
            return std::nullopt;
        }
        AppendUtf8(converted, unit);
    }
    return converted;
}

} // namespace wexo
