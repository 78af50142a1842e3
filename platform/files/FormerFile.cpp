// SPDX-License-Identifier: MIT
#include "platform/files/FormerFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/Files.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo {

namespace {

std::optional<mode_t> PermissionBits(const std::string& path) {
    struct stat status;
    if (RetryOnInterrupt([&] { return ::stat(path.c_str(), &status); }) != 0) {
        return std::nullopt;
    }
    // Drops the file type and keeps set-id and sticky bits: 0100644 becomes 0644.
    return status.st_mode & 07777;
}

} // namespace

std::optional<TFormerFile> TFormerFile::Of(const std::string& path) {
    TFileRead read = ReadWholeFile(path);
    switch (read.result) {
    case TReadResult::NoFile:
        // The mode 0 is a filler: without content, Restore returns before it looks at the mode.
        return TFormerFile(path, std::nullopt, 0);
    case TReadResult::Failed:
        return std::nullopt;
    case TReadResult::Read:
        break;
    }
    const std::optional<mode_t> mode = PermissionBits(path);
    // The file can vanish between the read and this look; then there is no state to restore from,
    // instead of one with an invented mode.
    if (!mode) {
        return std::nullopt;
    }
    return TFormerFile(path, std::move(read.content), *mode);
}

bool TFormerFile::Restore() const {
    if (!content_) {
        // A folder or nothing, as before: a file that came since goes.
        return !FileExists(path_) || RetryOnInterrupt([&] { return ::unlink(path_.c_str()); }) == 0;
    }
    const TFileRead now = ReadWholeFile(path_);
    // A failed look at the mode gives an empty optional, which equals no mode, so the file is then
    // written again.
    if (now.result == TReadResult::Read && now.content == *content_ &&
        PermissionBits(path_) == mode_) {
        return true;
    }
    // The mode is passed on because ReplaceWholeFile would otherwise keep that of the file there
    // now. NotDurable counts as failure here, even though the content is in place.
    return ReplaceWholeFile(path_, *content_, mode_).result == TReplaceResult::Replaced;
}

} // namespace wexo
