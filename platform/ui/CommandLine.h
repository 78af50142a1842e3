// SPDX-License-Identifier: MIT
#pragma once

namespace wexo {

// What the program says of itself on the command line.
struct TProgramDescription {
    const char* summary;
    const char* version;
};

// Answers --help, --help-all and --version (and -h, -? and -v) on standard output and
// ends the process with 0, before any display is needed. Returns when none was asked.
void AnswerCommandLineQuestions(int argc, char** argv, const TProgramDescription& program);

// After the application object took Qt's own options out of the arguments, ends the
// process with 1 and a message on standard error when anything else is left: the
// program takes no arguments.
void RefuseUnknownArguments(const TProgramDescription& program);

} // namespace wexo
