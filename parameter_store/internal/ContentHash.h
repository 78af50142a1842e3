// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace wexo::internal {

// A hash of a file's whole content, for telling it from another version of the file: four
// lanes of 128-bit multiplications, each over sixteen bytes at a time, keep the memory's
// pace on a file of many megabytes.
std::uint64_t ContentHash(std::string_view content);

} // namespace wexo::internal
