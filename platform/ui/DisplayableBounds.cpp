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

QSize DisplayableClientSize(QSize outer, QMargins frame) {
    const QSize frameSize = frame.isNull()
                                ? QSize(kUnknownFrameAllowance, kUnknownFrameAllowance)
                                : QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize largest = QSize(kLargestDisplayCoordinate, kLargestDisplayCoordinate) - frameSize;
    return outer.shrunkBy(frame).boundedTo(largest);
}

} // namespace wexo
