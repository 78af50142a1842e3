// SPDX-License-Identifier: MIT
#include "internal/ReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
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
    // File systems without unnamed files say so with one of these.
    if (!file_.IsOpen() && (errno == EOPNOTSUPP || errno == EISDIR)) {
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
        return true;
    }
    return false;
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
