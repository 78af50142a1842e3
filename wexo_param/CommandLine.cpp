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

// Turns the argument list into a help request, a version request or a checked invocation, and
// throws EUsageError for anything else. OptionsOf sorts the words into options and operands
// without throwing, and ParseCommandLine then checks the file, the command, the fit of the
// options, the operand count and the names, in that order. Mistakes in the options are held back
// until the file is known, so that the message can name it. SettingsOfLines applies the same name
// rule to NAME=VALUE lines.
constexpr std::string_view kSeeHelp = "; see 'wexo-param --help'";

// Being noreturn, it lets ActionOf end without a return statement after its loop.
[[noreturn]] void Refuse(std::string message) {
    message += kSeeHelp;
    throw EUsageError(std::move(message));
}

struct TActionWord {
    std::string_view word;
    TParameterAction action;
};

// ActionOf returns references into this table, which lives as long as the program, so they stay
// valid for the caller.
constexpr std::array<TActionWord, 4> kActions = {{
    {"get", TParameterAction::Get},
    {"set", TParameterAction::Set},
    {"delete", TParameterAction::Delete},
    {"list", TParameterAction::List},
}};

// The options as they were given, before anything is checked against the command.
struct TOptions {
    std::vector<std::string> operands;
    std::optional<TValueForm> form;
    bool settingsFromInput = false;
    // Optional, so that an empty default still differs from no default at all.
    std::optional<std::string> fallback;
    std::optional<std::string> alone;   // --help, -h or --version
    std::optional<std::string> mistake; // the first, without the file it concerns
    std::string hint;                   // how to mend that mistake, if anything needs saying
};

// Records mistakes instead of throwing, because the FILE may stand after the faulty option. A
// repeated option overwrites the earlier one, so the last --default wins.
TOptions OptionsOf(const std::vector<std::string>& arguments) {
    TOptions options;
    // Later mistakes are dropped, and a hint is stored together with its own mistake, so the two
    // cannot be mixed up.
    const auto note = [&](std::string mistake, std::string hint = {}) {
        if (!options.mistake) {
            options.mistake = std::move(mistake);
            options.hint = std::move(hint);
        }
    };
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // A single dash does not make an option, apart from -h: in "set N -5" the -5 is an
        // operand. After "--" even "--help" is one.
        if (optionsEnded || (!argument.starts_with("--") && argument != "-h")) {
            options.operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h" || argument == "--version") {
            options.alone = argument;
        } else if (argument == "--int" || argument == "--font-style") {
            const TValueForm given =
                argument == "--int" ? TValueForm::Integer : TValueForm::FontStyle;
            // Giving the same form twice is accepted; a conflict needs two different ones.
            if (options.form && *options.form != given) {
                note("--int and --font-style exclude each other");
            }
            options.form = given;
        } else if (argument == "--stdin") {
            options.settingsFromInput = true;
        } else if (argument == "--default") {
            if (at + 1 == arguments.size()) {
                note("--default needs a VALUE after it");
            } else {
                // Takes the next argument unexamined and steps over it, so "--default --int" makes
                // "--int" the default and selects no integer form.
                options.fallback = arguments[++at];
            }
        } else {
            note("unknown option " + Quoted(argument),
                 "a VALUE that begins with '--' goes after '--'");
        }
    }
    return options;
}

// A name that no line of the file can hold is a mistake of the caller, whichever file.
void CheckName(const std::string& name, const std::string& file) {
    // With '=' in a name, "A=B" set to 1 would give the line "A=B=1", where the name would end at
    // the first '='. A line break would split the line in two.
    for (const char refused : {'=', '\r', '\n'}) {
        if (name.find(refused) != std::string::npos) {
            Refuse("the name " + Quoted(name) + " holds " + Quoted(std::string(1, refused)) +
                   ", which no line of " + Quoted(file) + " can hold in a name");
        }
    }
}

// The empty case must be refused first, since back() on an empty string is undefined.
void CheckFile(const std::string& file) {
    if (file.empty()) {
        Refuse("the FILE is empty");
    }
    if (file.back() == '/') {
        Refuse("the FILE " + Quoted(file) + " names a folder, not a file");
    }
}

// The match is exact, so "GET" is refused.
const TActionWord& ActionOf(const std::string& word, const std::string& file) {
    for (const TActionWord& candidate : kActions) {
        if (candidate.word == word) {
            return candidate;
        }
    }
    Refuse(Quoted(word) + " is no command: give get, set, delete or list after the FILE " +
           Quoted(file));
}

// How many operands follow the command word, or a message that says what it takes.
std::optional<std::string> OperandMistake(const TParameterInvocation& invocation,
                                          std::size_t count) {
    // For set, the even count is what lets ParseCommandLine read operand at + 1 without a bounds
    // check. Three operands, A 1 B, are refused because B has no value.
    switch (invocation.action) {
    case TParameterAction::Get:
        return count == 1 ? std::nullopt : std::optional<std::string>("get takes one NAME");
    case TParameterAction::Set:
        if (invocation.settingsFromInput) {
            return count == 0 ? std::nullopt
                              : std::optional<std::string>(
                                    "set --stdin takes its NAME=VALUE lines from standard "
                                    "input, no NAME or VALUE");
        }
        return count > 0 && count % 2 == 0
                   ? std::nullopt
                   : std::optional<std::string>("set takes NAME VALUE pairs");
    case TParameterAction::Delete:
        return count > 0 ? std::nullopt
                         : std::optional<std::string>("delete takes one NAME or more");
    case TParameterAction::List:
        break;
    }
    return count == 0 ? std::nullopt : std::optional<std::string>("list takes no NAME");
}

// An option that the command has no use for.
void CheckOptionsFit(const TOptions& options, const TParameterInvocation& invocation,
                     std::string_view command) {
    // The FILE is quoted in the message so that a script running many commands shows which one
    // failed.
    const std::string inCommand = ", in the command on " + Quoted(invocation.file);
    if (options.form && invocation.action != TParameterAction::Get &&
        invocation.action != TParameterAction::Set) {
        const std::string option = *options.form == TValueForm::Integer ? "--int" : "--font-style";
        Refuse(option + " goes with get and set only, not with " + std::string(command) +
               inCommand);
    }
    if (options.settingsFromInput && invocation.action != TParameterAction::Set) {
        Refuse("--stdin goes with set only, not with " + std::string(command) + inCommand);
    }
    if (options.fallback && invocation.action != TParameterAction::Get) {
        Refuse("--default goes with get only, not with " + std::string(command) + inCommand);
    }
}

} // namespace

// The order of the checks decides which message is given when several things are wrong at once. No
// partly filled invocation gets out: a failed check leaves by an exception.
TCommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments) {
    const TOptions options = OptionsOf(arguments);
    // Comes before the noted mistakes, so "--help --bogus" is refused because --help stands alone,
    // not because of the unknown option.
    if (options.alone) {
        // A FILE is known to be one where a command follows it.
        if (arguments.size() != 1) {
            Refuse(*options.alone + " takes no other argument" +
                   (options.operands.size() < 2 || options.operands[0].empty()
                        ? std::string()
                        : " in the command on " + Quoted(options.operands[0])));
        }
        if (*options.alone == "--version") {
            return TVersionRequest{};
        }
        return THelpRequest{};
    }
    const std::vector<std::string>& operands = options.operands;
    const std::string hint = options.hint.empty() ? "" : " (" + options.hint + ")";
    // Without an operand there is no FILE to name, so a noted mistake is reported here without
    // one.
    if (operands.empty()) {
        Refuse(options.mistake ? *options.mistake + hint
                               : "give a FILE and one of the commands get, set, delete and list");
    }
    TParameterInvocation invocation;
    invocation.file = operands[0];
    CheckFile(invocation.file);
    // The mistake waits until CheckFile has passed, as its message quotes the FILE.
    if (options.mistake) {
        Refuse(*options.mistake + " in the command on " + Quoted(invocation.file) + hint);
    }
    if (operands.size() < 2) {
        Refuse("give one of the commands get, set, delete and list after the FILE " +
               Quoted(invocation.file));
    }
    const TActionWord& action = ActionOf(operands[1], invocation.file);
    invocation.action = action.action;
    // Must be set before OperandMistake runs, which picks the rule for set by it.
    invocation.settingsFromInput = options.settingsFromInput;
    CheckOptionsFit(options, invocation, action.word);
    // The subtraction cannot wrap around: fewer than two operands were refused above.
    if (const auto mistake = OperandMistake(invocation, operands.size() - 2)) {
        Refuse(*mistake + " after the FILE " + Quoted(invocation.file));
    }
    // Set consumes two operands a round: for "F set A 1 B 2", at is 2 and then 4. CheckName sees A
    // and B but not the values, which may hold '='.
    for (std::size_t at = 2; at < operands.size(); ++at) {
        CheckName(operands[at], invocation.file);
        if (invocation.action == TParameterAction::Set) {
            invocation.settings.emplace_back(operands[at], operands[at + 1]);
            ++at;
        } else {
            invocation.names.push_back(operands[at]);
        }
    }
    invocation.fallback = options.fallback;
    invocation.form = options.form.value_or(TValueForm::Text);
    return invocation;
}

// Empty input gives an empty list, not an error. The first bad line stops the reading, and its
// number counts from 1.
std::vector<TNamedValue> SettingsOfLines(std::string_view input, const std::string& file) {
    std::vector<TNamedValue> settings;
    std::size_t lineNumber = 0;
    while (!input.empty()) {
        ++lineNumber;
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        // Removing the newline along with the line means that "A=1\n" is one line, with no empty
        // one after it. An empty line in the middle is still read, and refused for lack of '='.
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        // Takes off one carriage return, so that lines ending in CR LF give the same values as
        // those ending in LF.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // The first '=' splits the line: "A=b=c" sets A to "b=c".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            Refuse("line " + std::to_string(lineNumber) + " of the standard input, " +
                   Quoted(line) + ", holds no '=': give NAME=VALUE lines to set in " +
                   Quoted(file));
        }
        std::string name(line.substr(0, equals));
        // The cuts above already keep '=' and newline out of the name, so a carriage return is
        // what this can still catch.
        CheckName(name, file);
        settings.emplace_back(std::move(name), std::string(line.substr(equals + 1)));
    }
    return settings;
}

} // namespace wexo::internal
