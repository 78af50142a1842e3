// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace wexo {

// Tells the user which settings another writer of the parameter file changed while the
// user changed them in the window too, and that the window's values are kept; titled
// and shown like the error display, with a warning icon.
void TellBothChanged(const std::vector<std::string>& names);

} // namespace wexo
