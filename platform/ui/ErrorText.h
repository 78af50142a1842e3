// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>

namespace wexo {

// An error's finished message: that of the system's own errors, or what() of others.
std::string MessageOf(const std::exception& error);

// The text that the error display shows for an error message: a "." is appended
// when the last byte, compared unsigned, is above "." (so after letters, digits and
// every multibyte character, but not after ".", " ", "!", ")", "," or "-").
std::string ErrorDisplayText(const std::string& message);

// The two lines shown for an error that escapes start-up.
std::string StartupErrorText(const std::string& className, const std::string& moduleName,
                             const void* address, const std::string& message);

} // namespace wexo
