// SPDX-License-Identifier: MIT
#include "internal/DisplayableBounds.h"

#include <algorithm>

namespace wexo::internal {

namespace {

// More than any window manager's frame around a window, on each axis.
constexpr int kUnknownFrameAllowance = 256;

int Coordinate(int value) {
    return std::clamp(value, -kLargestDisplayCoordinate, kLargestDisplayCoordinate);
}

int Side(int value) {
    return std::clamp(value, 0, kLargestDisplayCoordinate);
}

} // namespace

QRect DisplayableBounds(int left, int top, int width, int height) {
    return {Coordinate(left), Coordinate(top), Side(width), Side(height)};
}

QSize LargestClientSize(QMargins frame) {
    return QSize(kLargestDisplayCoordinate, kLargestDisplayCoordinate)
        .shrunkBy(frame)
        .expandedTo(QSize(0, 0));
}

bool IsKnownFrame(QMargins frame) {
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
           frame.bottom() >= 0;
}

QSize DisplayableClientSize(QSize outer, QMargins frame) {
    if (!IsKnownFrame(frame)) {
        return outer.boundedTo(
            LargestClientSize(QMargins(0, 0, kUnknownFrameAllowance, kUnknownFrameAllowance)));
    }
    return outer.shrunkBy(frame).boundedTo(LargestClientSize(frame));
}

} // namespace wexo::internal
