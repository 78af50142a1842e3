// SPDX-License-Identifier: MIT
#include "platform/shell/DesktopLauncher.h"

#include <string_view>

#include "platform/base/Utf8.h"
#include "platform/files/Files.h"

namespace wexo {

namespace {

// The theme name under which Wexo installs its icon.
constexpr std::string_view kIconName = "wexo";

bool IsEntryText(std::string_view text) {
    while (!text.empty()) {
        const std::optional<TUtf8Character> character = DecodeUtf8(text);
        if (!character) {
            return false;
        }
        const char32_t point = character->codePoint;
        if ((point < 0x20 && point != '\t' && point != '\n' && point != '\r') || point == 0x7F) {
            return false;
        }
        text.remove_prefix(character->length);
    }
    return true;
}

// A string value: the escapes every key's value reads through. A blank first or last
// would be taken for the blanks around the "=".
std::string EscapedValue(std::string_view text) {
    std::string escaped;
    for (std::size_t at = 0; at < text.size(); ++at) {
        switch (const char byte = text[at]) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case ' ':
            escaped += at == 0 || at + 1 == text.size() ? "\\s" : " ";
            break;
        default:
            escaped += byte;
        }
    }
    return escaped;
}

// One argument of Exec in double quotes, where '"', '`', '$' and '\' are escaped and a
// literal '%' is doubled, as no field code stands in a quoted argument.
std::string QuotedArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char byte : argument) {
        if (byte == '"' || byte == '`' || byte == '$' || byte == '\\') {
            quoted += '\\';
        }
        quoted += byte;
        if (byte == '%') {
            quoted += '%';
        }
    }
    return quoted + '"';
}

} // namespace

std::optional<std::string> DesktopLauncherText(const TDesktopLauncher& launcher) {
    if (!IsEntryText(launcher.name) || !IsEntryText(launcher.target) ||
        !IsEntryText(launcher.workingDirectory)) {
        return std::nullopt;
    }
    std::string text = "[Desktop Entry]\n"
                       "Version=1.4\n"
                       "Type=Application\n";
    text += "Name=" + EscapedValue(launcher.name) + "\n";
    text += "Exec=" + EscapedValue(QuotedArgument(launcher.target)) + "\n";
    if (!launcher.workingDirectory.empty()) {
        text += "Path=" + EscapedValue(launcher.workingDirectory) + "\n";
    }
    text += "Icon=" + std::string(kIconName) + "\n";
    text += "Terminal=false\n";
    return text;
}

bool WriteDesktopLauncher(const std::string& path, const std::string& text) {
    // Executable from the start: a launcher that the desktop will not start is no launcher.
    // Durable or not, it is there as the shortcut beside it is.
    const TReplaceResult result = ReplaceWholeFile(path, text, 0755).result;
    return result == TReplaceResult::Replaced || result == TReplaceResult::NotDurable;
}

} // namespace wexo
