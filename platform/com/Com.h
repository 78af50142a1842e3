// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"

namespace wexo {

// A small COM of our own: per-thread apartments, class factories, references.
// S_OK the first time on a thread, S_FALSE when the thread already has an apartment.
HRESULT CoInitialize(void* reserved);
// Balances one successful CoInitialize.
void CoUninitialize();

inline constexpr std::uint32_t CLSCTX_INPROC_SERVER = 0x1;
inline constexpr std::uint32_t CLSCTX_LOCAL_SERVER = 0x4;

// Makes a new object of a class and hands out the interface asked for (one reference).
using TClassFactory = std::function<HRESULT(const IID& iid, void** object)>;

// From now on `factory` makes the objects of `clsid`; an empty factory removes the class.
// Returns the factory it replaces, so that a caller can put it back.
TClassFactory RegisterClassFactory(const CLSID& clsid, TClassFactory factory);

// Every class is served in-process, whichever of the two server contexts is asked for.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, std::uint32_t clsContext,
                         const IID& iid, void** object);

// Memory that one side allocates and the other frees, such as item-ID lists.
void* CoTaskMemAlloc(std::size_t size) noexcept;
void CoTaskMemFree(void* block) noexcept;

} // namespace wexo
