// SPDX-License-Identifier: MIT
#include "platform/shell/SettingsBroadcast.h"

#include <mutex>
#include <utility>
#include <vector>

namespace wexo {

namespace {

// Keeps callbacks in one process-wide list under a mutex: adding hands out an id, removal takes
// that id, and a broadcast copies the list under the lock, then calls the copy.
struct TRegisteredListener {
    TSettingsListenerId id;
    std::function<void()> listener;
};

struct TListenerRegistry {
    std::mutex mutex;
    std::vector<TRegisteredListener> listeners;
    TSettingsListenerId nextId = 1;
};

// Built on first use, so listeners can be added even during static initialization.
TListenerRegistry& Registry() {
    static TListenerRegistry registry;
    return registry;
}

} // namespace

TSettingsListenerId AddSettingsChangeListener(std::function<void()> listener) {
    TListenerRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    TSettingsListenerId id = registry.nextId++;
    registry.listeners.push_back({id, std::move(listener)});
    return id;
}

void RemoveSettingsChangeListener(TSettingsListenerId id) {
    TListenerRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // An id that is not in the list changes nothing.
    std::erase_if(registry.listeners,
                  [id](const TRegisteredListener& entry) { return entry.id == id; });
}

void BroadcastSettingsChange() {
    // Called on a copy so that a listener may add or remove listeners.
    std::vector<TRegisteredListener> listeners;
    {
        TListenerRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        listeners = registry.listeners;
    }
    // The lock is released by now, since a listener that adds or removes takes the same
    // non-recursive mutex. One removed after the copy is still called this time.
    for (const TRegisteredListener& entry : listeners) {
        entry.listener();
    }
}

} // namespace wexo
