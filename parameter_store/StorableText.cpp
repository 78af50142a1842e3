// SPDX-License-Identifier: MIT
#include "internal/StorableText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include <wexo/Param.h>

#include "internal/ByteVectors.h"
#include "internal/CoveringWords.h"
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

TBytes16 BytesOf(std::uint64_t low, std::uint64_t high) {
    const std::uint64_t words[2] = {low, high};
    TBytes16 bytes;
    std::memcpy(&bytes, words, sizeof bytes);
    return bytes;
}

// NUL, CR, LF and, in names, "=". Whether a text may hold one is told sixteen or 32 bytes
// at a time, in pieces that may overlap, where every byte up to CR stands for the refused
// ones among them; a text that holds such a byte is looked at byte by byte.
template <bool kEqualsSign> struct TRefusals {
    static bool AnyIn(std::string_view text) {
        return MayHoldAny(text) && FirstIn(text) != text.end();
    }
    static std::string_view::iterator FirstIn(std::string_view text) {
        return std::find_if(text.begin(), text.end(), [](char c) {
            return c == '\0' || c == '\r' || c == '\n' || (kEqualsSign && c == '=');
        });
    }

private:
    static bool MayHoldAny(std::string_view text) {
        const char* const bytes = text.data();
        const std::size_t size = text.size();
        if (size > kMostCovered) {
            for (std::size_t at = 0; at + sizeof(TBytes16) < size; at += sizeof(TBytes16)) {
                const TBytes16 piece = LoadBytes16(bytes + at);
                if (MayHold(piece, piece)) {
                    return true;
                }
            }
            const TBytes16 last = LoadBytes16(bytes + size - sizeof(TBytes16));
            return MayHold(last, last);
        }
        if (size >= 8) {
            const TCoveringWords at(size);
            return MayHold(BytesOf(LoadWord(bytes + at.first), LoadWord(bytes + at.second)),
                           BytesOf(LoadWord(bytes + at.third), LoadWord(bytes + at.last)));
        }
        // The bytes that a short text lacks are blanks, none of them refused.
        const std::uint64_t word =
            LoadTail(bytes, size) | ((~std::uint64_t{0} << (8 * size)) & (' ' * kEveryByte));
        const TBytes16 piece = BytesOf(word, word);
        return MayHold(piece, piece);
    }
    static bool MayHold(TBytes16 first, TBytes16 second) {
        constexpr auto kCr = static_cast<unsigned char>('\r');
        auto marks = (first <= kCr) | (second <= kCr);
        if constexpr (kEqualsSign) {
            constexpr auto kEquals = static_cast<unsigned char>('=');
            marks |= (first == kEquals) | (second == kEquals);
        }
        return AnyLaneSet(reinterpret_cast<TBytes16>(marks));
    }
};

using TLineBreaksAndNul = TRefusals<false>;
using TNameRefusals = TRefusals<true>;

// Out of the checks' way, which every typed write makes; the subject is made only here.
template <class Refusals, class Subject>
[[noreturn, gnu::noinline, gnu::cold]] void Refuse(std::string_view text, Subject subject) {
    throw EUnstorableText(subject() + " cannot be stored: " + WhyRefused(*Refusals::FirstIn(text)));
}

template <class Refusals, class Subject> void Check(std::string_view text, Subject subject) {
    if (Refusals::AnyIn(text)) {
        Refuse<Refusals>(text, subject);
    }
}

} // namespace

void CheckStorableName(std::string_view name) {
    Check<TNameRefusals>(name, [name] { return "Name '" + Visible(name) + "'"; });
}

void CheckStorableValue(std::string_view name, std::string_view value) {
    CheckStorableName(name);
    Check<TLineBreaksAndNul>(value, [name] { return "The value of '" + std::string(name) + "'"; });
}

void CheckStorableLine(std::string_view line) {
    Check<TLineBreaksAndNul>(line, [line] { return "Line '" + Visible(line) + "'"; });
}

} // namespace wexo::internal
