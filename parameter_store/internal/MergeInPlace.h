// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChangeLog.h"
#include "LineStore.h"

namespace wexo::internal {

// What MergeChanges gives for a file that differs from the store's lines only in lines
// rewritten in place, found by comparing the file with the lines instead of splitting it.
class TInPlaceMerge {
public:
    // The merged file's text, in pieces of the file and of lines of ours.
    std::vector<std::string_view> Text() const;
    // The names whose value another writer had changed and that the merge overwrote.
    std::vector<std::string>& Overwritten() { return overwritten_; }
    // Turns the store the merge was found for into the merged lines: it takes the other
    // writer's lines.
    void ApplyTo(TLineStore& ours) const;

private:
    friend std::optional<TInPlaceMerge> MergeInPlace(const TLineStore&, const TChangeLog&,
                                                     std::string&);
    struct TTaken {
        std::string_view name;
        std::string_view value;
    };

    std::vector<std::string_view> pieces_;
    // Lines of ours kept at another length than theirs: each stays where it is as the
    // vector moves, and the pieces hold them.
    std::vector<std::string> keptLines_;
    std::optional<std::string> built_; // where the pieces are too many
    std::vector<TTaken> taken_;        // in `file`
    std::vector<std::string> overwritten_;
};

// The merge of `changes` (since the base of `ours`) onto `file`, as MergeChanges would make
// it, where every line that differs holds the same name on both sides in the same place and
// is the first of it: a name changed since the base keeps our line, every other takes
// theirs. None for any other file. Our lines go into `file` where they fit there exactly;
// the result's text lies partly in `file`, which must outlive it.
std::optional<TInPlaceMerge> MergeInPlace(const TLineStore& ours, const TChangeLog& changes,
                                          std::string& file);

} // namespace wexo::internal
