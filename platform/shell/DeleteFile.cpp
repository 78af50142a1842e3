// SPDX-License-Identifier: MIT
#include "platform/shell/DeleteFile.h"

#include <unistd.h>

namespace wexo {

bool DeleteFile(const std::string& path) {
    // A NUL would end the path early and another file would go.
    if (path.empty() || path.find('\0') != std::string::npos) {
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

} // namespace wexo
