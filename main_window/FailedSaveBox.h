// SPDX-License-Identifier: MIT
#pragma once

#include <exception>

namespace wexo {

enum class TFailedSaveAnswer { Retry, CloseWithoutSaving, KeepOpen };

// Asks the user, when the settings could not be saved as the window closes, whether
// to try again, to close without saving, or to keep the window open (the box's close
// button and Escape). It tells the error's message and is titled and shown like the
// error display, so that a save that cannot succeed never keeps the user from leaving.
TFailedSaveAnswer AskAfterFailedSave(const std::exception& error);

} // namespace wexo
