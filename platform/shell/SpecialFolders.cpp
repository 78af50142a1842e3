// SPDX-License-Identifier: MIT
#include "platform/shell/SpecialFolders.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <sys/stat.h>

#include "platform/com/Com.h"
#include "platform/shell/XdgFolders.h"

namespace wexo {

namespace {

// Places that exist on every desktop but are no folder of the file system.
bool IsVirtualPlace(std::int32_t specialFolder) {
    // These places get an empty path, and so a list of length 0, without a look at the file
    // system.
    switch (specialFolder) {
    case CSIDL_INTERNET:
    case CSIDL_CONTROLS:
    case CSIDL_PRINTERS:
    case CSIDL_DRIVES:
    case CSIDL_NETWORK:
        return true;
    default:
        return false;
    }
}

// Passes a missing base folder on, so that FolderFor need not test for it. The name is joined as
// it is and must bring its own leading slash.
std::optional<std::string> Under(std::optional<std::string> folder, const char* name) {
    if (!folder) {
        return std::nullopt;
    }
    return *folder + name;
}

// The folder that the identifier stands for, whether it exists or not.
std::optional<std::string> FolderFor(std::int32_t specialFolder) {
    // Several identifiers may share one folder, as programs and start menu do. Those not listed,
    // such as CSIDL_FAVORITES, give nothing, which the caller reports as E_INVALIDARG.
    switch (specialFolder) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        return UserFolder(TUserFolder::Desktop);
    case CSIDL_PROGRAMS:
    case CSIDL_STARTMENU:
        return Under(BaseFolder(TBaseFolder::Data), "/applications");
    case CSIDL_PERSONAL:
        return UserFolder(TUserFolder::Documents);
    case CSIDL_STARTUP:
        return Under(BaseFolder(TBaseFolder::Config), "/autostart");
    case CSIDL_BITBUCKET:
        return Under(BaseFolder(TBaseFolder::Data), "/Trash");
    case CSIDL_FONTS:
        return "/usr/share/fonts";
    case CSIDL_TEMPLATES:
        return UserFolder(TUserFolder::Templates);
    case CSIDL_COMMON_STARTMENU:
    case CSIDL_COMMON_PROGRAMS:
        return "/usr/share/applications";
    case CSIDL_COMMON_STARTUP:
        return "/etc/xdg/autostart";
    case CSIDL_APPDATA:
        return BaseFolder(TBaseFolder::Config);
    case CSIDL_INTERNET_CACHE:
        return BaseFolder(TBaseFolder::Cache);
    case CSIDL_HISTORY:
        return BaseFolder(TBaseFolder::State);
    default:
        return std::nullopt;
    }
}

bool IsFolder(const std::string& path) {
    struct stat status;
    // stat follows symbolic links, so a link to a folder counts as one; any failure of the call
    // counts as no folder.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// An item-ID list here is the path's length (0 for a virtual place) and its bytes.
ITEMIDLIST* NewItemList(const std::string& path) {
    const std::uint32_t length = static_cast<std::uint32_t>(path.size());
    // "/tmp" takes 8 bytes: the length 4, then four characters with no terminator. A failed
    // allocation comes back as a null list.
    auto* block = static_cast<unsigned char*>(CoTaskMemAlloc(sizeof length + path.size()));
    if (block != nullptr) {
        std::memcpy(block, &length, sizeof length);
        std::copy_n(path.data(), path.size(), block + sizeof length);
    }
    return reinterpret_cast<ITEMIDLIST*>(block);
}

} // namespace

HRESULT SHGetSpecialFolderLocation(void* /*owner*/, std::int32_t specialFolder,
                                   ITEMIDLIST** itemList) {
    if (itemList == nullptr) {
        return E_INVALIDARG;
    }
    *itemList = nullptr;
    // Building the strings can throw; the exception is turned into a result code here, with the
    // list still null.
    try {
        std::string path;
        // A virtual place skips the lookup and keeps the path empty, which is what marks it in the
        // list.
        if (!IsVirtualPlace(specialFolder)) {
            const std::optional<std::string> folder = FolderFor(specialFolder);
            if (!folder) {
                return E_INVALIDARG;
            }
            // A known identifier whose folder is absent gets its own error, distinct from one that
            // yields no path at all.
            if (!IsFolder(*folder)) {
                return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
            }
            path = *folder;
        }
        *itemList = NewItemList(path);
        return *itemList != nullptr ? S_OK : E_OUTOFMEMORY;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

bool SHGetPathFromIDList(const ITEMIDLIST* itemList, std::string& path) {
    if (itemList == nullptr) {
        return false;
    }
    const auto* block = reinterpret_cast<const unsigned char*>(itemList);
    std::uint32_t length = 0;
    // The list must come from NewItemList, as its first four bytes are read as the length.
    std::memcpy(&length, block, sizeof length);
    // A virtual place leaves the caller's string untouched.
    if (length == 0) {
        return false;
    }
    // The length is passed because the stored bytes have no terminator.
    path.assign(reinterpret_cast<const char*>(block + sizeof length), length);
    return true;
}

} // namespace wexo
