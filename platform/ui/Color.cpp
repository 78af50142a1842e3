// SPDX-License-Identifier: MIT
#include "platform/ui/Color.h"

#include <array>

namespace wexo {

namespace {

// Each system display colour index, 0 to 24, and the palette role that plays its part.
constexpr std::array<QPalette::ColorRole, 25> kSystemColorRoles = {
    QPalette::Button,          // scroll bar
    QPalette::Window,          // desktop
    QPalette::Highlight,       // active caption
    QPalette::Mid,             // inactive caption
    QPalette::Window,          // menu
    QPalette::Base,            // window
    QPalette::Shadow,          // window frame
    QPalette::WindowText,      // menu text
    QPalette::WindowText,      // window text
    QPalette::HighlightedText, // caption text
    QPalette::Mid,             // active border
    QPalette::Midlight,        // inactive border
    QPalette::Dark,            // application workspace
    QPalette::Highlight,       // highlight
    QPalette::HighlightedText, // highlighted text
    QPalette::Button,          // button face
    QPalette::Dark,            // button shadow
    QPalette::PlaceholderText, // grey text
    QPalette::ButtonText,      // button text
    QPalette::ButtonText,      // inactive caption text
    QPalette::Light,           // button highlight
    QPalette::Shadow,          // dark 3D shadow
    QPalette::Midlight,        // light 3D
    QPalette::ToolTipText,     // hint text
    QPalette::ToolTipBase,     // hint background
};

} // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
    const auto value = static_cast<std::uint32_t>(color);
    if (IsSystemColor(color)) {
        const std::size_t index = value & 0xFF;
        return palette.color(index < kSystemColorRoles.size() ? kSystemColorRoles[index]
                                                              : QPalette::WindowText);
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                  static_cast<int>(value >> 16 & 0xFF));
}

} // namespace wexo
