// SPDX-License-Identifier: MIT
// Arbitrary shortcut targets and names: CreateShortcutFile never crashes, saves
// whenever both are text a shortcut, its launcher and a file name can hold, leaves
// nothing but the shortcut and its launcher behind, and the shortcut reads back
// with the target and its folder as working directory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/Com.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzTempFolder.h"
#include "tests/fuzz/ShellLinkReader.h"
#include <wexo/Param.h>

using namespace wexo;

namespace {

constexpr std::size_t kFileNameMax = 255;

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF)
// as UTF-16; written here again so that the product's codec is not its own judge.
std::optional<std::u16string> ReferenceUtf16(std::string_view text) {
    std::u16string units;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || at + length > text.size()) {
            return std::nullopt;
        }
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            point = point << 6 | (next & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return std::nullopt;
        }
        if (point >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(point);
        }
        at += length;
    }
    return units;
}

bool IsLinkText(std::string_view text) {
    const std::optional<std::u16string> units = ReferenceUtf16(text);
    return !text.empty() && text.find('\0') == std::string_view::npos && units &&
           units->size() <= 0xFFFF;
}

// A launcher's values hold no control characters but tab, line feed and carriage return.
bool IsLauncherText(std::string_view text) {
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if ((code < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || code == 0x7F) {
            return false;
        }
    }
    return true;
}

// A name of one file directly in the folder, which the save must be able to write
// with either extension.
bool IsPlainFileName(std::string_view name) {
    return IsLinkText(name) && IsLauncherText(name) && name.find('/') == std::string_view::npos &&
           name.size() + std::string_view(".desktop").size() <= kFileNameMax;
}

// A ".." part would let the fuzzer write outside its own folder.
bool LeavesFolder(std::string_view name) {
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        if (name.substr(start, slash - start) == "..") {
            return true;
        }
        start = slash + 1;
    }
    return false;
}

std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        entries.push_back(entry.path());
    }
    return entries;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void CheckShortcut(const std::filesystem::path& path, const std::string& target) {
    const std::optional<TShellLinkContents> link = ReadShellLink(ReadFile(path));
    FuzzCheck(link.has_value(), "the shortcut for '" + target + "' does not parse");
    FuzzCheck(link->localBasePath == target, "the shortcut holds another target");
    FuzzCheck(link->localBasePathUnicode == ReferenceUtf16(target),
              "the shortcut holds another Unicode target");
    const std::size_t slash = target.rfind('/');
    const std::u16string folder =
        slash == std::string::npos ? u"" : *ReferenceUtf16(target.substr(0, slash + 1));
    FuzzCheck(link->workingDirectory.value_or(u"") == folder,
              "the shortcut holds another working directory");
}

} // namespace

// The input is a two-byte little-endian target length, the target, then the name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool comReady = CoInitialize(nullptr) >= 0;
    FuzzCheck(comReady, "no COM apartment");
    if (size < 2) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t targetLength = std::min<std::size_t>(data[0] | data[1] << 8, input.size());
    const std::string target(input.substr(0, targetLength));
    const std::string name(input.substr(targetLength));
    if (LeavesFolder(name)) {
        return 0;
    }
    const std::filesystem::path& folder = FuzzTempFolder();

    bool saved = false;
    try {
        saved = CreateShortcutFile(target, folder.string(), name);
    } catch (const Exception& error) {
        FuzzFailure(std::string(error.ClassName()) + " escaped: " + error.Message());
    }
    if (IsLinkText(target) && IsLauncherText(target) && IsPlainFileName(name)) {
        FuzzCheck(saved, "no shortcut for '" + target + "' named '" + name + "'");
    }

    // Joined as text: a name may begin with "/", which a path join would take as a root.
    const std::filesystem::path shortcut = folder.string() + "/" + name + ".lnk";
    const std::filesystem::path launcher = folder.string() + "/" + name + ".desktop";
    const std::vector<std::filesystem::path> left = Entries(folder);
    if (saved) {
        FuzzCheck(left.size() == 2 && std::filesystem::is_regular_file(launcher),
                  "the save left other files than the shortcut and its launcher");
        CheckShortcut(shortcut, target);
    } else {
        FuzzCheck(left.empty(), "a failed save left a file");
    }
    FuzzCheck(DeleteShortcutFile(folder.string(), name) == saved, "deletion disagrees with save");
    FuzzCheck(Entries(folder).empty(), "the deletion left the shortcut or its launcher");
    return 0;
}
