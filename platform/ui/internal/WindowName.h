// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

namespace wexo::internal {

// Under a locale whose text is not UTF-8 (the POSIX locale of a bare system), Qt writes
// an X window's WM_NAME as STRING holding the title's UTF-8 bytes, which every reader
// takes for Latin-1. From then on each top-level window of the application writes it
// as UTF8_STRING instead, whenever it is shown and whenever its title changes.
void WriteWindowNamesAsUtf8(QApplication& application);

} // namespace wexo::internal
