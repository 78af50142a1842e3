// SPDX-License-Identifier: MIT
#pragma once

namespace wexo::internal {

// Gives the file `to` every extended attribute of the file `from`: user attributes, POSIX
// ACLs, and whatever else the caller may set. An attribute that cannot be read or set,
// where the file system or the caller's rights do not allow it, is passed over.
void CopyExtendedAttributes(int from, int to);

} // namespace wexo::internal
