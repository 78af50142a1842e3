// SPDX-License-Identifier: MIT
#include "internal/StorableText.h"

#include <algorithm>
#include <string>

#include <wexo/Param.h>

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

// NUL, CR, LF and, in names, "=".
template <bool kEqualsSign> struct TRefusals {
    static bool AnyIn(std::string_view text) { return FirstIn(text) != text.end(); }
    static std::string_view::iterator FirstIn(std::string_view text) {
        return std::find_if(text.begin(), text.end(), [](char c) {
            return c == '\0' || c == '\r' || c == '\n' || (kEqualsSign && c == '=');
        });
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
