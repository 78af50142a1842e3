// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace wexo::internal {

// A hash of a file's whole content, for telling it from another version of the file: the
// standard library's.
std::uint64_t ContentHash(std::string_view content);
// The same hash of the pieces' bytes one after another, as if they were joined.
std::uint64_t ContentHash(std::span<const std::string_view> pieces);

} // namespace wexo::internal
