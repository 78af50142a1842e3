// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChangeLog.h"
#include "LineStore.h"

namespace wexo::internal {

// The bytes after the first "=" of the first line of the name; none without such a line.
std::optional<std::string_view> RawValueOf(const TLineStore& lines, std::string_view name);

// Applies the changes that `ours` made since the base, by name, onto `file` (the lines in
// the file now): a name whose value at the base was changed is set, in place of its first
// line or appended in the order of `ours`, or deleted with all its lines; every other line
// stays. Gives the names whose value another writer had changed and that this overwrote.
std::vector<std::string> MergeChanges(const TLineStore& ours, const TChangeLog& changes,
                                      TLineStore& file);

// The names in `file` whose value another writer had changed and that writing `ours` as a
// whole overwrites. A name that `ours` did not change by name counts with its value in
// `ours` as its value at the base.
std::vector<std::string> OverwrittenByWholeList(const TLineStore& ours, const TChangeLog& changes,
                                                const TLineStore& file);

} // namespace wexo::internal
