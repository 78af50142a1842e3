// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "platform/com/Com.h"

namespace wexo {

// A shortcut's target and working directory, in the system's 8-bit text.
class IShellLinkA : public IUnknown {
public:
    static constexpr IID Iid = {
        0x000214EE, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    // E_INVALIDARG, and the property as it was, for text that a shortcut cannot hold.
    virtual HRESULT SetPath(std::string_view path) = 0;
    virtual HRESULT SetWorkingDirectory(std::string_view folder) = 0;
};

// Writing an object to a file of its own format.
class IPersistFile : public IUnknown {
public:
    static constexpr IID Iid = {
        0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    // S_OK only when the whole file is on disk at `fileName`; the file is replaced at once,
    // so a failed save leaves what was there. No current file is kept, so `remember`
    // changes nothing.
    virtual HRESULT Save(std::u16string_view fileName, bool remember) = 0;
};

// The shell link class, offering IShellLinkA and IPersistFile; a program that uses this
// identifier has the class registered before main runs.
extern const CLSID CLSID_ShellLink;

} // namespace wexo
