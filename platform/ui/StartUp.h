// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace wexo {

class TApplication;

// The program from start to end: the application object, the thread's apartment,
// the forms that createForms makes, the message loop and the exit sequence.
// 0 after a normal end; 1 when an error escapes start-up, after it was shown (on
// standard error when no display can be opened).
int RunApplication(int argc, char** argv, const std::function<void(TApplication&)>& createForms);

} // namespace wexo
