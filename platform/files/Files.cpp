// SPDX-License-Identifier: MIT
#include "platform/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "internal/FileDescriptor.h"
#include "platform/files/PathParts.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo {

bool FileExists(const std::string& path) {
    struct stat status;
    return IsUsablePath(path) && ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

namespace {

// A file may grow a little while it is read; beyond this it is being rewritten under us.
constexpr std::size_t kGrowthMargin = std::size_t{64} * 1024;

// From this size on, a file's bytes are kept in huge pages where the system
// has them: reading them faults in fewer pages, and lookups at random places
// in them miss the address cache less. Below it, no whole huge page would fit.
constexpr std::size_t kHugePagesFrom = std::size_t{4} << 20;

// Asks for huge pages before the buffer's first touch, which is when they are given.
void AdviseHugePages(std::string& buffer) {
    if (buffer.capacity() < kHugePagesFrom) {
        return;
    }
    char* const data = buffer.data();
    const std::size_t intoPage = reinterpret_cast<std::uintptr_t>(data) %
                                 static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Only a hint: where it fails, the bytes are kept as they would be without.
    ::madvise(data - intoPage, buffer.capacity() + intoPage, MADV_HUGEPAGE);
}

TFileRead ReadFailure(int error) {
    return {TReadResult::Failed, {}, std::error_code(error, std::generic_category()), {}};
}

} // namespace

TFileRead ReadWholeFile(const std::string& path, std::size_t maximumSize) {
    if (!IsUsablePath(path)) {
        return {TReadResult::NoFile, {}, {}, {}};
    }
    // Not blocking, so that a pipe without a writer cannot hold the open.
    internal::TFileDescriptor file(RetryOnInterrupt(
        [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }));
    if (!file.IsOpen()) {
        // Only these say that nothing is there; any other failure may hide a file.
        if (errno == ENOENT || errno == ENOTDIR) {
            return {TReadResult::NoFile, {}, {}, {}};
        }
        return ReadFailure(errno);
    }
    const timespec before = ClockBeforeLook();
    struct stat status;
    if (RetryOnInterrupt([&] { return ::fstat(file.Get(), &status); }) != 0) {
        return ReadFailure(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return {TReadResult::NoFile, {}, {}, {}};
    }
    // A pipe or a device would block or never end: only a plain file has a whole content.
    if (!S_ISREG(status.st_mode)) {
        return ReadFailure(EINVAL);
    }
    // Reads to the end, not to the size seen: the file may grow or shrink meanwhile, and
    // the kernel's own files report a size of 0.
    const std::size_t size = status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
    const std::size_t allowed = std::min(maximumSize, size + kGrowthMargin);
    // One byte beyond what is allowed shows that there is more.
    std::string content;
    content.reserve(std::min(size, allowed) + 1);
    AdviseHugePages(content);
    content.resize(std::min(size, allowed) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == content.size()) {
            if (used > allowed) {
                return ReadFailure(EFBIG);
            }
            content.resize(std::min(content.size() * 2, allowed + 1));
        }
        const ssize_t got = RetryOnInterrupt(
            [&] { return ::read(file.Get(), content.data() + used, content.size() - used); });
        if (got < 0) {
            return ReadFailure(errno);
        }
        if (got == 0) {
            content.resize(used);
            return {TReadResult::Read, std::move(content), {}, LookOf(status, before)};
        }
        used += static_cast<std::size_t>(got);
    }
}

} // namespace wexo
