// SPDX-License-Identifier: MIT
#include "internal/MessageText.h"

#include <array>

namespace wexo::internal {

// Puts text between single quotes and escapes backslashes and control bytes, so that a message
// stays on one line: a line feed becomes \n and byte 0x01 becomes \x01.
std::string Quoted(std::string_view text) {
    static constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                        '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string quoted = "'";
    for (const char byte : text) {
        // Where char is signed, a UTF-8 byte such as 0xE3 is negative and would pass for a control
        // byte below 0x20.
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '\n') {
            quoted += "\\n";
        } else if (byte == '\r') {
            quoted += "\\r";
        } else if (byte == '\t') {
            quoted += "\\t";
        } else if (byte == '\\') {
            quoted += "\\\\";
        } else if (code < 0x20 || code == 0x7F) {
            quoted += "\\x";
            quoted += kHexDigits[code >> 4];
            quoted += kHexDigits[code & 0x0F];
        } else {
            quoted += byte;
        }
    }
    return quoted + "'";
}

} // namespace wexo::internal
