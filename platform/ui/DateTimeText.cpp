// SPDX-License-Identifier: MIT
#include "platform/ui/DateTimeText.h"

#include "platform/base/Format.h"

namespace wexo {

namespace {

// Expands a date pattern in one pass from left to right: at each position a field from the table
// is tried first, and a character that begins none is copied or replaced by a separator.
struct TDateTimeField {
    std::string_view token;
    int std::tm::*member;
    int offset;
};

constexpr TDateTimeField kFields[] = {
    {"yyyy", &std::tm::tm_year, 1900}, {"mm", &std::tm::tm_mon, 1}, {"dd", &std::tm::tm_mday, 0},
    {"hh", &std::tm::tm_hour, 0},      {"nn", &std::tm::tm_min, 0}, {"ss", &std::tm::tm_sec, 0},
};

} // namespace

std::string FormatDateTime(std::string_view pattern, const std::tm& time, char dateSeparator,
                           char timeSeparator) {
    std::string text;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const TDateTimeField* field = nullptr;
        for (const TDateTimeField& candidate : kFields) {
            // Near the end substr returns just the shorter rest, which matches no longer token.
            if (pattern.substr(at, candidate.token.size()) == candidate.token) {
                field = &candidate;
                break;
            }
        }
        if (field != nullptr) {
            // The token's length is the minimum width: for "mm", tm_mon 0 gives 0 + 1, written as
            // "01".
            text += Format("%0*d", static_cast<int>(field->token.size()),
                           time.*(field->member) + field->offset);
            at += field->token.size();
            continue;
        }
        const char c = pattern[at++];
        text += c == '/' ? dateSeparator : c == ':' ? timeSeparator : c;
    }
    return text;
}

} // namespace wexo
