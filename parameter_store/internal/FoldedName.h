// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/locale/Locale.h"

namespace wexo::internal {

// A name's hash and equality as the store compares names: apart from letter case.
struct TFoldedNameHash {
    using is_transparent = void;
    // A keyed hash of the whole name: Boost's flat tables take it without mixing it again.
    using is_avalanching = void;
    std::size_t operator()(std::string_view name) const {
        return static_cast<std::size_t>(CaseFoldHash(name));
    }
};
struct TFoldedNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return SameTextIgnoringCase(a, b);
    }
};

} // namespace wexo::internal
