// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tests/platform/shell/ProgramRun.h"

// What Debian's `lnkinfo` reads from a shortcut file: the real reader, run as a program.
struct TLnkInfo {
    bool readable = false;
    std::string localPath;
    bool hasWorkingDirectory = false;
    std::string workingDirectory;
    std::string report;
};

namespace lnkinfo_detail {

// The value of a report line "<tab>Field<tabs>: value".
inline bool FieldValue(const std::string& line, const std::string& field, std::string& value) {
    // Leading tabs are skipped, and a line of nothing but tabs, or an empty one, is no match. On
    // any refusal `value` keeps what it held.
    const std::size_t start = line.find_first_not_of('\t');
    if (start == std::string::npos || line.compare(start, field.size(), field) != 0) {
        return false;
    }
    const std::size_t colon = line.find(": ", start + field.size());
    // Only tabs may stand between the name and the colon, so a longer field name that merely
    // begins with this one is refused. In "<tab>Local path<tab>: /a" the name ends at 11, the
    // colon is at 12 and the value starts at 14.
    if (colon == std::string::npos || line.find_first_not_of('\t', start + field.size()) != colon) {
        return false;
    }
    value = line.substr(colon + 2);
    return true;
}

} // namespace lnkinfo_detail

inline TLnkInfo ReadWithLnkinfo(const std::string& path) {
    TLnkInfo info;
    const TProgramRun run = RunProgram({"lnkinfo", path});
    info.readable = run.exitCode == 0;
    info.report = run.output;
    std::size_t lineStart = 0;
    while (lineStart < info.report.size()) {
        std::size_t lineEnd = info.report.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = info.report.size();
        }
        const std::string line = info.report.substr(lineStart, lineEnd - lineStart);
        lnkinfo_detail::FieldValue(line, "Local path", info.localPath);
        // The flag tells a report without this field from one whose value is empty. A later line
        // with the same field overwrites the earlier value.
        if (lnkinfo_detail::FieldValue(line, "Working directory", info.workingDirectory)) {
            info.hasWorkingDirectory = true;
        }
        lineStart = lineEnd + 1;
    }
    return info;
}
