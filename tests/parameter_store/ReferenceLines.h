// SPDX-License-Identifier: MIT
#pragma once
// The reading rules a byte at a time, for the tests to hold the store against.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/locale/Locale.h"

struct TReferenceLine {
    std::string text;
    std::string end; // CR LF, LF, CR, or empty for a last line without one
};

// CR LF, a lone LF or a lone CR end a line; a last line without an end counts; the first NUL
// ends the content.
inline std::vector<TReferenceLine> ReferenceLinesWithEnds(std::string_view bytes) {
    const std::string_view content = bytes.substr(0, bytes.find('\0'));
    std::vector<TReferenceLine> lines;
    TReferenceLine line;
    for (std::size_t at = 0; at < content.size(); ++at) {
        const char c = content[at];
        if (c == '\r' || c == '\n') {
            line.end = c == '\r' && at + 1 < content.size() && content[at + 1] == '\n'
                           ? "\r\n"
                           : std::string(1, c);
            at += line.end.size() - 1;
            lines.push_back(line);
            line = {};
        } else {
            line.text += c;
        }
    }
    if (!line.text.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// The same lines' texts alone.
inline std::vector<std::string> ReferenceLines(std::string_view bytes) {
    std::vector<std::string> texts;
    for (TReferenceLine& line : ReferenceLinesWithEnds(bytes)) {
        texts.push_back(std::move(line.text));
    }
    return texts;
}

// A line's name by the same rules: the bytes before its first "=", none without one.
inline std::optional<std::string> ReferenceName(const std::string& line) {
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::nullopt
                                       : std::optional<std::string>(line.substr(0, equals));
}

inline bool HasName(const std::string& line, const std::string& name) {
    const std::optional<std::string> own = ReferenceName(line);
    return own && wexo::SameTextIgnoringCase(*own, name);
}

inline const std::string& LineText(const std::string& line) {
    return line;
}
inline const std::string& LineText(const TReferenceLine& line) {
    return line.text;
}

// The value of the name's first line, or none.
template <class Line>
std::optional<std::string> ValueIn(const std::vector<Line>& lines, const std::string& name) {
    for (const Line& line : lines) {
        if (HasName(LineText(line), name)) {
            return LineText(line).substr(LineText(line).find('=') + 1);
        }
    }
    return std::nullopt;
}

// The lines, each followed by `end`.
inline std::string Joined(const std::vector<std::string>& lines, std::string_view end) {
    std::string text;
    for (const std::string& line : lines) {
        text.append(line).append(end);
    }
    return text;
}
