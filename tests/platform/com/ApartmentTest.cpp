// SPDX-License-Identifier: MIT
#include "platform/com/Com.h"

#include <gtest/gtest.h>
#include <thread>

using namespace wexo;

// Checks the results of initialising and uninitialising COM. Each test runs in a new thread, so it
// starts without an apartment, whatever the test runner's own thread has done.
TEST(Apartment, FirstInitialisationSucceedsAndRepeatsAreCounted) {
    std::thread([] {
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
        CoUninitialize();
        CoUninitialize();
        // Balanced: the thread has no apartment again.
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        CoUninitialize();
    }).join();
}

TEST(Apartment, EachThreadHasItsOwn) {
    std::thread([] {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        // The inner thread gets S_OK, not S_FALSE, although the outer one is still initialised:
        // the count belongs to the thread.
        std::thread([] {
            EXPECT_EQ(CoInitialize(nullptr), S_OK);
            CoUninitialize();
        }).join();
        CoUninitialize();
    }).join();
}

TEST(Apartment, UnbalancedUninitialiseIsHarmless) {
    std::thread([] {
        CoUninitialize();
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        CoUninitialize();
    }).join();
}
