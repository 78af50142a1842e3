// SPDX-License-Identifier: MIT
#include <wexo/FileWatch.h>

#include "internal/BaseFile.h"
#include "platform/files/FileChangeNotice.h"

namespace wexo {

// Wraps the change notice behind a private struct, so the public header needs no platform header;
// a failed Watch() throws from the constructor, so a finished object has its watch in place.
struct TFileWatch::TData {
    TFileChangeNotice notice;
};

TFileWatch::TFileWatch(const std::string& path) : data_(std::make_unique<TData>()) {
    if (const std::error_code error = data_->notice.Watch(path)) {
        internal::RaiseCannotOpen(path, error);
    }
}

TFileWatch::~TFileWatch() = default;

int TFileWatch::Descriptor() const {
    return data_->notice.Descriptor();
}

bool TFileWatch::TakeNotices() {
    return data_->notice.TakeNotices();
}

} // namespace wexo
