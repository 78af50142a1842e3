// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/com/HResult.h"
#include <wexo/Exception.h>

namespace wexo {

// The text that an error shows for a result code.
std::string OleErrorMessage(HRESULT code);
// The error for a failed result; it carries the code as its error code.
EOleSysError OleSysError(HRESULT code);
// Raises OleSysError(code) when `code` is a failure, and does nothing otherwise.
void OleCheck(HRESULT code);

} // namespace wexo
