// SPDX-License-Identifier: MIT
#include "platform/base/Format.h"

#include <cstdarg>
#include <cstdio>

namespace wexo {

// Measures the text first, then writes it into a string of that size; a formatting error gives an
// empty string.
std::string Format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list sizing;
    // A pass uses up its argument list, so measuring takes a copy.
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, sizing);
    va_end(sizing);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, pattern, args);
    }
    va_end(args);
    return text;
}

} // namespace wexo
