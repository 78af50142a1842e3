// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace wexo {

// Result codes: the sign bit set means failure.
using HRESULT = std::int32_t;

// S_FALSE is a success as well, so SUCCEEDED and FAILED can't tell it from S_OK; compare with ==
// where the difference matters.
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
// The values with the top bit set don't fit a signed 32-bit number, so they are written unsigned
// and cast, which makes them negative and lets FAILED test the sign alone.
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
inline constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);
inline constexpr HRESULT STG_E_INVALIDNAME = static_cast<HRESULT>(0x800300FCu);
inline constexpr HRESULT STG_E_CANTSAVE = static_cast<HRESULT>(0x80030103u);

// System error numbers, and the HRESULT that stands for one of them.
inline constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;
inline constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;

inline constexpr HRESULT HRESULT_FROM_WIN32(std::uint32_t error) {
    // Error 0 needs its own case, since the OR would turn it into the failure 0x80070000.
    // Otherwise the low 16 bits are kept: ERROR_FILE_NOT_FOUND, 2, becomes 0x80070002.
    return error == 0 ? S_OK : static_cast<HRESULT>((error & 0xFFFFu) | 0x80070000u);
}

inline constexpr HRESULT E_ACCESSDENIED = HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
// The same value as HRESULT_FROM_WIN32(14).
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER);

inline constexpr bool SUCCEEDED(HRESULT result) {
    return result >= 0;
}
inline constexpr bool FAILED(HRESULT result) {
    return result < 0;
}

} // namespace wexo
