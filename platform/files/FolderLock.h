// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <system_error>

namespace wexo {

// The exclusive lock that every merged save of a file holds, a kernel lock (flock) that
// the kernel drops when its holder ends however it ends, so nothing is left to clean up.
//
// It is a flock of the folder that holds the file, where the folder can be opened for
// reading: a first save has no file to lock yet, and each replace gives the file a new
// inode, while the folder keeps its own. A writer that may write into the folder but not
// read it (mode 0300) cannot open it to lock it; it locks the file itself instead, and
// makes sure after locking that the path still names the file it locked, since a replace
// may have put a new one there meanwhile. Where no file is there yet, it creates an empty
// one to lock, and removes it again when no replace took its place. So that such a writer
// and one that can read the folder exclude each other, the latter also locks the file
// where the folder's mode lets some writer in that cannot read it, or an ACL might.
class TFolderLock {
public:
    TFolderLock();
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    // Locks for `path`, after its links (the folder that a replace writes into, and the
    // file there), waiting at most `wait` for another holder: std::errc::timed_out after
    // that. Other errors are those of the step that failed: opening the folder or the file
    // (EACCES where neither can be opened), or the lock itself (ENOLCK and EOPNOTSUPP on a
    // file system without locks). Held until the lock is destroyed.
    std::error_code Take(const std::string& path, std::chrono::milliseconds wait);

private:
    struct THeld;
    std::unique_ptr<THeld> held_;
};

} // namespace wexo
