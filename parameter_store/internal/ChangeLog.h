// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "FoldedName.h"

namespace wexo::internal {

// The names that the component wrote or deleted since its base, each with the value its
// first line had at the base (none for a name that no line held). Names compare as the
// store compares them. A merge builds it from the store's notes of its changes.
class TChangeLog {
public:
    using TBaseValue = std::optional<std::string>;

    using TRecord = std::pair<const std::string, TBaseValue>;

    // The value at the base of a name recorded, or null for a name not changed since.
    const TBaseValue* BaseValueOf(std::string_view name) const;
    // The same with the name as it was recorded.
    const TRecord* Find(std::string_view name) const;
    // Before the first change of a name since the base; the first record of a name stays.
    void Record(std::string_view name, std::optional<std::string_view> baseValue);

    template <class Visit> void ForEach(Visit visit) const {
        for (const auto& [name, baseValue] : names_) {
            visit(name, baseValue);
        }
    }

private:
    std::unordered_map<std::string, TBaseValue, TFoldedNameHash, TFoldedNameEqual> names_;
};

} // namespace wexo::internal
