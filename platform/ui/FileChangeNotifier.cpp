// SPDX-License-Identifier: MIT
#include "platform/ui/FileChangeNotifier.h"

#include <QSocketNotifier>

#include "platform/base/Format.h"
#include "platform/files/FileChangeNotice.h"
#include <wexo/Exception.h>

namespace wexo {

// Turns a readable descriptor into the Changed signal: the constructor starts the watch, then a
// socket notifier calls TakeNotices whenever there is something to read.
TFileChangeNotifier::TFileChangeNotifier(const std::string& path, QObject* parent)
    : QObject(parent), notice_(std::make_unique<TFileChangeNotice>()) {
    if (const std::error_code error = notice_->Watch(path)) {
        throw EFOpenError(Format("ファイル %s は開けません", path.c_str()), error);
    }
    notifier_ = new QSocketNotifier(notice_->Descriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TFileChangeNotifier::TakeNotices);
}

TFileChangeNotifier::~TFileChangeNotifier() = default;

void TFileChangeNotifier::TakeNotices() {
    // A wake-up whose notices give false here passes without a signal.
    if (notice_->TakeNotices()) {
        emit Changed();
    }
}

} // namespace wexo
