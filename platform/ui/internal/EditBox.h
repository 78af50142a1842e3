// SPDX-License-Identifier: MIT
#pragma once

class QLineEdit;

namespace wexo::internal {

// Makes an edit box of a stored layout behave as the system's: it holds text of any
// length on one line, its height follows its font, and the keyboard's focus selects
// its text.
void AdoptEditBox(QLineEdit& edit);

} // namespace wexo::internal
