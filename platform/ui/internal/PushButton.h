// SPDX-License-Identifier: MIT
#pragma once

class QPushButton;

namespace wexo::internal {

// Makes a push button of a stored layout behave as the system's: no button is a
// default one, and Enter alone clicks the button that has the focus.
void AdoptPushButton(QPushButton& button);

} // namespace wexo::internal
