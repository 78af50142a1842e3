// SPDX-License-Identifier: MIT
#pragma once

class QLabel;

namespace wexo::internal {

// A screen reader names a control by the label that introduces it, but Qt asks the
// buddy for some kinds of control only: the label's buddy, and the list and the edit
// of a combo box that a screen reader reaches on their own, take the label's text as
// their accessible name unless they have one.
void NameBuddyByLabel(const QLabel& label);

} // namespace wexo::internal
