// SPDX-License-Identifier: MIT
#include "platform/files/FileIdentity.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>

#include "internal/FileDescriptor.h"
#include "platform/files/PathParts.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo {

namespace {

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The tick of the coarse clock that the kernel stamps files with, which runs up to a tick
// behind; no kernel ticks faster than 1000 Hz, so a finer answer is not that clock's.
std::int64_t CoarseTickNanoseconds() {
    static const std::int64_t tick = [] {
        timespec resolution{};
        const bool known = ::clock_getres(CLOCK_REALTIME_COARSE, &resolution) == 0;
        return known ? std::max<std::int64_t>(Nanoseconds(resolution), 1'000'000) : 10'000'000;
    }();
    return tick;
}

// The step in which the file system keeps times, as far as the file's times show it: the
// largest power of ten that divides both (exFAT keeps 10 ms); whole seconds stand for FAT's 2 s.
std::int64_t TimeStepNanoseconds(const struct stat& status) {
    std::int64_t step = 1;
    while (step < 1'000'000'000 && status.st_mtim.tv_nsec % (step * 10) == 0 &&
           status.st_ctim.tv_nsec % (step * 10) == 0) {
        step *= 10;
    }
    return step == 1'000'000'000 ? 2'000'000'000 : step;
}

} // namespace

TFileLook LookAtFile(const std::string& path) {
    if (!IsUsablePath(path)) {
        return {TLookResult::Absent, {}, false, {}};
    }
    const timespec before = ClockBeforeLook();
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
    return LookOf(status, before);
}

timespec ClockBeforeLook() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

TFileLook LookOf(const struct stat& status, const timespec& before) {
    const TFileIdentity identity{status.st_dev, status.st_ino, status.st_size, status.st_mtim,
                                 status.st_ctim};
    // A later write is stamped at most a tick and a step before its moment: a file's time
    // that far behind the clock cannot come again.
    const std::int64_t margin =
        CoarseTickNanoseconds() + std::max(CoarseTickNanoseconds(), TimeStepNanoseconds(status));
    return {TLookResult::Present,
            identity,
            Nanoseconds(before) - Nanoseconds(status.st_mtim) >= margin,
            {}};
}

} // namespace wexo
