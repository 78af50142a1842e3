// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <sys/wait.h>
#include <unistd.h>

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
    const std::size_t start = line.find_first_not_of('\t');
    if (start == std::string::npos || line.compare(start, field.size(), field) != 0) {
        return false;
    }
    const std::size_t colon = line.find(": ", start + field.size());
    if (colon == std::string::npos || line.find_first_not_of('\t', start + field.size()) != colon) {
        return false;
    }
    value = line.substr(colon + 2);
    return true;
}

} // namespace lnkinfo_detail

inline TLnkInfo ReadWithLnkinfo(const std::string& path) {
    TLnkInfo info;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return info;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execlp("lnkinfo", "lnkinfo", path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    ssize_t length = 0;
    while ((length = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        info.report.append(buffer, static_cast<std::size_t>(length));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    info.readable = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                    WEXITSTATUS(status) == 0;
    std::size_t lineStart = 0;
    while (lineStart < info.report.size()) {
        std::size_t lineEnd = info.report.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = info.report.size();
        }
        const std::string line = info.report.substr(lineStart, lineEnd - lineStart);
        lnkinfo_detail::FieldValue(line, "Local path", info.localPath);
        if (lnkinfo_detail::FieldValue(line, "Working directory", info.workingDirectory)) {
            info.hasWorkingDirectory = true;
        }
        lineStart = lineEnd + 1;
    }
    return info;
}
