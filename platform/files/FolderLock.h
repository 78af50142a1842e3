// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>
#include <system_error>

namespace wexo {

// An exclusive flock of the folder that holds a file, the one that every merged save of
// that file takes. The folder and not the file: a first save has no file to lock yet, and
// each replace gives the file a new inode, while the folder keeps its own. The kernel drops
// the lock when the holder ends however it ends, so nothing is left to clean up.
class TFolderLock {
public:
    TFolderLock() = default;
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    // Locks the folder of `path`, after its links (the folder that a replace writes into),
    // waiting at most `wait` for another holder: std::errc::timed_out after that. Held until
    // the lock is destroyed.
    std::error_code Take(const std::string& path, std::chrono::milliseconds wait);

private:
    int folder_ = -1;
};

} // namespace wexo
