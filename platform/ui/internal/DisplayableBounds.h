// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace wexo::internal {

// The largest coordinate and side that every display can take: X11 keeps them in
// 16 bits, and a larger window would cost memory that no screen shows.
inline constexpr int kLargestDisplayCoordinate = 32767;

// The rectangle nearest to the one asked for that a display can make: each bound as
// it is where it fits, at the limit where it does not; a negative size is empty.
QRect DisplayableBounds(int left, int top, int width, int height);

// Whether these are the margins of a window manager's frame: a window not yet
// decorated has none (null), and one being decorated can show a side below zero
// while its frame is still smaller than the window put into it.
bool IsKnownFrame(QMargins frame);

// The largest client size whose frame around it still fits the display.
QSize LargestClientSize(QMargins frame);

// The client size that gives the outer size with this frame, small enough that the
// frame around it still fits the display. A frame not known yet is taken as wide as
// a window manager's frame could be.
QSize DisplayableClientSize(QSize outer, QMargins frame);

} // namespace wexo::internal
