// SPDX-License-Identifier: MIT
#include "internal/ChangeLog.h"

#include "platform/locale/Locale.h"

namespace wexo::internal {

// Remembers, for names compared without regard to case, the value noted first for each. Record
// leaves an existing entry alone, so later notes for a name change nothing. BaseValueOf returns
// null for an unrecorded name, but a pointer to an empty optional for one recorded without a
// value.
std::size_t TChangeLog::TFoldHash::operator()(std::string_view name) const {
    return static_cast<std::size_t>(CaseFoldHash(name));
}

bool TChangeLog::TFoldEqual::operator()(std::string_view a, std::string_view b) const {
    return SameTextIgnoringCase(a, b);
}

const TChangeLog::TBaseValue* TChangeLog::BaseValueOf(std::string_view name) const {
    const TRecord* record = Find(name);
    return record == nullptr ? nullptr : &record->second;
}

const TChangeLog::TRecord* TChangeLog::Find(std::string_view name) const {
    // Works only while names equal under TFoldEqual also have equal hashes.
    const auto found = names_.find(name);
    return found == names_.end() ? nullptr : &*found;
}

void TChangeLog::Record(std::string_view name, std::optional<std::string_view> baseValue) {
    names_.try_emplace(std::string(name), baseValue ? TBaseValue(*baseValue) : std::nullopt);
}

} // namespace wexo::internal
