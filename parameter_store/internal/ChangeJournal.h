// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChangeLog.h"

namespace wexo::internal {

// The names written or deleted by name since the base, each as the caller wrote it with
// the value of its first line before that change (none for a name that no line held),
// all in one text: a change costs an append, and forgetting them all frees two blocks.
// The first note of a name counts; a later one is a repeat, which the store can make
// only after it lost the mark of a noted name, and repeats are closed up as they grow.
class TChangeJournal {
public:
    // Throws std::bad_alloc or std::length_error and stays as it was then.
    void Note(std::string_view name, std::optional<std::string_view> before);
    // From now on a note may repeat one before it.
    void MayRepeat() noexcept {
        if (!mayRepeat_) {
            mayRepeat_ = true;
            notesWhenRepeatsDropped_ = notes_.size();
        }
    }
    std::size_t Count() const { return notes_.size(); }
    void Clear() noexcept;

    template <class Visit> void ForEachName(Visit visit) const {
        for (const TNote& note : notes_) {
            visit(std::string_view(text_).substr(note.at, note.nameLength));
        }
    }
    // Every name once, with its first note.
    TChangeLog Log() const;

private:
    static constexpr std::uint32_t kNoValue = UINT32_MAX;
    struct TNote {
        std::size_t at;
        std::uint32_t nameLength;
        std::uint32_t valueLength; // kNoValue for none
    };
    template <class Visit> void ForEach(Visit visit) const {
        for (const TNote& note : notes_) {
            const std::string_view name = std::string_view(text_).substr(note.at, note.nameLength);
            visit(name, note.valueLength == kNoValue
                            ? std::nullopt
                            : std::optional<std::string_view>(std::string_view(text_).substr(
                                  note.at + note.nameLength, note.valueLength)));
        }
    }
    void DropRepeats();

    std::string text_;
    std::vector<TNote> notes_;
    bool mayRepeat_ = false;
    std::size_t notesWhenRepeatsDropped_ = 0; // or when they could begin
};

} // namespace wexo::internal
