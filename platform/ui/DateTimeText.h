// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace wexo {

// A date and time after a pattern of "yyyy", "mm", "dd", "hh", "nn" (minutes) and
// "ss", each a zero-padded number; "/" becomes the date separator and ":" the time
// separator; every other character stands for itself.
std::string FormatDateTime(std::string_view pattern, const std::tm& time, char dateSeparator,
                           char timeSeparator);

} // namespace wexo
