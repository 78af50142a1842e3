// SPDX-License-Identifier: MIT
#include "platform/shell/DeleteFile.h"

#include <unistd.h>

#include "platform/files/PathParts.h"

namespace wexo {

bool DeleteFile(const std::string& path) {
    return IsUsablePath(path) && ::unlink(path.c_str()) == 0;
}

} // namespace wexo
