// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace wexo::internal {

// Wexo's icon at every size it is installed in, so that each place picks the picture
// drawn for its size: at 32 pixels the designed one.
QIcon ApplicationIcon();

} // namespace wexo::internal
