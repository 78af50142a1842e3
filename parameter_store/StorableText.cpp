// SPDX-License-Identifier: MIT
#include "internal/StorableText.h"

#include <array>
#include <string>

#include <wexo/Param.h>

namespace wexo::internal {

namespace {

using namespace std::string_view_literals;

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

// The refused bytes as a table, so that each byte of a text costs one look.
class TRefusals {
public:
    constexpr explicit TRefusals(std::string_view bytes) {
        for (const char c : bytes) {
            refused_[static_cast<unsigned char>(c)] = true;
        }
    }
    const char* FirstIn(std::string_view text) const {
        for (const char& c : text) {
            if (refused_[static_cast<unsigned char>(c)]) {
                return &c;
            }
        }
        return nullptr;
    }

private:
    std::array<bool, 256> refused_{};
};

constexpr TRefusals kLineBreaksAndNul("\r\n\0"sv);
constexpr TRefusals kNameRefusals("=\r\n\0"sv);

// The subject of the message is made only for a refusal: every typed write comes here.
template <class Subject>
void Check(std::string_view text, const TRefusals& refusals, Subject subject) {
    if (const char* refused = refusals.FirstIn(text)) {
        throw EUnstorableText(subject() + " cannot be stored: " + WhyRefused(*refused));
    }
}

} // namespace

void CheckStorableName(std::string_view name) {
    Check(name, kNameRefusals, [&] { return "Name '" + Visible(name) + "'"; });
}

void CheckStorableValue(std::string_view name, std::string_view value) {
    CheckStorableName(name);
    Check(value, kLineBreaksAndNul, [&] { return "The value of '" + std::string(name) + "'"; });
}

void CheckStorableLine(std::string_view line) {
    Check(line, kLineBreaksAndNul, [&] { return "Line '" + Visible(line) + "'"; });
}

} // namespace wexo::internal
