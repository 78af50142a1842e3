// SPDX-License-Identifier: MIT
#include "platform/shell/ShellLink.h"

#include <optional>
#include <string>

#include "internal/ShellLinkFormat.h"
#include "platform/files/Files.h"
#include "platform/shell/Utf16.h"

namespace wexo {

extern const CLSID CLSID_ShellLink = {
    0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// The UTF-16 form of a text that a shortcut can hold: well formed, no NUL, and short
// enough for a counted string.
std::optional<std::u16string> LinkText(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::u16string> unicode = Utf8ToUtf16(text);
    if (!unicode || unicode->size() > 0xFFFF) {
        return std::nullopt;
    }
    return unicode;
}

class TShellLink final : public TComObject<IShellLinkA, IPersistFile> {
public:
    HRESULT SetPath(std::string_view path) override {
        std::optional<std::u16string> unicode = LinkText(path);
        if (!unicode) {
            return E_INVALIDARG;
        }
        target_ = path;
        targetUnicode_ = std::move(*unicode);
        return S_OK;
    }

    HRESULT SetWorkingDirectory(std::string_view folder) override {
        std::optional<std::u16string> unicode = LinkText(folder);
        if (!unicode) {
            return E_INVALIDARG;
        }
        workingDirectory_ = std::move(*unicode);
        return S_OK;
    }

    HRESULT Save(std::u16string_view fileName, bool /*remember*/) override {
        // A shortcut that points nowhere is of no use to anyone.
        if (target_.empty()) {
            return E_UNEXPECTED;
        }
        // A NUL would end the name early and the file would land elsewhere.
        if (fileName.find(u'\0') != std::u16string_view::npos) {
            return STG_E_INVALIDNAME;
        }
        const std::optional<std::string> path = Utf16ToUtf8(fileName);
        if (!path || path->empty()) {
            return STG_E_INVALIDNAME;
        }
        switch (ReplaceWholeFile(*path, internal::ShellLinkFileContent(target_, targetUnicode_,
                                                                       workingDirectory_))
                    .result) {
        case TReplaceResult::Replaced:
        // The shortcut is there; a crash that takes it back shows on the desktop.
        case TReplaceResult::NotDurable:
            return S_OK;
        case TReplaceResult::CannotCreate:
            return STG_E_CANTSAVE;
        case TReplaceResult::WriteFailed:
            return STG_E_WRITEFAULT;
        }
        return E_UNEXPECTED;
    }

private:
    std::string target_;
    std::u16string targetUnicode_;
    std::u16string workingDirectory_;
};

[[maybe_unused]] const bool registered = [] {
    RegisterClassFactory(CLSID_ShellLink, [](const IID& iid, void** object) {
        return CreateComObject<TShellLink>(iid, object);
    });
    return true;
}();

} // namespace

} // namespace wexo
