// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/HResult.h"

namespace wexo {

// Special-folder identifiers, numbered as the shell numbers them.
inline constexpr std::int32_t CSIDL_DESKTOP = 0x00;
inline constexpr std::int32_t CSIDL_INTERNET = 0x01;
inline constexpr std::int32_t CSIDL_PROGRAMS = 0x02;
inline constexpr std::int32_t CSIDL_CONTROLS = 0x03;
inline constexpr std::int32_t CSIDL_PRINTERS = 0x04;
inline constexpr std::int32_t CSIDL_PERSONAL = 0x05;
inline constexpr std::int32_t CSIDL_FAVORITES = 0x06;
inline constexpr std::int32_t CSIDL_STARTUP = 0x07;
inline constexpr std::int32_t CSIDL_RECENT = 0x08;
inline constexpr std::int32_t CSIDL_SENDTO = 0x09;
inline constexpr std::int32_t CSIDL_BITBUCKET = 0x0A;
inline constexpr std::int32_t CSIDL_STARTMENU = 0x0B;
inline constexpr std::int32_t CSIDL_DESKTOPDIRECTORY = 0x10;
inline constexpr std::int32_t CSIDL_DRIVES = 0x11;
inline constexpr std::int32_t CSIDL_NETWORK = 0x12;
inline constexpr std::int32_t CSIDL_NETHOOD = 0x13;
inline constexpr std::int32_t CSIDL_FONTS = 0x14;
inline constexpr std::int32_t CSIDL_TEMPLATES = 0x15;
inline constexpr std::int32_t CSIDL_COMMON_STARTMENU = 0x16;
inline constexpr std::int32_t CSIDL_COMMON_PROGRAMS = 0x17;
inline constexpr std::int32_t CSIDL_COMMON_STARTUP = 0x18;
inline constexpr std::int32_t CSIDL_COMMON_DESKTOPDIRECTORY = 0x19;
inline constexpr std::int32_t CSIDL_APPDATA = 0x1A;
inline constexpr std::int32_t CSIDL_PRINTHOOD = 0x1B;
inline constexpr std::int32_t CSIDL_ALTSTARTUP = 0x1D;
inline constexpr std::int32_t CSIDL_COMMON_ALTSTARTUP = 0x1E;
inline constexpr std::int32_t CSIDL_COMMON_FAVORITES = 0x1F;
inline constexpr std::int32_t CSIDL_INTERNET_CACHE = 0x20;
inline constexpr std::int32_t CSIDL_COOKIES = 0x21;
inline constexpr std::int32_t CSIDL_HISTORY = 0x22;

// A place in the shell's namespace: a folder of the file system, or a virtual place such as
// the printers that has no path. Allocated by the shell; the caller frees it with
// CoTaskMemFree.
struct ITEMIDLIST;

// S_OK and a new item-ID list in `*itemList` for an identifier that names an existing
// folder or a virtual place; a failure and null for any other identifier. `owner` is unused.
HRESULT SHGetSpecialFolderLocation(void* owner, std::int32_t specialFolder, ITEMIDLIST** itemList);

// The whole file-system path of the place, however long; false for a place without one.
bool SHGetPathFromIDList(const ITEMIDLIST* itemList, std::string& path);

} // namespace wexo
