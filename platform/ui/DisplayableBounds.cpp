// SPDX-License-Identifier: MIT
#include "internal/DisplayableBounds.h"

#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <utility>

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

// A window manager frames no window narrower than its title bar's buttons, whatever
// size the window asks for.
constexpr int kSmallestFramedSide = 128;

// What a window takes of the desktop, however small it asks to be.
QRect Occupied(const QRect& outer) {
    return {outer.topLeft(),
            outer.size().expandedTo(QSize(kSmallestFramedSide, kSmallestFramedSide))};
}

std::int64_t OverlapArea(const QRect& one, const QRect& other) {
    const QRect common = one.intersected(other);
    return common.isEmpty() ? 0 : std::int64_t{common.width()} * common.height();
}

std::int64_t SquaredDistance(const QRect& one, const QRect& other) {
    const std::int64_t across =
        std::max({0, other.left() - one.right(), one.left() - other.right()});
    const std::int64_t down = std::max({0, other.top() - one.bottom(), one.top() - other.bottom()});
    return across * across + down * down;
}

// How far a screen's area is from the window: the more they overlap, the nearer; then
// by the gap between them.
std::pair<std::int64_t, std::int64_t> Remoteness(const QRect& window, const QRect& area) {
    return {-OverlapArea(window, area), SquaredDistance(window, area)};
}

// The start of a stretch of `length` that lies within [areaStart, areaStart + areaLength)
// nearest to `start`.
int StartWithin(int start, int length, int areaStart, int areaLength) {
    return std::clamp(start, areaStart, areaStart + areaLength - length);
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

QRect FittedToScreens(const QRect& outer, const QList<QRect>& screens) {
    const QRect occupied = Occupied(outer);
    QRegion desktop;
    QList<QRect> areas;
    for (const QRect& area : screens) {
        if (!area.isEmpty()) {
            desktop += area;
            areas.append(area);
        }
    }
    if (areas.isEmpty() || QRegion(occupied).subtracted(desktop).isEmpty()) {
        return outer;
    }
    const QRect area = *std::min_element(
        areas.begin(), areas.end(), [&occupied](const QRect& one, const QRect& other) {
            return Remoteness(occupied, one) < Remoteness(occupied, other);
        });
    const QSize size = occupied.size().boundedTo(area.size());
    return {StartWithin(outer.left(), size.width(), area.left(), area.width()),
            StartWithin(outer.top(), size.height(), area.top(), area.height()), size.width(),
            size.height()};
}

QSize DisplayableClientSize(QSize outer, QMargins frame) {
    if (!IsKnownFrame(frame)) {
        return outer.boundedTo(
            LargestClientSize(QMargins(0, 0, kUnknownFrameAllowance, kUnknownFrameAllowance)));
    }
    return outer.shrunkBy(frame).boundedTo(LargestClientSize(frame));
}

} // namespace wexo::internal
