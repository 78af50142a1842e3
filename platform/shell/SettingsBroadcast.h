// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace wexo {

// The in-process stand-in for the desktop's settings-change broadcast.
using TSettingsListenerId = int;

TSettingsListenerId AddSettingsChangeListener(std::function<void()> listener);
void RemoveSettingsChangeListener(TSettingsListenerId id);
// Calls every registered listener, in the order they were added, before it returns.
void BroadcastSettingsChange();

} // namespace wexo
