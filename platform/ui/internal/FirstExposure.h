// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWindow;

namespace wexo::internal {

// Runs the action once, when the window is first exposed on screen.
void WhenFirstExposed(QWindow& window, std::function<void()> action);

} // namespace wexo::internal
