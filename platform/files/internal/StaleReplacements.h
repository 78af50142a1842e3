// SPDX-License-Identifier: MIT
#pragma once

namespace wexo::internal {

// Removes from the folder the replacement files that killed saves left behind: entries
// with exactly the store's hidden name, plain files of a single link, on which no running
// save holds its lock. Anything else stays, and so does a file that cannot be opened to
// try the lock or a folder without locks. What cannot be removed is left for a later save.
void RemoveStaleReplacements(int folder);

} // namespace wexo::internal
