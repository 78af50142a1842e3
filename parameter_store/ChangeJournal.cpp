// SPDX-License-Identifier: MIT
#include "internal/ChangeJournal.h"

#include <algorithm>
#include <stdexcept>

namespace wexo::internal {

namespace {

// Notes that may be repeats, beyond those kept at the last close-up, before the next one.
constexpr std::size_t kLeastRepeatsToDrop = 4096;

} // namespace

void TChangeJournal::Note(std::string_view name, std::optional<std::string_view> before) {
    if (name.size() >= kNoValue || (before && before->size() >= kNoValue)) {
        throw std::length_error("too many changed parameter lines");
    }
    if (mayRepeat_ && notes_.size() >= 2 * notesWhenRepeatsDropped_ + kLeastRepeatsToDrop) {
        DropRepeats();
    }
    const std::size_t length = name.size() + (before ? before->size() : 0);
    if (notes_.size() == notes_.capacity()) {
        notes_.reserve(std::max<std::size_t>(64, 2 * notes_.capacity()));
    }
    if (text_.size() + length > text_.capacity()) {
        text_.reserve(std::max(text_.size() + length, 2 * text_.capacity()));
    }
    // Nothing below allocates.
    const std::size_t at = text_.size();
    text_.append(name).append(before.value_or(std::string_view()));
    notes_.push_back({at, static_cast<std::uint32_t>(name.size()),
                      before ? static_cast<std::uint32_t>(before->size()) : kNoValue});
}

void TChangeJournal::Clear() noexcept {
    std::string().swap(text_);
    std::vector<TNote>().swap(notes_);
    mayRepeat_ = false;
    notesWhenRepeatsDropped_ = 0;
}

TChangeLog TChangeJournal::Log() const {
    TChangeLog log;
    ForEach([&](std::string_view name, std::optional<std::string_view> before) {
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
    notes_.swap(kept.notes_);
    notesWhenRepeatsDropped_ = notes_.size();
}

} // namespace wexo::internal
