// SPDX-License-Identifier: MIT
#include "platform/files/FolderLock.h"

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <thread>

#include <unistd.h>

#include "internal/LinkTarget.h"
#include "platform/files/PathParts.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo {

namespace {

std::error_code SystemError(int error) {
    return {error, std::generic_category()};
}

// The folder that a replace of `path` writes into: the folder of the file that its name's
// links lead to.
std::string FolderToLock(const std::string& path) {
    const std::string folder = FolderPart(internal::AfterLinksOfItsName(path));
    return folder.empty() ? "." : folder;
}

// A blocking flock has no time limit, so a thread of its own waits in it. Given up on, the
// thread keeps the folder open until the lock comes, and lets it go at once.
struct TWaiter {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    int error = 0;
};

} // namespace

TFolderLock::~TFolderLock() {
    if (folder_ >= 0) {
        ::close(folder_);
    }
}

std::error_code TFolderLock::Take(const std::string& path, std::chrono::milliseconds wait) {
    if (!IsUsablePath(path)) {
        return SystemError(path.empty() ? ENOENT : EINVAL);
    }
    const std::string folder = FolderToLock(path);
    const int descriptor = RetryOnInterrupt(
        [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (descriptor < 0) {
        return SystemError(errno);
    }
    if (RetryOnInterrupt([&] { return ::flock(descriptor, LOCK_EX | LOCK_NB); }) == 0) {
        folder_ = descriptor;
        return {};
    }
    if (errno != EWOULDBLOCK) {
        const int error = errno;
        ::close(descriptor);
        return SystemError(error);
    }
    auto waiter = std::make_shared<TWaiter>();
    std::thread([waiter, descriptor] {
        const int result = RetryOnInterrupt([&] { return ::flock(descriptor, LOCK_EX); });
        const int error = result == 0 ? 0 : errno;
        const std::lock_guard<std::mutex> guard(waiter->mutex);
        if (waiter->abandoned) {
            ::close(descriptor);
            return;
        }
        waiter->error = error;
        waiter->finished = true;
        waiter->done.notify_one();
    }).detach();
    std::unique_lock<std::mutex> guard(waiter->mutex);
    if (!waiter->done.wait_for(guard, wait, [&] { return waiter->finished; })) {
        waiter->abandoned = true;
        return SystemError(ETIMEDOUT);
    }
    if (waiter->error != 0) {
        ::close(descriptor);
        return SystemError(waiter->error);
    }
    folder_ = descriptor;
    return {};
}

} // namespace wexo
