// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/ui/internal/DisplayableBounds.h"

using namespace wexo;

namespace {

// Checks the geometry that keeps a window where it can be shown, on plain sizes and rectangles, so
// no window is opened. One test turns an outer size and a frame into a client size; the others
// move and shrink outer rectangles onto lists of screens. The screen tests hand their rows to
// ExpectFitted, which prints the row's situation when it fails.
TEST(DisplayableClientSizeTest, LeavesRoomForTheFrameOnlyOnceItIsKnown) {
    struct Case {
        QSize outer;
        QMargins frame;
        QSize client;
    };
    // A known frame comes off the outer size: 635 - 1 - 1 = 633 and 478 - 20 - 5 = 453. Without
    // one, or with negative margins, a side is held to 32511, so 32767 is cut and 635 stays.
    const Case cases[] = {
        {{635, 478}, {1, 20, 1, 5}, {633, 453}},
        {{635, 32767}, {1, 20, 1, 5}, {633, 32742}},
        {{635, 32767}, {}, {635, 32511}},
        {{32767, 32767}, {}, {32511, 32511}},
        // The frame of a window still being decorated, smaller than the window.
        {{68, 32767}, {0, 0, -67, -32510}, {68, 32511}},
    };
    for (const auto& [outer, frame, client] : cases) {
        EXPECT_EQ(internal::DisplayableClientSize(outer, frame), client)
            << outer.width() << "x" << outer.height() << " in " << frame.left() << ","
            << frame.top() << "," << frame.right() << "," << frame.bottom();
    }
}

struct TFitCase {
    const char* situation;
    QRect outer;
    QRect fitted;
};

void ExpectFitted(const QList<QRect>& screens, std::initializer_list<TFitCase> cases) {
    for (const auto& [situation, outer, fitted] : cases) {
        EXPECT_EQ(internal::FittedToScreens(outer, screens), fitted) << situation;
    }
}

TEST(FittedToScreensTest, AWindowNotWholeOnTheScreenComesOnIt) {
    // A window that ends exactly at the edge is whole: 645 + 635 = 1280. A side of 0 is judged as
    // 128: from x 1200 it would reach 1328, so the window moves to 1280 - 128 = 1152 and grows,
    // while from 1000 it reaches 1128 and is left alone.
    ExpectFitted({{0, 0, 1280, 1024}},
                 {
                     {"designed", {194, 115, 635, 478}, {194, 115, 635, 478}},
                     {"in the far corner", {645, 546, 635, 478}, {645, 546, 635, 478}},
                     {"the whole screen", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
                     {"a pixel past the edge", {646, 546, 635, 478}, {645, 546, 635, 478}},
                     {"far above and left", {-32767, -32767, 635, 478}, {0, 0, 635, 478}},
                     {"far right", {32767, 500, 635, 478}, {645, 500, 635, 478}},
                     {"too large", {194, 115, 32767, 32767}, {0, 0, 1280, 1024}},
                     {"too tall", {194, 115, 635, 32767}, {194, 0, 635, 1024}},
                     {"of no size, off screen", {2000, 2000, 0, 0}, {1152, 896, 128, 128}},
                     {"of no size, at the edge", {1200, 0, 0, 0}, {1152, 0, 128, 128}},
                     {"of no size, within", {1000, 0, 0, 0}, {1000, 0, 0, 0}},
                     {"small, within", {1000, 800, 100, 100}, {1000, 800, 100, 100}},
                 });
}

TEST(FittedToScreensTest, TheScreensTogetherAreTheDesktop) {
    // The window at 1000,800 covers 280 x 224 of the first screen and 355 x 280 of the second, so
    // it goes to the second, at y 1080 - 478 = 602. The screen of no size must attract nothing.
    ExpectFitted({{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}, {0, 0, 0, 0}},
                 {
                     {"across both", {1000, 100, 635, 478}, {1000, 100, 635, 478}},
                     {"below the smaller, mostly on the larger",
                      {1000, 800, 635, 478},
                      {1280, 602, 635, 478}},
                     {"far left", {-5000, 10, 635, 478}, {0, 10, 635, 478}},
                     {"far right", {9000, -5000, 635, 478}, {2565, 0, 635, 478}},
                     {"larger than either", {0, 0, 3200, 1080}, {1280, 0, 1920, 1080}},
                 });
    const QRect designed(194, 115, 635, 478);
    EXPECT_EQ(internal::FittedToScreens(designed, {}), designed) << "no screen known";
}

} // namespace
