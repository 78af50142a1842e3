// SPDX-License-Identifier: MIT
#include "platform/files/FileIdentity.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include "internal/FileDescriptor.h"
#include "platform/files/PathParts.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo {

namespace {

// Beyond the coarse clock's tick of any Linux kernel (10 ms at 100 Hz), with room.
constexpr std::int64_t kFineTickNanoseconds = 50'000'000;
// A file system that keeps whole seconds only (FAT keeps two).
constexpr std::int64_t kCoarseTickNanoseconds = 2'000'000'000;

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

TFileLook LookAtFile(const std::string& path) {
    if (!IsUsablePath(path)) {
        return {TLookResult::Absent, {}, false, {}};
    }
    // A path descriptor needs no right to read the file, and the look is of that one file.
    const internal::TFileDescriptor file(
        RetryOnInterrupt([&] { return ::open(path.c_str(), O_PATH | O_CLOEXEC); }));
    struct stat status;
    if (!file.IsOpen() || RetryOnInterrupt([&] { return ::fstat(file.Get(), &status); }) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {TLookResult::Absent, {}, false, {}};
        }
        return {TLookResult::Failed, {}, false, std::error_code(errno, std::generic_category())};
    }
    if (S_ISDIR(status.st_mode)) {
        return {TLookResult::Absent, {}, false, {}};
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const TFileIdentity identity{status.st_dev, status.st_ino, status.st_size, status.st_mtim,
                                 status.st_ctim};
    // Times without a fraction of a second come from a file system that keeps no more.
    const bool wholeSeconds = status.st_mtim.tv_nsec == 0 && status.st_ctim.tv_nsec == 0;
    const std::int64_t tick = wholeSeconds ? kCoarseTickNanoseconds : kFineTickNanoseconds;
    return {
        TLookResult::Present, identity, Nanoseconds(now) - Nanoseconds(status.st_mtim) >= tick, {}};
}

} // namespace wexo
