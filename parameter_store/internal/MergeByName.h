// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ChangeLog.h"
#include "LineStore.h"

namespace wexo::internal {

// This component's changes since its base laid onto a file's lines name by name: the
// first line of a name set is replaced by our line, keeping its own line end; a name
// deleted loses every line; a name set that the file lacks is appended, in our list's
// order. Every other line keeps its bytes. A change of ours that the file already holds
// (the same value, or no line for a name deleted) is left out.
struct TMerge {
    // The merged file: pieces of the file's bytes, of our lines and of line ends.
    std::vector<std::string_view> text;
    // Whether a change of ours gives the file other bytes; else `text` is the file's own.
    bool changesFile = false;
    // Names that the file and we both changed since the base, to different values: ours
    // stays. Sorted by their bytes, spelt as our list spells them (as recorded if deleted).
    std::vector<std::string> conflicts;
    // With `tellChanged`, the names that only the file changed: the merged lines hold the
    // file's value. Sorted by their bytes, spelt as the merged lines spell them.
    std::vector<std::string> changed;
    // Our changes that still apply, each with the file's value: the change record against
    // the file as the new base.
    std::vector<std::pair<std::string, std::optional<std::string>>> stillChanged;
};

// Whether a change of ours gives a name another value than at the base.
bool AnyChangeCounts(const TLineStore& ours, const TChangeLog& changes);

// `file` is the content as loading reads it: up to its first NUL.
TMerge MergeByName(const TLineStore& ours, const TChangeLog& changes, std::string_view file,
                   bool tellChanged);

// The names in `file` whose value another writer had changed and that writing `ours` as a
// whole overwrites. A name that `ours` did not change by name counts with its value in
// `ours` as its value at the base.
std::vector<std::string> OverwrittenByWholeList(const TLineStore& ours, const TChangeLog& changes,
                                                const TLineStore& file);

} // namespace wexo::internal
