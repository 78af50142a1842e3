// SPDX-License-Identifier: MIT
#include "platform/files/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>

#include <unistd.h>

#include "internal/FileDescriptor.h"
#include "internal/LinkTarget.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/PathParts.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo {

using internal::TFileDescriptor;
using TDeadline = std::chrono::steady_clock::time_point;

struct TFolderLock::THeld {
    TFileDescriptor folder{-1};
    TFileDescriptor file{-1};
    std::string filePath;
    bool createdTheFile = false;
};

namespace {

std::error_code SystemError(int error) {
    return {error, std::generic_category()};
}

// A blocking flock has no time limit, so a thread of its own waits in it, on a duplicate
// of the descriptor: the lock belongs to the open file that both share. Given up on, the
// thread keeps only its duplicate, and lets the lock go as soon as it comes.
std::error_code LockBefore(const TFileDescriptor& descriptor, TDeadline deadline) {
    if (RetryOnInterrupt([&] { return ::flock(descriptor.Get(), LOCK_EX | LOCK_NB); }) == 0) {
        return {};
    }
    if (errno != EWOULDBLOCK) {
        return SystemError(errno);
    }
    // A waiter given up on would hold the lock for a moment when it comes; a caller that
    // does not wait leaves none behind.
    if (std::chrono::steady_clock::now() >= deadline) {
        return SystemError(ETIMEDOUT);
    }
    TFileDescriptor duplicate(::fcntl(descriptor.Get(), F_DUPFD_CLOEXEC, 0));
    if (!duplicate.IsOpen()) {
        return SystemError(errno);
    }
    auto outcome = std::make_shared<std::promise<int>>();
    std::future<int> locked = outcome->get_future();
    std::thread([outcome, waiting = duplicate.Release()] {
        const TFileDescriptor own(waiting);
        const int result = RetryOnInterrupt([&] { return ::flock(own.Get(), LOCK_EX); });
        outcome->set_value(result == 0 ? 0 : errno);
    }).detach();
    if (locked.wait_until(deadline) != std::future_status::ready) {
        return SystemError(ETIMEDOUT);
    }
    const int error = locked.get();
    return error == 0 ? std::error_code() : SystemError(error);
}

// Whether a writer may come that cannot read the folder, and so locks the file instead: a
// class of users that may write into it and search it but not read it, or an ACL, which
// may grant that to anyone.
bool MayHaveWritersThatCannotRead(const TFileDescriptor& folder) {
    struct stat status {};
    if (RetryOnInterrupt([&] { return ::fstat(folder.Get(), &status); }) != 0) {
        return true;
    }
    for (const mode_t shift : {6, 3, 0}) {
        const mode_t bits = (status.st_mode >> shift) & 07;
        if ((bits & 03) == 03 && (bits & 04) == 0) {
            return true;
        }
    }
    return ::fgetxattr(folder.Get(), "system.posix_acl_access", nullptr, 0) >= 0 ||
           (errno != ENODATA && errno != ENOTSUP);
}

// Removes the empty file made only to be locked, unless a replace took its place: the path
// must still name it. A writer that does not lock could have written into it meanwhile, so
// only an empty one goes.
void RemoveIfStillTheEmptyFile(const TFileDescriptor& file, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    if (RetryOnInterrupt([&] { return ::fstat(file.Get(), &opened); }) == 0 &&
        opened.st_size == 0 &&
        RetryOnInterrupt([&] { return ::stat(path.c_str(), &named); }) == 0 &&
        SameFile(opened, named)) {
        RetryOnInterrupt([&] { return ::unlink(path.c_str()); });
    }
}

// Without blocking on a pipe or a device that stands at the path, and without making one
// the controlling terminal.
constexpr int kOpenToLock = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Locks the file at `path` itself; one that a replace put in the place of the locked one
// meanwhile is locked in its turn.
std::error_code LockTheFile(const std::string& path, TDeadline deadline, TFileDescriptor& held,
                            bool& createdTheFile) {
    for (;;) {
        bool created = false;
        TFileDescriptor file(RetryOnInterrupt([&] { return ::open(path.c_str(), kOpenToLock); }));
        if (!file.IsOpen() && errno == ENOENT) {
            // The mode that a replace gives a new file, which it then keeps for this one.
            file.Reset(RetryOnInterrupt([&] {
                return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            }));
            created = file.IsOpen();
            if (!created && errno == EEXIST) {
                continue;
            }
        }
        if (!file.IsOpen()) {
            return SystemError(errno);
        }
        // Nothing is left behind by a lock that fails.
        const auto failed = [&](std::error_code error) {
            if (created) {
                RemoveIfStillTheEmptyFile(file, path);
            }
            return error;
        };
        if (const std::error_code error = LockBefore(file, deadline)) {
            return failed(error);
        }
        struct stat locked {};
        struct stat named {};
        if (RetryOnInterrupt([&] { return ::fstat(file.Get(), &locked); }) != 0) {
            return failed(SystemError(errno));
        }
        if (RetryOnInterrupt([&] { return ::stat(path.c_str(), &named); }) == 0 &&
            SameFile(locked, named)) {
            held.Reset(file.Release());
            createdTheFile = created;
            return {};
        }
        // The path names another file now, which is not ours to remove.
        if (std::chrono::steady_clock::now() >= deadline) {
            return SystemError(ETIMEDOUT);
        }
    }
}

} // namespace

TFolderLock::TFolderLock() : held_(std::make_unique<THeld>()) {}

TFolderLock::~TFolderLock() {
    if (held_->createdTheFile) {
        RemoveIfStillTheEmptyFile(held_->file, held_->filePath);
    }
}

std::error_code TFolderLock::Take(const std::string& path, std::chrono::milliseconds wait) {
    if (!IsUsablePath(path)) {
        return SystemError(path.empty() ? ENOENT : EINVAL);
    }
    const TDeadline deadline = std::chrono::steady_clock::now() + wait;
    // The folder that a replace of `path` writes into: the folder of the file that its
    // name's links lead to.
    const std::string file = internal::AfterLinksOfItsName(path);
    const std::string folderPart = FolderPart(file);
    const std::string folder = folderPart.empty() ? "." : folderPart;
    TFileDescriptor opened(RetryOnInterrupt(
        [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!opened.IsOpen() && errno != EACCES) {
        return SystemError(errno);
    }
    if (opened.IsOpen()) {
        if (const std::error_code error = LockBefore(opened, deadline)) {
            return error;
        }
        const bool fileToo = MayHaveWritersThatCannotRead(opened);
        held_->folder.Reset(opened.Release());
        if (!fileToo) {
            return {};
        }
    }
    held_->filePath = file;
    return LockTheFile(file, deadline, held_->file, held_->createdTheFile);
}

} // namespace wexo
