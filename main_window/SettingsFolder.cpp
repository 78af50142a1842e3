// SPDX-License-Identifier: MIT
#include "main_window/SettingsFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/files/PathParts.h"

namespace wexo {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string HomeFolder() {
    if (std::string home = Environment("HOME"); !home.empty()) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return "";
}

} // namespace

std::string UserSettingsFolder() {
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') {
        const std::string home = HomeFolder();
        if (home.empty()) {
            return "";
        }
        config = JoinPath(home, ".config");
    }
    return JoinPath(config, "Wexo");
}

std::string SettingsFolderInsteadOfBeside(const std::string& executablePath) {
    const std::string folder = FolderPart(executablePath);
    if (folder.empty() || access(folder.c_str(), W_OK | X_OK) == 0) {
        return "";
    }
    return UserSettingsFolder();
}

void CreatePrivateFolder(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
    ::mkdir(folder.c_str(), 0700);
}

} // namespace wexo
