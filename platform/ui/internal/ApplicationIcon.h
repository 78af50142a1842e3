// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace wexo::internal {

// Wexo's icon at every size it is installed in, so that each place picks the picture
// drawn for its size: at 32 pixels the designed one.
QIcon ApplicationIcon();

// The sizes that a window's frame and the task list draw when the window first
// shows: 16 pixels and the designed 32. The others wait, so that decoding them does
// not delay the first paint.
QIcon FrameIcon();

} // namespace wexo::internal
