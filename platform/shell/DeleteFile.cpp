// SPDX-License-Identifier: MIT
#include "platform/shell/DeleteFile.h"

#include <unistd.h>

#include "platform/files/PathParts.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo {

// A path that fails the check never reaches unlink; otherwise the result is whether unlink
// returned 0.
bool DeleteFile(const std::string& path) {
    return IsUsablePath(path) && RetryOnInterrupt([&] { return ::unlink(path.c_str()); }) == 0;
}

} // namespace wexo
