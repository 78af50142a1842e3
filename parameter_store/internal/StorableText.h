// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace wexo::internal {

// Refusals, as EUnstorableText, of text that would not come back from the
// parameter file as it was written: a line break would split its line, a NUL
// would end the file's content, and a name ends at its first "=".

void CheckStorableName(std::string_view name);
// The name is checked first.
void CheckStorableValue(std::string_view name, std::string_view value);
void CheckStorableLine(std::string_view line);

} // namespace wexo::internal
