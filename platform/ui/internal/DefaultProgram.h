// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace wexo::internal {

// Starts the desktop's default program for the file's type with the file as its one
// argument. Empty when a program was started; otherwise why none could be.
std::optional<std::string> StartDefaultProgram(const std::string& path);

} // namespace wexo::internal
