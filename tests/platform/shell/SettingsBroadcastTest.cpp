// SPDX-License-Identifier: MIT
#include "platform/shell/SettingsBroadcast.h"

#include <gtest/gtest.h>
#include <string>

using namespace wexo;

// Listeners leave a trace in a captured local, and the tests read from it who ran after each
// broadcast: in the order of adding, and no more once removed.
TEST(SettingsBroadcast, CallsListenersInOrderUntilRemoved) {
    std::string calls;
    TSettingsListenerId first = AddSettingsChangeListener([&] { calls += "a"; });
    TSettingsListenerId second = AddSettingsChangeListener([&] { calls += "b"; });
    BroadcastSettingsChange();
    EXPECT_EQ(calls, "ab");

    RemoveSettingsChangeListener(first);
    BroadcastSettingsChange();
    EXPECT_EQ(calls, "abb");

    RemoveSettingsChangeListener(second);
    BroadcastSettingsChange();
    EXPECT_EQ(calls, "abb");
}

// The listener captures `id` by reference, so during the broadcast it sees the number assigned
// after registration. The second broadcast must leave the count at 1.
TEST(SettingsBroadcast, ListenerMayRemoveItself) {
    int calls = 0;
    TSettingsListenerId id = 0;
    id = AddSettingsChangeListener([&] {
        ++calls;
        RemoveSettingsChangeListener(id);
    });
    BroadcastSettingsChange();
    BroadcastSettingsChange();
    EXPECT_EQ(calls, 1);
}
