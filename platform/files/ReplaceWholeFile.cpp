// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FileDescriptor.h"
#include "platform/files/Files.h"
#include "platform/files/PathParts.h"

namespace wexo {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that a chain of links at `path` ends in; the links themselves stay.
std::optional<std::string> FollowLinks(std::string path) {
    // As many hops as the kernel allows before it gives ELOOP.
    for (int hop = 0; hop <= 40; ++hop) {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path).append("/").append(target);
    }
    return std::nullopt;
}

std::string UnpredictableName() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != sizeof bits) {
        // Exclusive creation keeps this safe; the name only has to be new.
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        bits = static_cast<std::uint64_t>(now.tv_nsec) ^
               (static_cast<std::uint64_t>(::getpid()) << 32) ^
               reinterpret_cast<std::uintptr_t>(&now);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name(kReplacementFilePrefix);
    for (int nibble = 0; nibble < 16; ++nibble) {
        name += kDigits[(bits >> (nibble * 4)) & 0xF];
    }
    return name;
}

bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file beside the target that is removed again unless it replaces the target.
class TReplacement {
public:
    explicit TReplacement(const std::string& folder) {
        for (int attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
            path_ = folder + "/" + UnpredictableName();
            // 0666 lets the umask decide, as for any new file.
            file_.Reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!file_.IsOpen() && errno != EEXIST) {
                break;
            }
        }
        created_ = file_.IsOpen();
    }
    ~TReplacement() {
        if (created_ && !moved_) {
            ::unlink(path_.c_str());
        }
    }
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;

    bool Created() const { return created_; }
    int Descriptor() const { return file_.Get(); }
    bool Close() { return file_.Close(); }
    bool MoveOver(const std::string& target) {
        moved_ = ::rename(path_.c_str(), target.c_str()) == 0;
        return moved_;
    }

private:
    std::string path_;
    TFileDescriptor file_{-1};
    bool created_ = false;
    bool moved_ = false;
};

} // namespace

TReplaceResult ReplaceWholeFile(const std::string& path, std::string_view content) {
    if (!IsUsablePath(path)) {
        return TReplaceResult::CannotCreate;
    }
    const std::optional<std::string> target = FollowLinks(path);
    if (!target || target->empty()) {
        return TReplaceResult::CannotCreate;
    }
    struct stat existing;
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    // A folder, a device, or a file we may not write is not ours to replace.
    if (exists && (!S_ISREG(existing.st_mode) ||
                   ::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0)) {
        return TReplaceResult::CannotCreate;
    }
    TReplacement replacement(FolderOf(*target));
    if (!replacement.Created()) {
        return TReplaceResult::CannotCreate;
    }
    if (exists) {
        // Keeps the owner where we may (as root); elsewhere the file becomes ours.
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored =
                ::fchown(replacement.Descriptor(), existing.st_uid, existing.st_gid);
        }
        if (::fchmod(replacement.Descriptor(), existing.st_mode & 07777) != 0) {
            return TReplaceResult::CannotCreate;
        }
    }
    if (!WriteAll(replacement.Descriptor(), content) || ::fsync(replacement.Descriptor()) != 0 ||
        !replacement.Close()) {
        return TReplaceResult::WriteFailed;
    }
    if (!replacement.MoveOver(*target)) {
        return TReplaceResult::CannotCreate;
    }
    // Makes the rename itself durable; the new content is in place whatever this says.
    TFileDescriptor folder(::open(FolderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen()) {
        ::fsync(folder.Get());
    }
    return TReplaceResult::Replaced;
}

} // namespace wexo
