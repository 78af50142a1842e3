// SPDX-License-Identifier: MIT
#include "internal/CommandLine.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "internal/MessageText.h"

namespace wexo::internal {

namespace {

// Turns the program's arguments into a request for help, for the version, or for one parameter
// command. ParseCommandLine first sorts the arguments into options and operands, then checks the
// operands from left to right: file, command word, operand count, name. The kActions table ties a
// command word to its action and operand count. The first mistake found ends the parse through
// Refuse, which throws EUsageError with a pointer to the help. No file is touched here.
constexpr std::string_view kSeeHelp = "; see 'wexo-param --help'";

struct TActionWord {
    std::string_view word;
    TParameterAction action;
    std::size_t operands; // after the word: NAME, or NAME and VALUE
};

// The array size must match the rows: a larger one would add rows with an empty word, which an
// empty command argument would match.
constexpr std::array<TActionWord, 4> kActions = {{
    {"get", TParameterAction::Get, 1},
    {"set", TParameterAction::Set, 2},
    {"delete", TParameterAction::Delete, 1},
    {"list", TParameterAction::List, 0},
}};

[[noreturn]] void Refuse(std::string message) {
    message += kSeeHelp;
    throw EUsageError(std::move(message));
}

// The default stands for two operands; an action with another count needs a case of its own.
std::string OperandsOf(const TActionWord& action) {
    switch (action.operands) {
    case 0:
        return "no NAME";
    case 1:
        return "one NAME";
    default:
        return "a NAME and a VALUE";
    }
}

// A name that no line of the file can hold is a mistake of the caller, whichever file.
void CheckName(const std::string& name, const std::string& file) {
    for (const char refused : {'=', '\r', '\n'}) {
        if (name.find(refused) != std::string::npos) {
            Refuse("the name " + Quoted(name) + " holds " + Quoted(std::string(1, refused)) +
                   ", which no line of " + Quoted(file) + " can hold in a name");
        }
    }
}

// Looks at the text only. The first check also keeps back() from being called on an empty string.
void CheckFile(const std::string& file) {
    if (file.empty()) {
        Refuse("the FILE is empty");
    }
    if (file.back() == '/') {
        Refuse("the FILE " + Quoted(file) + " names a folder, not a file");
    }
}

} // namespace

TCommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments) {
    std::vector<std::string> operands;
    std::optional<TValueForm> form;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // A single dash starts no option, so -5 can be a VALUE as it stands.
        if (optionsEnded || !argument.starts_with("--")) {
            operands.push_back(argument);
        } else if (argument == "--") {
            // The first -- is dropped and all that follows are operands, a second -- included: in
            // 'a.ini set X -- --5' the value is --5.
            optionsEnded = true;
        } else if (argument == "--help") {
            // Returns at once, so later arguments go unchecked; a mistake before --help has
            // already been refused.
            return THelpRequest{};
        } else if (argument == "--version") {
            return TVersionRequest{};
        } else if (argument == "--int" || argument == "--font-style") {
            const TValueForm given =
                argument == "--int" ? TValueForm::Integer : TValueForm::FontStyle;
            // Repeating the same option is accepted; only two different forms clash.
            if (form && *form != given) {
                Refuse("--int and --font-style exclude each other");
            }
            form = given;
        } else {
            Refuse("unknown option " + Quoted(argument) + " (a VALUE that begins with '--' " +
                   "goes after '--')");
        }
    }

    if (operands.size() < 2) {
        Refuse("give a FILE and one of the commands get, set, delete and list");
    }
    TParameterInvocation invocation;
    invocation.file = operands[0];
    CheckFile(invocation.file);
    const std::string& word = operands[1];
    const TActionWord* action = nullptr;
    for (const TActionWord& candidate : kActions) {
        if (candidate.word == word) {
            action = &candidate;
        }
    }
    if (action == nullptr) {
        Refuse(Quoted(word) + " is no command: give get, set, delete or list after the FILE " +
               Quoted(invocation.file));
    }
    // At least two operands are certain here, so the unsigned subtraction cannot wrap. The exact
    // match also keeps operands[2] and operands[3] below in range.
    if (operands.size() - 2 != action->operands) {
        Refuse(std::string(action->word) + " takes " + OperandsOf(*action) + " after the FILE " +
               Quoted(invocation.file));
    }
    invocation.action = action->action;
    if (action->operands > 0) {
        invocation.name = operands[2];
        CheckName(invocation.name, invocation.file);
    }
    if (action->operands > 1) {
        invocation.value = operands[3];
    }
    if (form) {
        // This waits until the command word is known, because an option may stand before it.
        if (action->action != TParameterAction::Get && action->action != TParameterAction::Set) {
            Refuse(std::string(*form == TValueForm::Integer ? "--int" : "--font-style") +
                   " goes with get and set only, not with " + std::string(action->word));
        }
        invocation.form = *form;
    }
    return invocation;
}

} // namespace wexo::internal
