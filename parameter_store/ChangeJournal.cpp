// SPDX-License-Identifier: MIT
#include "internal/ChangeJournal.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace wexo::internal {

namespace {

// Notes that may be repeats, beyond those kept at the last close-up, before the next one.
constexpr std::size_t kLeastRepeatsToDrop = 4096;
constexpr std::size_t kLeastBytes = 256;

} // namespace

// Makes `length` more bytes fit behind size_. A name or value of kNoValue bytes or more is refused
// before anything changes; LengthAt reads lengths back as 32-bit numbers.
void TChangeJournal::MakeRoom(std::string_view name, std::optional<std::string_view> before,
                              std::size_t length) {
    if (name.size() >= kNoValue || (before && before->size() >= kNoValue)) {
        throw std::length_error("too many changed parameter lines");
    }
    // The first close-up comes at 4096 notes; if it keeps 1000, the next waits for 6096, so its
    // cost is spread over many notes.
    if (mayRepeat_ && count_ >= 2 * notesWhenRepeatsDropped_ + kLeastRepeatsToDrop) {
        DropRepeats();
    }
    // Tested after DropRepeats, which changes both size_ and capacity_.
    if (size_ + length > capacity_) {
        // Doubling keeps reallocations rare: 250 bytes used of 256 and 20 more give 512.
        const std::size_t capacity = std::max({size_ + length, 2 * capacity_, kLeastBytes});
        char* grown = static_cast<char*>(std::realloc(text_.get(), capacity));
        // After a failed realloc the old block is still valid and still owned by text_.
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        // realloc has already dealt with the old block, so text_ must let go of it without freeing
        // it.
        static_cast<void>(text_.release());
        text_.reset(grown);
        capacity_ = capacity;
    }
}

std::uint32_t TChangeJournal::LengthAt(std::size_t at) const {
    std::uint32_t length;
    // Copied bytewise, as `at` need not be aligned for a 32-bit number.
    std::memcpy(&length, text_.get() + at, sizeof length);
    return length;
}

void TChangeJournal::Clear() noexcept {
    text_.reset();
    size_ = 0;
    capacity_ = 0;
    count_ = 0;
    mayRepeat_ = false;
    notesWhenRepeatsDropped_ = 0;
}

TChangeLog TChangeJournal::Log() const {
    TChangeLog log;
    ForEach([&](std::string_view name, std::optional<std::string_view> before) {
        // Record ignores a name it already has, so the earliest value wins.
        log.Record(name, before);
    });
    return log;
}

// Built aside and swapped in, so that it changes nothing when it runs out of memory.
void TChangeJournal::DropRepeats() {
    TChangeJournal kept;
    Log().ForEach([&](const std::string& name, const TChangeLog::TBaseValue& before) {
        kept.Note(name, before ? std::optional<std::string_view>(*before) : std::nullopt);
    });
    text_.swap(kept.text_);
    std::swap(size_, kept.size_);
    std::swap(capacity_, kept.capacity_);
    count_ = kept.count_;
    notesWhenRepeatsDropped_ = count_;
}

} // namespace wexo::internal
