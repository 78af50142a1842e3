// SPDX-License-Identifier: MIT
#pragma once

#include <cerrno>

namespace wexo {

// Repeats a system call that a signal interrupted before it did anything. Not for close:
// Linux has closed the descriptor even when close reports EINTR.
template <typename Call> auto RetryOnInterrupt(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR) {
            return result;
        }
    }
}

} // namespace wexo
