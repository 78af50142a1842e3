// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wexo {

// What the system calls alone do, the limit of every store.

// The fewest system calls that replace a file durably: write a new file beside it,
// flush it, rename it over the old one and flush the folder. Aborts on any failure:
// a benchmark that cannot write has nothing to measure.
void ReplaceDurably(const std::string& path, std::string_view content);

// The file's bytes in one read into a buffer that is not cleared first.
struct TFileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view View() const { return {data.get(), size}; }
};
TFileBytes ReadFileBytes(const std::string& path);

// The lines of `text`, ended by CR LF, LF or CR.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace wexo
