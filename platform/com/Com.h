#pragma once

#include <cstdint>

// A small COM of our own: per-thread apartments, class factories, references.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);

inline constexpr bool SUCCEEDED(HRESULT result) {
    return result >= 0;
}
inline constexpr bool FAILED(HRESULT result) {
    return result < 0;
}

// S_OK the first time on a thread, S_FALSE when the thread already has an apartment.
HRESULT CoInitialize(void* reserved);
// Balances one successful CoInitialize.
void CoUninitialize();
