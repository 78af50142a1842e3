// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace wexo::internal {

// Moves the window's controls into a scrolling client area that fills the window.
// They keep their places, visibility and tab order; the area scrolls when the window
// is smaller than the controls need. Returns the widget that now holds them.
QWidget* MoveControlsIntoScrollingClient(QWidget& window);

} // namespace wexo::internal
