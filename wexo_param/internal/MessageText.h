// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace wexo::internal {

// The text in single quotes for a one-line message: control bytes become \n, \r, \t or
// \xHH, and a backslash \\, so that a line break in a name or path cannot split it.
std::string Quoted(std::string_view text);

} // namespace wexo::internal
