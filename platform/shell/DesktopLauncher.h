// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace wexo {

// What a freedesktop launcher (a ".desktop" file) says: start `target` in
// `workingDirectory` (none when empty), shown as `name` with Wexo's icon.
struct TDesktopLauncher {
    std::string name;
    std::string target;
    std::string workingDirectory;
};

// The launcher as a desktop entry, with every value quoted and escaped so that a desktop
// reads back exactly these texts. Nothing for text that no entry can hold: bytes that are
// not UTF-8, or control characters other than tab, line feed and carriage return.
std::optional<std::string> DesktopLauncherText(const TDesktopLauncher& launcher);

// Replaces the file at `path` with `text` at once and makes it executable (0755), as
// desktops want of a launcher they start; false, and no launcher there, when it failed.
bool WriteDesktopLauncher(const std::string& path, const std::string& text);

} // namespace wexo
