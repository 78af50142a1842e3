// SPDX-License-Identifier: MIT
#include "internal/MergeByName.h"

#include <algorithm>
#include <unordered_map>

#include "internal/FoldedName.h"
#include "internal/LineGrammar.h"

namespace wexo::internal {

namespace {

using TValue = std::optional<std::string_view>;

// Appended lines end as the file's do where every one ends in a lone LF, so that a Unix
// file stays one; else in CR LF, as Save() writes.
std::string_view EndOfAppendedLines(const std::vector<TLineWithEnd>& lines) {
    bool anyEnd = false;
    for (const TLineWithEnd& line : lines) {
        if (!line.end.empty() && line.end != "\n") {
            return kCrLf;
        }
        anyEnd = anyEnd || !line.end.empty();
    }
    return anyEnd ? std::string_view("\n") : kCrLf;
}

struct TOurChange {
    std::string_view name; // as recorded
    TValue ours;
    TValue base;
    std::optional<std::size_t> ourLine;
    std::optional<std::size_t> fileLine; // the first of the name in the file
    TValue file;
    bool applies = false;
};

template <class TMapped>
using TByFoldedName =
    std::unordered_map<std::string_view, TMapped, TFoldedNameHash, TFoldedNameEqual>;

// Our changes that differ from the base, by name.
std::vector<TOurChange> ChangesThatCount(const TLineStore& ours, const TChangeLog& changes) {
    std::vector<TOurChange> counted;
    changes.ForEach([&](std::string_view name, const TChangeLog::TBaseValue& base) {
        const TValue value = ours.FindValue(name);
        const TValue baseValue = base ? TValue(*base) : std::nullopt;
        if (value != baseValue) {
            counted.push_back(
                {name, value, baseValue, ours.Find(name), std::nullopt, std::nullopt});
        }
    });
    return counted;
}

// The names whose value only the file changed: those of its lines and of ours that our
// changes leave alone, with another value (or none) in the file than in our list, which
// holds their value at the base.
std::vector<std::string> ChangedByTheFile(const TLineStore& ours,
                                          const std::vector<TLineWithEnd>& lines,
                                          const TByFoldedName<std::size_t>& ourChanges) {
    std::vector<std::string> changed;
    TByFoldedName<std::string_view> fileValues;
    for (const TLineWithEnd& line : lines) {
        const std::optional<std::string_view> name = NameOf(line.text);
        if (name && !ourChanges.contains(*name) &&
            fileValues.emplace(*name, ValueOf(line.text)).second &&
            ours.FindValue(*name) != TValue(ValueOf(line.text))) {
            changed.emplace_back(*name);
        }
    }
    for (std::size_t position = 0; position < ours.Count(); ++position) {
        const std::optional<std::string_view> name = NameOf(ours.Line(position));
        if (name && ours.Find(*name) == position && !ourChanges.contains(*name) &&
            !fileValues.contains(*name)) {
            changed.emplace_back(*name);
        }
    }
    std::sort(changed.begin(), changed.end());
    return changed;
}

} // namespace

bool AnyChangeCounts(const TLineStore& ours, const TChangeLog& changes) {
    return !ChangesThatCount(ours, changes).empty();
}

TMerge MergeByName(const TLineStore& ours, const TChangeLog& changes, std::string_view file,
                   bool tellChanged) {
    std::vector<TOurChange> counted = ChangesThatCount(ours, changes);
    TByFoldedName<std::size_t> byName;
    for (std::size_t each = 0; each < counted.size(); ++each) {
        byName.emplace(counted[each].name, each);
    }
    const std::vector<TLineWithEnd> lines = LinesWithEnds(file);
    // The lines that hold a name of our changes, in file order, with the change.
    std::vector<std::pair<std::size_t, std::size_t>> touched;
    if (!byName.empty()) {
        for (std::size_t position = 0; position < lines.size(); ++position) {
            const std::optional<std::string_view> name = NameOf(lines[position].text);
            if (!name) {
                continue;
            }
            const auto found = byName.find(*name);
            if (found == byName.end()) {
                continue;
            }
            TOurChange& change = counted[found->second];
            if (!change.fileLine) {
                change.fileLine = position;
                change.file = ValueOf(lines[position].text);
            }
            touched.emplace_back(position, found->second);
        }
    }

    TMerge merge;
    for (TOurChange& change : counted) {
        change.applies = change.ours != change.file;
        if (!change.applies) {
            continue;
        }
        merge.changesFile = true;
        if (change.file != change.base) {
            merge.conflicts.emplace_back(change.ourLine ? *NameOf(ours.Line(*change.ourLine))
                                                        : change.name);
        }
        merge.stillChanged.emplace_back(
            change.name, change.file ? std::optional<std::string>(*change.file) : std::nullopt);
    }
    std::sort(merge.conflicts.begin(), merge.conflicts.end());

    // A lone CR that a delete brings right before an empty line's LF would read as one CR LF
    // with it: that line end becomes CR LF, so that the empty line stays a line.
    auto push = [&](std::string_view piece) {
        if (!merge.text.empty() && merge.text.back().ends_with('\r') && piece.starts_with('\n')) {
            merge.text.push_back("\n");
        }
        merge.text.push_back(piece);
    };
    // Runs of kept lines go over as one piece of the file's bytes.
    std::size_t keptFrom = 0;
    auto keepUpTo = [&](std::size_t end) {
        if (end > keptFrom) {
            push(file.substr(keptFrom, end - keptFrom));
        }
    };
    auto lineStart = [&](std::size_t position) {
        return static_cast<std::size_t>(lines[position].text.data() - file.data());
    };
    bool lastLineWithoutEnd = !lines.empty() && lines.back().end.empty();
    for (const auto& [position, which] : touched) {
        const TOurChange& change = counted[which];
        const bool replaced = change.applies && change.ours && change.fileLine == position;
        const bool deleted = change.applies && !change.ours;
        if (!replaced && !deleted) {
            continue;
        }
        keepUpTo(lineStart(position));
        if (replaced) {
            push(ours.Line(*change.ourLine));
            merge.text.push_back(lines[position].end);
        } else if (position + 1 == lines.size()) {
            lastLineWithoutEnd = false;
        }
        keptFrom = lineStart(position) + lines[position].text.size() + lines[position].end.size();
    }
    keepUpTo(file.size());

    std::vector<const TOurChange*> appended;
    for (const TOurChange& change : counted) {
        if (change.applies && change.ours && !change.fileLine) {
            appended.push_back(&change);
        }
    }
    std::sort(appended.begin(), appended.end(),
              [](const TOurChange* a, const TOurChange* b) { return *a->ourLine < *b->ourLine; });
    const std::string_view end = EndOfAppendedLines(lines);
    if (!appended.empty() && lastLineWithoutEnd) {
        merge.text.push_back(end);
    }
    for (const TOurChange* change : appended) {
        merge.text.push_back(ours.Line(*change->ourLine));
        merge.text.push_back(end);
    }
    if (tellChanged) {
        merge.changed = ChangedByTheFile(ours, lines, byName);
    }
    return merge;
}

std::vector<std::string> OverwrittenByWholeList(const TLineStore& ours, const TChangeLog& changes,
                                                const TLineStore& file) {
    std::vector<std::string> overwritten;
    for (std::size_t position = 0; position < file.Count(); ++position) {
        const std::optional<std::string_view> name = NameOf(file.Line(position));
        if (!name || file.Find(*name) != position) {
            continue;
        }
        const TValue value = ours.FindValue(*name);
        TValue base = value;
        if (const TChangeLog::TBaseValue* recorded = changes.BaseValueOf(*name)) {
            base = *recorded ? TValue(**recorded) : std::nullopt;
        }
        const TValue theirs = file.FindValue(*name);
        // Another writer changed it from the base, and the whole list gives it another value.
        if (theirs != base && value != theirs) {
            overwritten.emplace_back(*name);
        }
    }
    std::sort(overwritten.begin(), overwritten.end());
    return overwritten;
}

} // namespace wexo::internal
