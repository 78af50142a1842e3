// SPDX-License-Identifier: MIT
#include "parameter_store/FileLines.h"

#include <algorithm>

namespace wexo {

// Turns a file's text into lines and back. Splitting accepts three kinds of line end but joining
// writes only CR LF, so a round trip evens out mixed ends and gives the last line an end.
void SplitFileLines(std::string_view content, std::vector<std::string>& lines) {
    content = content.substr(0, content.find('\0'));
    lines.clear();
    // Right for files with one kind of line end, and at least half right for any other.
    const auto ends = std::max(std::count(content.begin(), content.end(), '\n'),
                               std::count(content.begin(), content.end(), '\r'));
    lines.reserve(static_cast<std::size_t>(ends) + 1);
    std::size_t start = 0;
    for (std::size_t at = 0; at < content.size(); ++at) {
        const char c = content[at];
        if (c != '\r' && c != '\n') {
            continue;
        }
        lines.emplace_back(content.substr(start, at - start));
        // CR LF counts as one end, but LF CR as two, with an empty line between them.
        if (c == '\r' && at + 1 < content.size() && content[at + 1] == '\n') {
            ++at;
        }
        start = at + 1;
    }
    // Text that stops right after a line end adds no empty line, and empty content gives no lines
    // at all.
    if (start < content.size()) {
        lines.emplace_back(content.substr(start));
    }
}

std::string JoinFileLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        // The 2 is for CR LF, so the text is built without growing its storage.
        size += line.size() + 2;
    }
    std::string content;
    content.reserve(size);
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

} // namespace wexo
