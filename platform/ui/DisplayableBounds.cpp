// SPDX-License-Identifier: MIT
#include "platform/ui/DisplayableBounds.h"

#include <algorithm>

namespace wexo {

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

QSize DisplayableClientSize(QSize outer, QMargins frame) {
    const QSize largest =
        frame.isNull()
            ? LargestClientSize(QMargins(0, 0, kUnknownFrameAllowance, kUnknownFrameAllowance))
            : LargestClientSize(frame);
    return outer.shrunkBy(frame).boundedTo(largest);
}

} // namespace wexo
