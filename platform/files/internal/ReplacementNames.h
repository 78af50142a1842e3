// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace wexo::internal {

// The hidden name of a replacement file: kReplacementFilePrefix and 16 hexadecimal digits
// that nobody can guess.
std::string UnpredictableReplacementName();

// Whether a name has exactly that form, so that it can be one of the store's own.
bool IsReplacementName(std::string_view name);

} // namespace wexo::internal
