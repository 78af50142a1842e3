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
    // The merged file's text.
    std::string_view Text() const { return built_ ? std::string_view(*built_) : file_; }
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

    std::string_view file_;
    std::optional<std::string> built_; // where the lines kept are not as long as theirs
    std::vector<TTaken> taken_;        // in `file`
    std::vector<std::string> overwritten_;
};

// The merge of `changes` (since the base of `ours`) onto `file`, as MergeChanges would make
// it, where every line that differs holds the same name on both sides in the same place and
// is the first of it: a name changed since the base keeps our line, every other takes
// theirs. None for any other file. Our lines go into `file` where they fit there exactly,
// so `file` is the merged text then; it must outlive the result.
std::optional<TInPlaceMerge> MergeInPlace(const TLineStore& ours, const TChangeLog& changes,
                                          std::string& file);

} // namespace wexo::internal
