// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace wexo::internal {

// The bytes of a shortcut file in the Shell Link binary format: a header, the target as a
// local path in 8-bit text and in UTF-16, the working directory when there is one, and
// the terminal block. Each text must fit a counted string (at most 0xFFFF UTF-16 units).
std::string ShellLinkFileContent(std::string_view target, std::u16string_view targetUnicode,
                                 std::u16string_view workingDirectory);

} // namespace wexo::internal
