// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ChangeLog.h"
#include "LineStore.h"

namespace wexo::internal {

// The merge by name of our changes onto a file that differs from our own text only inside
// values: of the same size, with the same names and line ends in the same places. Found by
// comparing bytes, not by splitting the file (merged save, file changed by another writer).
//
// Where our text is what the merge by name writes onto the base (TLineStore::SavesAsMerged),
// such a file holds every name of ours in the same line as our text, so the merge is our text
// with the other writer's differing lines taken in, but for the first lines of our changed
// names, which stay ours.
struct TValueEdits {
    // Their lines that our list takes: the lines' positions, and their bytes.
    std::vector<std::pair<std::size_t, std::string_view>> taken;
    // Where each of those lines starts in our text.
    std::vector<std::size_t> starts;
    bool changesFile = false;           // a line of ours differs from the file's
    std::vector<std::string> conflicts; // as TMerge's
};

// `text` is our lines as Save() writes them. None where the file is not of that kind, or
// our text is not the merge's.
std::optional<TValueEdits> ValueEditsOf(const TLineStore& ours, const TChangeLog& changes,
                                        std::string_view text, std::string_view file);

// Our text with the edits taken in: pieces of our text and of the file.
std::vector<std::string_view> TextWith(std::string_view ours, const TValueEdits& edits);

} // namespace wexo::internal
