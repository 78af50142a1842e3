// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/ui/internal/DisplayableBounds.h"

using namespace wexo;

namespace {

TEST(DisplayableClientSizeTest, LeavesRoomForTheFrameOnlyOnceItIsKnown) {
    struct Case {
        QSize outer;
        QMargins frame;
        QSize client;
    };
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

} // namespace
