// SPDX-License-Identifier: MIT
#pragma once
// The reading rules a byte at a time, for the tests to hold the store against.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
