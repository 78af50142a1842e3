// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace wexo::internal {

// Gives a control of a stored layout what the layout cannot say: the colour of its
// font, and the behaviour of its kind. Called once the control has its final parent.
void AdoptStoredControl(QWidget& control);

} // namespace wexo::internal
