// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <wexo/Exception.h>

namespace wexo::internal {

enum class TParameterAction { Get, Set, Delete, List };

// How a value is read and written: as text, or as the store's typed forms.
enum class TValueForm { Text, Integer, FontStyle };

using TNamedValue = std::pair<std::string, std::string>;

struct TParameterInvocation {
    std::string file;
    TParameterAction action = TParameterAction::List;
    std::vector<std::string> names;      // get: one; delete: one or more
    std::vector<TNamedValue> settings;   // set, in the order given
    bool settingsFromInput = false;      // set --stdin: the settings come from standard input
    std::optional<std::string> fallback; // get --default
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

// The settings of `set --stdin` for `file`: NAME=VALUE lines, each ended by LF or CR LF
// (the last one may go without).
// Throws EUsageError.
std::vector<TNamedValue> SettingsOfLines(std::string_view input, const std::string& file);

} // namespace wexo::internal
