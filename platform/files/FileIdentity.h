// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>

namespace wexo {

// What stat tells of a file without reading it: any write in place changes its size or its
// modification time, and every replace gives it a new inode.
struct TFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    friend bool operator==(const TFileIdentity& a, const TFileIdentity& b) {
        return a.device == b.device && a.inode == b.inode && a.size == b.size &&
               a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec &&
               a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
    }
};

// Whether two statuses are of one file, however its name or content changed.
inline bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class TLookResult { Present, Absent, Failed };

struct TFileLook {
    TLookResult result;
    TFileIdentity identity; // when Present
    // Whether a later write in place is sure to show in the identity: the file's modification
    // time lay clearly behind the clock when it was looked at. A write within the same tick
    // of the file system's clock could otherwise leave size and times as they were.
    bool timeTells = false;
    std::error_code error; // when Failed
};

// The identity of the plain file at `path`, links followed. Absent where Load would find no
// file: no entry, a path through something that is no folder, or a folder.
TFileLook LookAtFile(const std::string& path);

// The same of a file already open: its status taken after the clock read `before`, so that
// every write that the status misses comes after that moment.
timespec ClockBeforeLook();
TFileLook LookOf(const struct stat& status, const timespec& before);

} // namespace wexo
