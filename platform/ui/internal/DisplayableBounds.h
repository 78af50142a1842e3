// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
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

// The outer rectangle as a desktop whose screens have these available areas shows it
// whole: as it is where it lies within them. Otherwise it goes to the screen it overlaps
// most (the nearest where it overlaps none), no larger than that screen's area and no
// smaller than a window manager frames, moved onto it the shortest way.
QRect FittedToScreens(const QRect& outer, const QList<QRect>& screens);

} // namespace wexo::internal
