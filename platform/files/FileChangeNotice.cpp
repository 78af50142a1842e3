// SPDX-License-Identifier: MIT
#include "platform/files/FileChangeNotice.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

#include "internal/FileDescriptor.h"
#include "internal/LinkTarget.h"
#include "platform/files/PathParts.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo {

struct TFileChangeNotice::TWatch {
    internal::TFileDescriptor notices{-1};
    std::string name;
};

TFileChangeNotice::TFileChangeNotice() : watch_(std::make_unique<TWatch>()) {}

TFileChangeNotice::~TFileChangeNotice() = default;

int TFileChangeNotice::Descriptor() const {
    return watch_->notices.Get();
}

std::error_code TFileChangeNotice::Watch(const std::string& path) {
    if (!IsUsablePath(path)) {
        return {path.empty() ? ENOENT : EINVAL, std::generic_category()};
    }
    const std::string target = internal::AfterLinksOfItsName(path);
    const std::string folder = FolderPart(target);
    internal::TFileDescriptor notices(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!notices.IsOpen() ||
        ::inotify_add_watch(notices.Get(), folder.empty() ? "." : folder.c_str(),
                            IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE |
                                IN_ONLYDIR) < 0) {
        return {errno, std::generic_category()};
    }
    watch_->notices.Reset(notices.Release());
    watch_->name = FileNamePart(target);
    return {};
}

bool TFileChangeNotice::TakeNotices() {
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    bool aboutTheFile = false;
    for (;;) {
        const ssize_t got =
            RetryOnInterrupt([&] { return ::read(watch_->notices.Get(), buffer, sizeof buffer); });
        if (got <= 0) {
            return aboutTheFile;
        }
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            // The kernel pads the name with NUL bytes; an overflow comes without a name.
            if ((event.mask & IN_Q_OVERFLOW) != 0 ||
                (event.len > 0 && watch_->name == std::string(name, ::strnlen(name, event.len)))) {
                aboutTheFile = true;
            }
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}

} // namespace wexo
