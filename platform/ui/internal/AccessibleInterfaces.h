// SPDX-License-Identifier: MIT
#pragma once

namespace wexo::internal {

// Has the accessibility layer describe Wexo's controls where Qt's own descriptions do
// not say what a screen reader needs: a combo box is named by its label, not by its
// current text, and a form is a frame. Called once the Qt application exists.
void InstallAccessibleInterfaces();

} // namespace wexo::internal
