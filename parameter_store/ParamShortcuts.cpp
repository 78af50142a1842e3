// SPDX-License-Identifier: MIT
// The shortcut members of TParameter: the shortcut functions, for its executable, with the
// desktop told.
#include "platform/shell/SettingsBroadcast.h"
#include <wexo/Param.h>

namespace wexo {

namespace {

// Tells the desktop about a shortcut that came or went; the result passes through.
bool AnnouncedIfChanged(bool changed) {
    if (changed) {
        BroadcastSettingsChange();
    }
    return changed;
}

} // namespace

bool TParameter::CreateShortcut(std::int32_t specialFolder, const std::string& name) {
    const std::string folder = GetSpecialFolderPath(specialFolder);
    return AnnouncedIfChanged(CreateShortcutFile(GetExeName(), folder, name));
}

bool TParameter::DeleteShortcut(std::int32_t specialFolder, const std::string& name) {
    return AnnouncedIfChanged(DeleteShortcutFile(GetSpecialFolderPath(specialFolder), name));
}

} // namespace wexo
