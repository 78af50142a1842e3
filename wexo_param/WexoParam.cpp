// SPDX-License-Identifier: MIT
// wexo-param: reads and changes one parameter file from scripts.
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "internal/CommandLine.h"
#include "internal/MessageText.h"
#include "internal/ParameterCommand.h"

using namespace wexo::internal;

namespace {

// Turns the program's arguments into one request, carries it out and reports the result as text
// plus an exit status. Run parses first, answers help and version itself, and hands the rest to
// RunParameterCommand, reading standard input beforehand if the settings come from there. Results
// go to standard output through Print and must end in Flushed, which can still turn success into a
// failure status. Errors travel as exceptions to main, which prints them to standard error and
// picks the status.
constexpr const char* kHelp =
    "Usage: wexo-param [--int | --font-style] FILE get NAME [--default VALUE]\n"
    "       wexo-param [--int | --font-style] FILE set NAME VALUE [NAME VALUE]...\n"
    "       wexo-param [--int | --font-style] FILE set --stdin\n"
    "       wexo-param FILE delete NAME [NAME]...\n"
    "       wexo-param FILE list\n"
    "Reads and changes the name=value lines of a parameter file. set and delete\n"
    "write only their names, all in one save or none, onto the file as it is then,\n"
    "under the lock of the file's folder (an flock, which `flock DIR command` takes\n"
    "too); every other line keeps its bytes and its place.\n"
    "\n"
    "  get NAME          print the value of the first line of NAME\n"
    "  set NAME VALUE    set the first line of each NAME, or append NAME=VALUE\n"
    "  delete NAME       remove every line of each NAME\n"
    "  list              print every line of the file\n"
    "  --default VALUE   get prints VALUE where the file holds no NAME\n"
    "  --stdin           set reads NAME=VALUE lines (LF or CR LF) from standard input\n"
    "  --int             each value is a 32-bit integer (decimal, or hexadecimal\n"
    "                    after $, x or 0x); get prints and set writes it in decimal\n"
    "  --font-style      each value is a font style set such as [fsBold,fsItalic]\n"
    "  -h, --help        print this help\n"
    "  --version         print the version\n"
    "Names compare without regard to letter case. Options may stand anywhere before\n"
    "'--'; everything after '--' is FILE, a command, NAME or VALUE.\n"
    "\n"
    "Exit status: 0 done, 1 NAME not found, 2 usage error, 3 file or value error.\n"
    "See wexo-param(1).\n";

// Writes by length, so a NUL byte in the text does not cut it short. The result of fwrite is not
// looked at here; for stdout, Flushed finds the failure later.
void Print(const std::string& text, std::FILE* stream) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

void Report(const std::string& message) {
    Print("wexo-param: " + message + "\n", stderr);
}

// A result that the caller never received is an error too: a full disk, a closed pipe.
int Flushed(int exitStatus, const std::string& what) {
    // ferror is needed beside fflush: output larger than the stream's buffer can fail inside
    // Print, and a later flush with nothing left to write may succeed.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        Report("cannot write " + what +
               " to standard output: " + std::generic_category().message(errno));
        return kExitFileOrValueError;
    }
    return exitStatus;
}

std::vector<TNamedValue> SettingsFromInput(const std::string& file) {
    std::string input;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        input.append(buffer, got);
    }
    // fread returns 0 both at the end of input and on an error. Without this test, input cut off
    // by a read error would be taken as the whole list of settings.
    if (std::ferror(stdin) != 0) {
        throw ECommandFailed(kExitFileOrValueError,
                             "cannot read the standard input to set names in " + Quoted(file) +
                                 ": " + std::generic_category().message(errno));
    }
    return SettingsOfLines(input, file);
}

int Run(const std::vector<std::string>& arguments) {
    const TCommandLineRequest request = ParseCommandLine(arguments);
    if (std::holds_alternative<THelpRequest>(request)) {
        Print(kHelp, stdout);
        return Flushed(kExitDone, "the help");
    }
    if (std::holds_alternative<TVersionRequest>(request)) {
        Print("wexo-param " WEXO_VERSION "\n", stdout);
        return Flushed(kExitDone, "the version");
    }
    // Only this alternative is left after the two returns above; a new one in TCommandLineRequest
    // needs its own branch before this line, or std::get throws. The copy is there because request
    // is const and the settings may still be filled in.
    TParameterInvocation invocation = std::get<TParameterInvocation>(request);
    if (invocation.settingsFromInput) {
        invocation.settings = SettingsFromInput(invocation.file);
    }
    const TCommandOutcome outcome = RunParameterCommand(invocation);
    // Warnings go to standard error, so a script capturing standard output gets the result alone.
    for (const std::string& warning : outcome.warnings) {
        Report(warning);
    }
    Print(outcome.output, stdout);
    return Flushed(kExitDone, "what was read from " + Quoted(invocation.file));
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        // Skips the program's name: argc 3 gives two arguments. With argc 0 both ends are argv and
        // the list is empty.
        return Run(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const EUsageError& error) {
        Report(error.Message());
        return kExitUsageError;
    } catch (const ECommandFailed& error) {
        Report(error.Message());
        return error.ExitStatus();
    }
}
