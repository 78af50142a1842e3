// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ChangeLog.h"

namespace wexo::internal {

// The names written or deleted by name since the base, each as the caller wrote it with
// the value of its first line before that change (none for a name that no line held),
// all in one text: a change costs an append, and forgetting them all frees one block.
// The first note of a name counts; a later one is a repeat, which the store can make
// only after it lost the mark of a noted name, and repeats are closed up as they grow.
class TChangeJournal {
public:
    // Throws std::bad_alloc or std::length_error and stays as it was then.
    void Note(std::string_view name, std::optional<std::string_view> before) {
        const std::size_t length = 2 * kLengthBytes + name.size() + (before ? before->size() : 0);
        if (mayRepeat_ || size_ + length > capacity_ || name.size() >= kNoValue ||
            (before && before->size() >= kNoValue)) {
            MakeRoom(name, before, length);
        }
        const std::uint32_t lengths[2] = {static_cast<std::uint32_t>(name.size()),
                                          before ? static_cast<std::uint32_t>(before->size())
                                                 : kNoValue};
        char* at = text_.get() + size_;
        std::memcpy(at, lengths, sizeof lengths);
        std::memmove(at + sizeof lengths, name.data(), name.size());
        if (before) {
            std::memmove(at + sizeof lengths + name.size(), before->data(), before->size());
        }
        size_ += length;
        ++count_;
    }
    // From now on a note may repeat one before it.
    void MayRepeat() noexcept {
        if (!mayRepeat_) {
            mayRepeat_ = true;
            notesWhenRepeatsDropped_ = count_;
        }
    }
    std::size_t Count() const { return count_; }
    void Clear() noexcept;

    // `visit(name, before)` for every note, the first first.
    template <class Visit> void ForEach(Visit visit) const {
        const std::string_view text(text_.get(), size_);
        for (std::size_t at = 0; at < text.size();) {
            const std::uint32_t nameLength = LengthAt(at);
            const std::uint32_t valueLength = LengthAt(at + kLengthBytes);
            at += 2 * kLengthBytes;
            const std::string_view name = text.substr(at, nameLength);
            at += nameLength;
            if (valueLength == kNoValue) {
                visit(name, std::optional<std::string_view>());
            } else {
                visit(name, std::optional<std::string_view>(text.substr(at, valueLength)));
                at += valueLength;
            }
        }
    }
    // Every name once, with its first note.
    TChangeLog Log() const;

private:
    static constexpr std::uint32_t kNoValue = UINT32_MAX;
    // Each note is the name's length, the value's length or kNoValue, the name, the value.
    static constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);
    std::uint32_t LengthAt(std::size_t at) const;
    // Room for a note of `length` bytes, after the repeats that are due to go.
    void MakeRoom(std::string_view name, std::optional<std::string_view> before,
                  std::size_t length);
    void DropRepeats();
    struct TFree {
        void operator()(char* text) const { std::free(text); }
    };

    // Grown by realloc, which moves a large block by remapping its pages, not by copying.
    std::unique_ptr<char[], TFree> text_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
    bool mayRepeat_ = false;
    std::size_t notesWhenRepeatsDropped_ = 0; // or when they could begin
};

} // namespace wexo::internal
