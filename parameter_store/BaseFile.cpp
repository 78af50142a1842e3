// SPDX-License-Identifier: MIT
#include "internal/BaseFile.h"

#include "internal/ContentHash.h"
#include "platform/base/Format.h"
#include "platform/files/Files.h"
#include <wexo/Exception.h>

namespace wexo::internal {

// Remembers a parameter file as the base and later tells whether the file is still the same. Of()
// keeps the look's identity, and a content hash only when the look's time does not tell changes
// apart. IsBase() and IsStillBase() try the identity first, then size and hash.
void RaiseCannotOpen(const std::string& path, const std::error_code& error) {
    throw EFOpenError(Format("ファイル %s は開けません", path.c_str()), error);
}

TBaseFile TBaseFile::NoFile(std::string path) {
    TBaseFile base;
    base.path_ = std::move(path);
    return base;
}

TBaseFile TBaseFile::Of(std::string path, std::span<const std::string_view> content) {
    // The look must come before the next line, which moves the path away.
    const TFileLook look = LookAtFile(path);
    return Of(std::move(path), look, content);
}

TBaseFile TBaseFile::Of(std::string path, const TFileLook& look, std::string_view content) {
    return Of(std::move(path), look, std::span<const std::string_view>(&content, 1));
}

TBaseFile TBaseFile::Of(std::string path, const TFileLook& look,
                        std::span<const std::string_view> content) {
    TBaseFile base;
    base.path_ = std::move(path);
    // A file that cannot be looked at again compares as changed.
    base.state_ = look.result == TLookResult::Present ? TState::Present : TState::Unknown;
    base.identity_ = look.identity;
    base.timeTells_ = look.timeTells;
    // With no hash kept, a later mismatch of identity alone counts as a change, even if the bytes
    // are equal.
    if (base.state_ == TState::Present && !look.timeTells) {
        base.hash_ = ContentHash(content);
    }
    return base;
}

bool TBaseFile::IsBase(const TFileRead& file) const {
    if (file.result != TReadResult::Read) {
        return state_ == TState::Absent;
    }
    if (state_ != TState::Present) {
        return false;
    }
    if (timeTells_ && file.look.identity == identity_) {
        return true;
    }
    return hash_ && file.content.size() == static_cast<std::size_t>(identity_.size) &&
           ContentHash(file.content) == *hash_;
}

bool TBaseFile::IsStillBase(const std::string& path) const {
    const TFileLook look = LookAtFile(path);
    // A failed look proves neither answer, so it throws instead of returning false.
    if (look.result == TLookResult::Failed) {
        RaiseCannotOpen(path, look.error);
    }
    if (look.result == TLookResult::Absent) {
        return state_ == TState::Absent;
    }
    if (state_ != TState::Present) {
        return false;
    }
    if (timeTells_ && look.identity == identity_) {
        return true;
    }
    // Without a hash, or with another size, the content cannot be the base's.
    if (!hash_ || look.identity.size != identity_.size) {
        return false;
    }
    // Only a file of the base's size gets here, so most changes cost no read. IsBase() then judges
    // the read's own look and content, and a file that vanished in between gives false, as state_
    // is Present here.
    const TFileRead file = ReadWholeFile(path);
    if (file.result == TReadResult::Failed) {
        RaiseCannotOpen(path, file.error);
    }
    return IsBase(file);
}

} // namespace wexo::internal
