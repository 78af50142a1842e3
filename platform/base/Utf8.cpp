// SPDX-License-Identifier: MIT
#include "platform/base/Utf8.h"

namespace wexo {

namespace {

// Converts between UTF-8 bytes and code points, one character at a time. Decoding takes the
// sequence length from the lead byte, gathers six bits from each continuation byte and checks the
// range of the finished value last. Encoding picks the length from the size of the code point and
// checks nothing, so its callers must pass a scalar value.
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateEnd = 0xE000;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::optional<TUtf8Character> DecodeUtf8(std::string_view text) {
    struct TLeadByte {
        unsigned char mask;
        unsigned char marker;
        std::size_t length;
        char32_t smallest;
    };
    // A lead byte belongs to the row whose marker equals its masked bits; smallest is the least
    // code point that needs that length.
    static constexpr TLeadByte kLeadBytes[] = {{0x80, 0x00, 1, 0x00},
                                               {0xE0, 0xC0, 2, 0x80},
                                               {0xF0, 0xE0, 3, 0x800},
                                               {0xF8, 0xF0, 4, 0x10000}};
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    const TLeadByte* kind = nullptr;
    for (const TLeadByte& candidate : kLeadBytes) {
        if ((lead & candidate.mask) == candidate.marker) {
            kind = &candidate;
            break;
        }
    }
    // A stray continuation byte (0x80 to 0xBF) or a byte from 0xF8 up fits no row.
    if (kind == nullptr) {
        return std::nullopt;
    }
    const std::size_t length = kind->length;
    const char32_t smallest = kind->smallest;
    char32_t codePoint = lead & static_cast<unsigned char>(~kind->mask);
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (!IsContinuation(byte)) {
            return std::nullopt;
        }
        // For E3 81 82 the lead leaves 0x3, then the value grows to 0xC1 and to 0x3042.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // C0 80 gets this far with the value 0, below the 0x80 of its row, and is refused as overlong.
    if (codePoint < smallest || codePoint > kLastCodePoint ||
        (codePoint >= kSurrogateFirst && codePoint < kSurrogateEnd)) {
        return std::nullopt;
    }
    return TUtf8Character{codePoint, length};
}

std::size_t EncodeUtf8(char32_t codePoint, char (&bytes)[4]) {
    if (codePoint < 0x80) {
        bytes[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        // 0xE9 becomes C3 A9: the upper bits 0x3 go into the lead, the low six, 0x29, into the
        // continuation byte.
        bytes[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        bytes[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        bytes[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    bytes[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    char bytes[4];
    text.append(bytes, EncodeUtf8(codePoint, bytes));
}

} // namespace wexo
