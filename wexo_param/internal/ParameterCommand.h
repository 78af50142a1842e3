// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "internal/CommandLine.h"
#include <wexo/Exception.h>

namespace wexo::internal {

// The exit statuses, as the manual page lists them.
constexpr int kExitDone = 0;
constexpr int kExitNameNotFound = 1;
constexpr int kExitUsageError = 2;
constexpr int kExitFileOrValueError = 3;

// A command that could not be done; nothing was written. The message is one finished line.
class ECommandFailed : public Exception {
public:
    ECommandFailed(int exitStatus, std::string message)
        : Exception(std::move(message)), exitStatus_(exitStatus) {}
    int ExitStatus() const noexcept { return exitStatus_; }
    const char* ClassName() const noexcept override { return "ECommandFailed"; }

private:
    int exitStatus_;
};

struct TCommandOutcome {
    std::string output;                // for standard output
    std::vector<std::string> warnings; // one finished line each
};

// Does what the invocation asks of its file: reads it, or changes it by the merged save.
// Throws ECommandFailed.
TCommandOutcome RunParameterCommand(const TParameterInvocation& invocation);

} // namespace wexo::internal
