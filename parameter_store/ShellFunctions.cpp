// SPDX-License-Identifier: MIT
// The special-folder and shortcut-file functions that <wexo/Param.h> declares.
#include <functional>
#include <memory>
#include <optional>

#include "platform/com/Com.h"
#include "platform/com/ComPtr.h"
#include "platform/com/OleError.h"
#include "platform/files/FormerFile.h"
#include "platform/files/PathParts.h"
#include "platform/shell/DeleteFile.h"
#include "platform/shell/DesktopLauncher.h"
#include "platform/shell/ShellLink.h"
#include "platform/shell/SpecialFolders.h"
#include "platform/shell/Utf16.h"
#include <wexo/Param.h>

namespace wexo {

namespace {

struct TItemListRelease {
    void operator()(ITEMIDLIST* itemList) const { CoTaskMemFree(itemList); }
};

// Saves a shell link to `target` at `shortcutPath`; true only when the object saved it.
// Nothing is saved where `readyToSave`, asked just before, says no.
bool SaveShellLink(const std::string& target, const std::u16string& shortcutPath,
                   const std::function<bool()>& readyToSave) {
    // Declared in this order so that they are released persist file, shell link, object.
    TComPtr<IUnknown> object;
    TComPtr<IShellLinkA> shellLink;
    TComPtr<IPersistFile> persistFile;
    OleCheck(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_IUnknown, object.Put()));
    if (!object) {
        return false;
    }
    if (object->QueryInterface(IShellLinkA::Iid, shellLink.Put()) != S_OK ||
        object->QueryInterface(IPersistFile::Iid, persistFile.Put()) != S_OK) {
        throw EIntfCastError("Interface はサポートされていません");
    }
    if (!shellLink || !persistFile) {
        return false;
    }
    shellLink->SetPath(target);
    shellLink->SetWorkingDirectory(FolderPartWithSlash(target));
    return readyToSave() && persistFile->Save(shortcutPath, false) == S_OK;
}

} // namespace

std::string GetSpecialFolderPath(std::int32_t specialFolder) {
    std::string path;
    ITEMIDLIST* itemList = nullptr;
    if (SHGetSpecialFolderLocation(nullptr, specialFolder, &itemList) != S_OK) {
        return path;
    }
    const std::unique_ptr<ITEMIDLIST, TItemListRelease> release(itemList);
    // The whole path, however long: a cut one would name another folder.
    if (!SHGetPathFromIDList(itemList, path)) {
        path.clear();
    }
    return path;
}

// Both new or both as they were: a pair that fails halfway is put back.
bool CreateShortcutFile(const std::string& target, const std::string& folder,
                        const std::string& name) {
    if (target.empty() || folder.empty() || name.empty()) {
        return false;
    }
    // The shortcut, and the launcher beside it that Linux desktops start: each is this
    // path followed by its own extension.
    const std::string basePath = JoinPath(folder, name);
    const std::optional<std::u16string> shortcutPath = Utf8ToUtf16(basePath + ".lnk");
    // Bytes that are no text in the system's encoding name no file that a save could write.
    if (!shortcutPath) {
        return false;
    }
    const std::optional<std::string> launcher = DesktopLauncherText(
        {.name = name, .target = target, .workingDirectory = FolderPartWithSlash(target)});
    std::optional<TFormerFile> formerShortcut;
    std::optional<TFormerFile> formerLauncher;
    const auto keepFormerPair = [&] {
        formerShortcut = TFormerFile::Of(basePath + ".lnk");
        formerLauncher = TFormerFile::Of(basePath + ".desktop");
        return launcher && formerShortcut && formerLauncher;
    };
    if (SaveShellLink(target, *shortcutPath, keepFormerPair) &&
        WriteDesktopLauncher(basePath + ".desktop", *launcher)) {
        return true;
    }
    const auto restore = [](const std::optional<TFormerFile>& former) {
        if (former) {
            former->Restore();
        }
    };
    restore(formerShortcut);
    restore(formerLauncher);
    return false;
}

// The launcher goes too, also when the shortcut is already gone, so that none is left
// without it; the result still tells of the shortcut alone.
bool DeleteShortcutFile(const std::string& folder, const std::string& name) {
    if (folder.empty() || name.empty()) {
        return false;
    }
    const std::string basePath = JoinPath(folder, name);
    const bool shortcutDeleted = DeleteFile(basePath + ".lnk");
    DeleteFile(basePath + ".desktop");
    return shortcutDeleted;
}

} // namespace wexo
