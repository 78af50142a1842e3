// SPDX-License-Identifier: MIT
#include <wexo/FileWatch.h>

#include "platform/base/Format.h"
#include "platform/files/FileChangeNotice.h"
#include <wexo/Exception.h>

namespace wexo {

// Watches one file through a TFileChangeNotice kept behind TData, to which the methods pass their
// calls on. The constructor throws EFOpenError if the watch cannot be set.
struct TFileWatch::TData {
    TFileChangeNotice notice;
};

TFileWatch::TFileWatch(const std::string& path) : data_(std::make_unique<TData>()) {
    if (const std::error_code error = data_->notice.Watch(path)) {
        throw EFOpenError(Format("ファイル %s は開けません", path.c_str()), error);
    }
}

// Defined here because unique_ptr needs the complete TData to delete it.
TFileWatch::~TFileWatch() = default;

int TFileWatch::Descriptor() const {
    return data_->notice.Descriptor();
}

bool TFileWatch::TakeNotices() {
    return data_->notice.TakeNotices();
}

} // namespace wexo
