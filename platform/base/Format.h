// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace wexo {

// printf-style formatting into a std::string, for finished error messages.
std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace wexo
