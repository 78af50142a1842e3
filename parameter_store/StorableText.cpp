// SPDX-License-Identifier: MIT
#include "internal/StorableText.h"

#include <cstdint>
#include <string>

#include <wexo/Param.h>

#include "platform/locale/ByteWords.h"

namespace wexo::internal {

namespace {

// The text with CR, LF and NUL spelt as \r, \n and \0, so that the message stays one line.
std::string Visible(std::string_view text) {
    std::string visible;
    for (const char c : text) {
        switch (c) {
        case '\r':
            visible += "\\r";
            break;
        case '\n':
            visible += "\\n";
            break;
        case '\0':
            visible += "\\0";
            break;
        default:
            visible += c;
        }
    }
    return visible;
}

std::string WhyRefused(char refused) {
    switch (refused) {
    case '=':
        return "it holds \"=\", and a name ends at its first \"=\".";
    case '\r':
        return "it holds a line break (CR), which would split its line in the parameter file.";
    case '\n':
        return "it holds a line break (LF), which would split its line in the parameter file.";
    default:
        return "it holds a NUL byte, which would end the parameter file's content.";
    }
}

// The refused bytes, looked for eight bytes of a text at a time: a word with no byte
// below kBelow and none equal to kEqual has none of them; any other is looked at byte by
// byte.
template <unsigned char kBelow, char kEqual, char... kRefused> struct TRefusals {
    static const char* FirstIn(std::string_view text) {
        const char* const bytes = text.data();
        const std::size_t size = text.size();
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            if (MayHold(LoadWord(bytes + at))) {
                if (const char* refused = FirstBetween(bytes + at, bytes + at + 8)) {
                    return refused;
                }
            }
        }
        if (at == size) {
            return nullptr;
        }
        // The tail in the last eight bytes, whose others were looked at; a shorter text
        // in a word whose missing bytes are blanks, none of them refused.
        const std::uint64_t word =
            size >= 8
                ? LoadWord(bytes + size - 8)
                : LoadTail(bytes, size) | ((~std::uint64_t{0} << (8 * size)) & (' ' * kEveryByte));
        return MayHold(word) ? FirstBetween(bytes + at, bytes + size) : nullptr;
    }

private:
    static bool MayHold(std::uint64_t word) {
        const std::uint64_t below = (word - kBelow * kEveryByte) & ~word & kHighBits;
        return (below | FirstByteMarks(word, static_cast<unsigned char>(kEqual))) != 0;
    }
    static const char* FirstBetween(const char* from, const char* to) {
        for (const char* at = from; at < to; ++at) {
            if (*at == kEqual || ((*at == kRefused) || ...)) {
                return at;
            }
        }
        return nullptr;
    }
};

// NUL, LF and CR are the bytes below 14 that are refused; '\0' as kEqual adds none.
using TLineBreaksAndNul = TRefusals<'\r' + 1, '\0', '\r', '\n'>;
using TNameRefusals = TRefusals<'\r' + 1, '=', '\0', '\r', '\n'>;

// The subject of the message is made only for a refusal: every typed write comes here.
template <class Refusals, class Subject> void Check(std::string_view text, Subject subject) {
    if (const char* refused = Refusals::FirstIn(text)) {
        throw EUnstorableText(subject() + " cannot be stored: " + WhyRefused(*refused));
    }
}

} // namespace

TStorableName CheckStorableName(std::string_view name) {
    Check<TNameRefusals>(name, [&] { return "Name '" + Visible(name) + "'"; });
    return TStorableName(name);
}

TStorableName CheckStorableValue(std::string_view name, std::string_view value) {
    const TStorableName storable = CheckStorableName(name);
    Check<TLineBreaksAndNul>(value, [&] { return "The value of '" + std::string(name) + "'"; });
    return storable;
}

void CheckStorableLine(std::string_view line) {
    Check<TLineBreaksAndNul>(line, [&] { return "Line '" + Visible(line) + "'"; });
}

} // namespace wexo::internal
