// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <variant>
#include <vector>

#include <wexo/Exception.h>

namespace wexo::internal {

enum class TParameterAction { Get, Set, Delete, List };

// How a value is read and written: as text, or as the store's typed forms.
enum class TValueForm { Text, Integer, FontStyle };

struct TParameterInvocation {
    std::string file;
    TParameterAction action = TParameterAction::List;
    std::string name;
    std::string value;
    TValueForm form = TValueForm::Text;
};

struct THelpRequest {};
struct TVersionRequest {};

using TCommandLineRequest = std::variant<TParameterInvocation, THelpRequest, TVersionRequest>;

// A command line that asks for nothing this command can do; the message is finished.
WEXO_DECLARE_ERROR_CLASS(EUsageError, Exception);

// The request of the arguments after the program's name.
// Throws EUsageError.
TCommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace wexo::internal
