// SPDX-License-Identifier: MIT
#include "internal/ReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "internal/ReplacementNames.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo::internal {

namespace {

constexpr int kNameAttempts = 100;

} // namespace

TReplacementFile::TReplacementFile(int folder, TKind kind) : folder_(folder) {
    if (kind == TKind::Named) {
        CreateNamed();
        return;
    }
    file_.Reset(RetryOnInterrupt(
        [&] { return ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); }));
    if (file_.IsOpen()) {
        Lock();
        return;
    }
    // File systems without unnamed files say so with one of these.
    if (errno == EOPNOTSUPP || errno == EISDIR) {
        CreateNamed();
    }
}

TReplacementFile::~TReplacementFile() {
    if (named_) {
        RetryOnInterrupt([&] { return ::unlinkat(folder_, name_.c_str(), 0); });
    }
}

bool TReplacementFile::CreateNamed() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name_ = UnpredictableReplacementName();
        file_.Reset(RetryOnInterrupt([&] {
            return ::openat(folder_, name_.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        }));
        if (!file_.IsOpen()) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        named_ = true;
        Lock();
        // Until it was locked, a later save could take it for a killed save's and remove it.
        struct stat status;
        if (RetryOnInterrupt([&] { return ::fstat(file_.Get(), &status); }) != 0) {
            const int error = errno;
            file_.Reset(-1);
            errno = error;
            return false;
        }
        if (status.st_nlink > 0) {
            return true;
        }
        named_ = false;
        lock_.Reset(-1);
        file_.Reset(-1);
    }
    return false;
}

// A file system without locks leaves the file unlocked; a later save cannot lock it to
// remove it either. The lock is held through a second descriptor, so that it outlives
// the closing of the first, until the file has moved over the target.
void TReplacementFile::Lock() {
    if (RetryOnInterrupt([&] { return ::flock(file_.Get(), LOCK_EX); }) == 0) {
        lock_.Reset(::fcntl(file_.Get(), F_DUPFD_CLOEXEC, 0));
    }
}

TReplacementFile::TNaming TReplacementFile::Name() {
    if (named_) {
        return TNaming::Named;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(file_.Get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name_ = UnpredictableReplacementName();
        if (RetryOnInterrupt([&] {
                return ::linkat(AT_FDCWD, self.c_str(), folder_, name_.c_str(), AT_SYMLINK_FOLLOW);
            }) == 0) {
            named_ = true;
            return TNaming::Named;
        }
        // No /proc, or another file system mounted over it.
        if (errno == ENOENT || errno == ENOTDIR) {
            return TNaming::WithoutProc;
        }
        if (errno != EEXIST) {
            return TNaming::Failed;
        }
    }
    return TNaming::Failed;
}

// An interruption is no failure: Linux has closed the file anyway, and its content was
// on disk before.
bool TReplacementFile::Close() {
    return file_.Close() || errno == EINTR;
}

bool TReplacementFile::MoveOver(const std::string& target) {
    if (RetryOnInterrupt(
            [&] { return ::renameat(folder_, name_.c_str(), folder_, target.c_str()); }) != 0) {
        return false;
    }
    named_ = false;
    return true;
}

} // namespace wexo::internal
