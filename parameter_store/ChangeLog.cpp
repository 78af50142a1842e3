// SPDX-License-Identifier: MIT
#include "internal/ChangeLog.h"

namespace wexo::internal {

// Maps each changed name to its value in the base, where nullopt means the base had none and a
// null pointer from BaseValueOf() means no record.
const TChangeLog::TBaseValue* TChangeLog::BaseValueOf(std::string_view name) const {
    const TRecord* record = Find(name);
    return record == nullptr ? nullptr : &record->second;
}

const TChangeLog::TRecord* TChangeLog::Find(std::string_view name) const {
    const auto found = names_.find(name);
    return found == names_.end() ? nullptr : &*found;
}

void TChangeLog::Record(std::string_view name, std::optional<std::string_view> baseValue) {
    // try_emplace leaves an existing entry alone, so after "1" then "2" the log still holds "1".
    names_.try_emplace(std::string(name), baseValue ? TBaseValue(*baseValue) : std::nullopt);
}

} // namespace wexo::internal
