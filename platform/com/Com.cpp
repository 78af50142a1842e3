// SPDX-License-Identifier: MIT
#include "platform/com/Com.h"

#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace wexo {

namespace {

// Each thread has its own apartment; nothing of it is shared between threads.
thread_local int apartmentCount = 0;

struct TRegisteredClass {
    CLSID clsid;
    TClassFactory factory;
};

// Classes are registered for the whole process, usually before main runs.
struct TClassRegistry {
    std::mutex mutex;
    std::vector<TRegisteredClass> classes;
};

// The local static is built on first use, so a registration during static initialisation finds it
// ready whatever the order of the source files.
TClassRegistry& Registry() {
    static TClassRegistry registry;
    return registry;
}

// Gives a copy, empty for an unknown class, so the factory runs after the lock is released and may
// itself use the registry without deadlock.
TClassFactory FindFactory(const CLSID& clsid) {
    TClassRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    for (const TRegisteredClass& entry : registry.classes) {
        if (entry.clsid == clsid) {
            return entry.factory;
        }
    }
    return {};
}

} // namespace

HRESULT CoInitialize(void* /*reserved*/) {
    // Repeated calls on a thread count too: the second gives S_FALSE and needs its own
    // CoUninitialize().
    return apartmentCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (apartmentCount > 0) {
        --apartmentCount;
    }
}

// Keeps at most one entry per class. An empty factory removes the entry; the former factory is
// returned, so a caller can register it again later.
TClassFactory RegisterClassFactory(const CLSID& clsid, TClassFactory factory) {
    TClassRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    for (auto entry = registry.classes.begin(); entry != registry.classes.end(); ++entry) {
        if (entry->clsid == clsid) {
            TClassFactory replaced = std::move(entry->factory);
            if (factory) {
                entry->factory = std::move(factory);
            } else {
                // This invalidates the loop's iterator, so the function must return without
                // another step.
                registry.classes.erase(entry);
            }
            return replaced;
        }
    }
    if (factory) {
        registry.classes.push_back({clsid, std::move(factory)});
    }
    return {};
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, std::uint32_t clsContext,
                         const IID& iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (apartmentCount == 0) {
        return CO_E_NOTINITIALIZED;
    }
    const TClassFactory factory = FindFactory(clsid);
    // Either of the two context bits is enough; a request with neither is answered as if the class
    // were unregistered.
    if (!factory || (clsContext & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)) == 0) {
        return REGDB_E_CLASSNOTREG;
    }
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    return factory(iid, object);
}

void* CoTaskMemAlloc(std::size_t size) noexcept {
    return std::malloc(size);
}

void CoTaskMemFree(void* block) noexcept {
    std::free(block);
}

} // namespace wexo
