// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include <boost/unordered/unordered_flat_map.hpp>

#include "FoldedName.h"

namespace wexo::internal {

// The changes since the base by name, as a merge reads them: the names that the component
// wrote or deleted by name, each as it was first written, with the value its first line had
// at the base (none for a name that no line held). Names compare as the store compares them.
// The texts are views into the bytes of the store that made it.
class TChangeLog {
public:
    using TBaseValue = std::optional<std::string_view>;

    // The value at the base of a name recorded, or null for a name not changed since.
    const TBaseValue* BaseValueOf(std::string_view name) const {
        const auto found = names_.find(name);
        return found == names_.end() ? nullptr : &found->second;
    }
    // The first record of a name stays.
    void Record(std::string_view name, TBaseValue baseValue) {
        names_.try_emplace(name, baseValue);
    }

    // `visit(name, baseValue)` for each name, in no particular order.
    template <class Visit> void ForEach(Visit visit) const {
        for (const auto& [name, baseValue] : names_) {
            visit(name, baseValue);
        }
    }

private:
    boost::unordered_flat_map<std::string_view, TBaseValue, TFoldedNameHash, TFoldedNameEqual>
        names_;
};

} // namespace wexo::internal
