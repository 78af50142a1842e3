// SPDX-License-Identifier: MIT
#include "benchmarks/RawFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wexo {

namespace {

// Replaces and reads whole files through plain system calls and cuts text into lines. The file
// functions pass the result of nearly every call to one check that aborts the process, so they
// return only after success and their callers get no error code.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Gives "." for "a.ini", "/" for "/a.ini" and "/x" for "/x/a.ini".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

void ReplaceDurably(const std::string& path, std::string_view content) {
    // The new file lies in the same folder because rename() cannot cross file systems.
    const std::string replacement = path + ".new";
    const int file = ::open(replacement.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    Require(file >= 0);
    // write() may take only part of the content, so the rest is offered again.
    while (!content.empty()) {
        const ssize_t written = ::write(file, content.data(), content.size());
        Require(written > 0);
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    // The flush must precede the rename, or a crash could leave the final name on incomplete
    // content.
    Require(::fsync(file) == 0);
    Require(::close(file) == 0);
    Require(::rename(replacement.c_str(), path.c_str()) == 0);
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Require(folder >= 0);
    // The rename is a change to the folder, which needs a flush of its own to survive a crash.
    Require(::fsync(folder) == 0);
    ::close(folder);
}

TFileBytes ReadFileBytes(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Require(file >= 0);
    struct stat status {};
    Require(::fstat(file, &status) == 0);
    TFileBytes bytes{
        std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(status.st_size)),
        static_cast<std::size_t>(status.st_size)};
    // read() may return less than asked; an end before the size from fstat() aborts, and an empty
    // file skips the loop.
    for (std::size_t done = 0; done < bytes.size;) {
        const ssize_t got = ::read(file, bytes.data.get() + done, bytes.size - done);
        Require(got > 0);
        done += static_cast<std::size_t>(got);
    }
    ::close(file);
    return bytes;
}

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            lines.emplace_back(text.data() + start, at - start);
            // Steps over the LF of a CR LF pair: in "a\r\nb" the index goes from 1 to 2 and the
            // next line starts at 3, without an empty line between.
            at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
            start = at + 1;
        }
    }
    // Keeps a last line that has no ending; "a\n" gives one line, not two.
    if (start < text.size()) {
        lines.emplace_back(text.data() + start, text.size() - start);
    }
    return lines;
}

} // namespace wexo
