// SPDX-License-Identifier: MIT
#include "internal/MergeChanges.h"

#include <algorithm>

namespace wexo::internal {

namespace {

// A line without "=" has no name, while a line that begins with "=" has an empty one, so callers
// must test the optional and not the length.
std::optional<std::string_view> NameOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::nullopt : std::optional(line.substr(0, equals));
}

// Two missing values are the same, but a missing value differs from an empty one. The texts are
// compared only once both are known to be there.
bool SameValue(std::optional<std::string_view> a, const std::optional<std::string>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

// Another writer changed it from the base, and this save gives it another value still.
bool Overwrites(std::optional<std::string_view> ours, std::optional<std::string_view> base,
                std::optional<std::string_view> file) {
    return file != base && ours != file;
}

// Each name once, at the first line that holds it.
template <class Visit> void ForEachFirstName(const TLineStore& lines, Visit visit) {
    for (std::size_t position = 0; position < lines.Count(); ++position) {
        const std::optional<std::string_view> name = NameOf(lines.Line(position));
        if (name && lines.Find(*name) == position) {
            visit(*name);
        }
    }
}

} // namespace

// None means that no line has the name; a name with nothing after its "=" gives an empty view. The
// view lies in what Line() returned and is not a copy.
std::optional<std::string_view> RawValueOf(const TLineStore& lines, std::string_view name) {
    const std::optional<std::size_t> position = lines.Find(name);
    if (!position) {
        return std::nullopt;
    }
    const std::string_view line = lines.Line(*position);
    // Only the first "=" divides the line: "A=b=c" gives "b=c".
    return line.substr(line.find('=') + 1);
}

// Merges name by name: `file` comes in with the other writer's lines and leaves with our changes
// put over them. Every decision is made before the first write, so each comparison sees the file's
// value as it was read.
std::vector<std::string> MergeChanges(const TLineStore& ours, const TChangeLog& changes,
                                      TLineStore& file) {
    struct TSet {
        std::size_t position; // in ours
        std::string_view name;
        std::string_view value;
    };
    std::vector<TSet> sets;
    std::vector<std::string_view> deletes;
    std::vector<std::string> overwritten;
    changes.ForEach([&](const std::string& name, const TChangeLog::TBaseValue& base) {
        const std::optional<std::string_view> value = RawValueOf(ours, name);
        // A name changed and then written back is skipped, so with base 1, ours 1 and file 2 the
        // file keeps its 2.
        if (SameValue(value, base)) {
            return;
        }
        const std::optional<std::string_view> baseValue =
            base ? std::optional<std::string_view>(*base) : std::nullopt;
        // With base 1, ours 2 and file 3 the name is reported and 2 is still written; had the file
        // held 2 already, nothing would be reported.
        if (Overwrites(value, baseValue, RawValueOf(file, name))) {
            overwritten.push_back(name);
        }
        if (value) {
            const std::size_t position = *ours.Find(name);
            sets.push_back({position, *NameOf(ours.Line(position)), *value});
        } else {
            deletes.push_back(name);
        }
    });
    // The writes follow the order of our lines, whatever order ForEach visits the names in.
    std::sort(sets.begin(), sets.end(),
              [](const TSet& a, const TSet& b) { return a.position < b.position; });
    for (const TSet& set : sets) {
        file.WriteValue(set.name, set.value);
    }
    for (const std::string_view name : deletes) {
        file.DeleteName(name);
    }
    std::sort(overwritten.begin(), overwritten.end());
    return overwritten;
}

// Changes nothing and only reports. Names that the file no longer holds are not visited, so a line
// the other writer deleted is not reported.
std::vector<std::string> OverwrittenByWholeList(const TLineStore& ours, const TChangeLog& changes,
                                                const TLineStore& file) {
    std::vector<std::string> overwritten;
    ForEachFirstName(file, [&](std::string_view name) {
        const std::optional<std::string_view> value = RawValueOf(ours, name);
        // Without a recorded change our value is still the base: ours 5 and file 7 with no record
        // means that the other writer made the 7.
        std::optional<std::string_view> base = value;
        if (const TChangeLog::TBaseValue* recorded = changes.BaseValueOf(name)) {
            base = *recorded ? std::optional<std::string_view>(**recorded) : std::nullopt;
        }
        if (Overwrites(value, base, RawValueOf(file, name))) {
            overwritten.emplace_back(name);
        }
    });
    std::sort(overwritten.begin(), overwritten.end());
    return overwritten;
}

} // namespace wexo::internal
