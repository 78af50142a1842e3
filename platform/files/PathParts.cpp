// SPDX-License-Identifier: MIT
#include "platform/files/PathParts.h"

namespace wexo {

std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    // "a/b" gives "a". In "/a" the slash is at 0 and in "a//b" another slash precedes it, so both
    // keep it: "/" and "a//".
    if (slash > 0 && path[slash - 1] != '/') {
        return path.substr(0, slash);
    }
    return path.substr(0, slash + 1);
}

std::string FolderPartWithSlash(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& name) {
    // Looking for both characters at once stops at a slash that follows the last dot: "a.b/c"
    // stays whole, "x.tar.gz" becomes "x.tar", and ".rc" becomes empty.
    const std::size_t mark = name.find_last_of("./");
    if (mark == std::string::npos || name[mark] != '.') {
        return name;
    }
    return name.substr(0, mark);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder gets the slash too, so "" and "a" give "/a".
    if (!folder.empty() && folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

} // namespace wexo
