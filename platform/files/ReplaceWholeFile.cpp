// SPDX-License-Identifier: MIT
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "internal/ExtendedAttributes.h"
#include "internal/FileDescriptor.h"
#include "internal/ReplacementFile.h"
#include "internal/StaleReplacements.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/Files.h"
#include "platform/files/PathParts.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo {

namespace {

using internal::TReplacementFile;

// As many hops as the kernel allows before it gives ELOOP.
constexpr int kMaximumLinkHops = 40;

std::error_code SystemError(int error) {
    return {error, std::generic_category()};
}

TFileReplacement Failure(TReplaceResult result, int error = errno) {
    return {result, SystemError(error)};
}

// Opened once, so that every later step happens in this folder even when its path is
// pointed elsewhere meanwhile. A folder we may write into but not list still takes part.
int OpenFolder(int base, const std::string& path) {
    const std::string folder = path.empty() ? "." : path;
    const int descriptor = RetryOnInterrupt(
        [&] { return ::openat(base, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (descriptor >= 0 || errno != EACCES) {
        return descriptor;
    }
    return RetryOnInterrupt(
        [&] { return ::openat(base, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
}

// A folder opened only as a place (O_PATH) cannot be flushed.
bool IsOpenedForReading(int folder) {
    const int flags = ::fcntl(folder, F_GETFL);
    return flags >= 0 && (flags & O_PATH) == 0;
}

// The kernel's rule for links in shared sticky folders such as /tmp: only a link of the
// caller's or of the folder's owner is followed, so another user cannot plant one that
// points at the caller's files.
bool MayFollow(int folder, const struct stat& link) {
    struct stat status;
    if (RetryOnInterrupt([&] { return ::fstat(folder, &status); }) != 0) {
        return false;
    }
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    if (shared && link.st_uid != ::geteuid() && link.st_uid != status.st_uid) {
        errno = EACCES;
        return false;
    }
    return true;
}

std::optional<std::string> LinkTarget(int folder, const std::string& name) {
    std::string target(4096, '\0');
    const ssize_t length = RetryOnInterrupt(
        [&] { return ::readlinkat(folder, name.c_str(), target.data(), target.size()); });
    if (length < 0) {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(length) == target.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// The place a path ends at once its links are followed; the links themselves stay.
struct TTarget {
    internal::TFileDescriptor folder{-1};
    std::string name;
    std::optional<struct stat> existing;
};

// Fills in `target` from `path`; false, with errno set, when the place cannot be known.
bool FindTarget(const std::string& path, TTarget& target) {
    target.folder.Reset(OpenFolder(AT_FDCWD, FolderPart(path)));
    target.name = FileNamePart(path);
    for (int hop = 0;; ++hop) {
        if (!target.folder.IsOpen()) {
            return false;
        }
        if (target.name.empty()) {
            errno = EISDIR;
            return false;
        }
        struct stat status;
        if (RetryOnInterrupt([&] {
                return ::fstatat(target.folder.Get(), target.name.c_str(), &status,
                                 AT_SYMLINK_NOFOLLOW);
            }) != 0) {
            // Only a missing entry makes a new file; a failed look must not pass for one.
            return errno == ENOENT;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.existing = status;
            return true;
        }
        if (hop == kMaximumLinkHops) {
            errno = ELOOP;
            return false;
        }
        if (!MayFollow(target.folder.Get(), status)) {
            return false;
        }
        const std::optional<std::string> link = LinkTarget(target.folder.Get(), target.name);
        if (!link) {
            return false;
        }
        // A relative link resolves against the folder it lies in.
        target.folder.Reset(OpenFolder(target.folder.Get(), FolderPart(*link)));
        target.name = FileNamePart(*link);
    }
}

bool WriteAll(int descriptor, std::span<const std::string_view> content) {
    for (std::string_view piece : content) {
        while (!piece.empty()) {
            const ssize_t written =
                RetryOnInterrupt([&] { return ::write(descriptor, piece.data(), piece.size()); });
            if (written < 0) {
                return false;
            }
            piece.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    return true;
}

mode_t NewFileMode() {
    // Read by setting it back at once; a file made meanwhile gets the stricter mask.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666 & ~mask;
}

// The old file's extended attributes, ACLs among them, where it can be opened to read
// them; it is opened in the folder as it was found and must still be the file found there.
void CopyAttributesOfTheOldFile(const TTarget& target, int file) {
    const internal::TFileDescriptor old(RetryOnInterrupt([&] {
        return ::openat(target.folder.Get(), target.name.c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }));
    struct stat status;
    if (old.IsOpen() && RetryOnInterrupt([&] { return ::fstat(old.Get(), &status); }) == 0 &&
        SameFile(status, *target.existing)) {
        internal::CopyExtendedAttributes(old.Get(), file);
    }
}

// From the new file on: its owner, attributes, mode and content, flushed, then its name and the
// move over the target. None when an unnamed file cannot be named here.
std::optional<TFileReplacement> FillAndMoveOver(TReplacementFile& replacement,
                                                const TTarget& target, mode_t mode,
                                                std::span<const std::string_view> content) {
    const int file = replacement.Descriptor();
    const std::optional<struct stat>& existing = target.existing;
    // Keeps the owner where we may (as root); elsewhere the file becomes ours.
    if (existing && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) &&
        RetryOnInterrupt([&] { return ::fchown(file, existing->st_uid, existing->st_gid); }) != 0 &&
        errno != EPERM) {
        return Failure(TReplaceResult::CannotCreate);
    }
    if (existing) {
        CopyAttributesOfTheOldFile(target, file);
    }
    // After the owner, which would clear set-id bits, and after the attributes, since an
    // ACL sets the group's bits.
    if (RetryOnInterrupt([&] { return ::fchmod(file, mode); }) != 0) {
        return Failure(TReplaceResult::CannotCreate);
    }
    if (!WriteAll(file, content) || RetryOnInterrupt([&] { return ::fsync(file); }) != 0) {
        return Failure(TReplaceResult::WriteFailed);
    }
    switch (replacement.Name()) {
    case TReplacementFile::TNaming::Named:
        break;
    case TReplacementFile::TNaming::WithoutProc:
        return std::nullopt;
    case TReplacementFile::TNaming::Failed:
        return Failure(TReplaceResult::CannotCreate);
    }
    if (!replacement.Close()) {
        return Failure(TReplaceResult::WriteFailed);
    }
    if (!replacement.MoveOver(target.name)) {
        return Failure(TReplaceResult::CannotCreate);
    }
    return TFileReplacement{TReplaceResult::Replaced, {}};
}

// The new file in place of the old, unnamed until it is whole where that can be done.
TFileReplacement Replace(const TTarget& target, mode_t mode,
                         std::span<const std::string_view> content) {
    for (const auto kind : {TReplacementFile::TKind::Unnamed, TReplacementFile::TKind::Named}) {
        TReplacementFile replacement(target.folder.Get(), kind);
        if (!replacement.Created()) {
            return Failure(TReplaceResult::CannotCreate);
        }
        if (std::optional<TFileReplacement> done =
                FillAndMoveOver(replacement, target, mode, content)) {
            return *done;
        }
    }
    // A named file always gets its name.
    return Failure(TReplaceResult::CannotCreate, ENOENT);
}

} // namespace

TFileReplacement ReplaceWholeFile(const std::string& path, std::string_view content,
                                  std::optional<mode_t> mode) {
    return ReplaceWholeFile(path, std::span<const std::string_view>(&content, 1), mode);
}

TFileReplacement ReplaceWholeFile(const std::string& path,
                                  std::span<const std::string_view> content,
                                  std::optional<mode_t> mode) {
    if (!IsUsablePath(path)) {
        return Failure(TReplaceResult::CannotCreate, path.empty() ? ENOENT : EINVAL);
    }
    TTarget target;
    if (!FindTarget(path, target)) {
        return Failure(TReplaceResult::CannotCreate);
    }
    const int folder = target.folder.Get();
    const std::optional<struct stat>& existing = target.existing;
    // A folder, a device, or a file we may not write is not ours to replace.
    if (existing && !S_ISREG(existing->st_mode)) {
        return Failure(TReplaceResult::CannotCreate, S_ISDIR(existing->st_mode) ? EISDIR : EINVAL);
    }
    if (existing && RetryOnInterrupt([&] {
                        return ::faccessat(folder, target.name.c_str(), W_OK, AT_EACCESS);
                    }) != 0) {
        return Failure(TReplaceResult::CannotCreate);
    }
    if (!mode) {
        mode = existing ? existing->st_mode & 07777 : NewFileMode();
    }
    if (const TFileReplacement replaced = Replace(target, *mode, content);
        replaced.result != TReplaceResult::Replaced) {
        return replaced;
    }
    if (IsOpenedForReading(folder)) {
        internal::RemoveStaleReplacements(folder);
    }
    // Makes the rename itself durable, and the removals. A file system that cannot flush a folder
    // says so with EINVAL; that is no failure of this save.
    if (IsOpenedForReading(folder) && RetryOnInterrupt([&] { return ::fsync(folder); }) != 0 &&
        errno != EINVAL) {
        return Failure(TReplaceResult::NotDurable);
    }
    return {TReplaceResult::Replaced, {}};
}

} // namespace wexo
