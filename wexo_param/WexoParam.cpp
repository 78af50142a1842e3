// SPDX-License-Identifier: MIT
// wexo-param: reads and changes one parameter file from scripts.
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "internal/CommandLine.h"
#include "internal/ParameterCommand.h"

using namespace wexo::internal;

namespace {

// Turns the command line into one request, carries it out and reports the result as text and an
// exit status. ParseCommandLine yields a variant: help and version are answered at once, while an
// invocation goes to RunParameterCommand. Results go to stdout and messages to stderr, so a script
// can capture a value unmixed with warnings. Both error classes are caught in main, which maps
// them to exit statuses.
constexpr const char* kHelp =
    "Usage: wexo-param [--int | --font-style] FILE get NAME\n"
    "       wexo-param [--int | --font-style] FILE set NAME VALUE\n"
    "       wexo-param FILE delete NAME\n"
    "       wexo-param FILE list\n"
    "Reads and changes the name=value lines of a parameter file. set and delete\n"
    "write only their name, onto the file as it is then, under a lock, so no other\n"
    "writer's line is lost; every other line keeps its bytes and its place.\n"
    "\n"
    "  get NAME          print the value of the first line of NAME\n"
    "  set NAME VALUE    set the first line of NAME, or append NAME=VALUE\n"
    "  delete NAME       remove every line of NAME\n"
    "  list              print every line of the file\n"
    "  --int             the value is a 32-bit integer (decimal, or hexadecimal after\n"
    "                    $, x or 0x); get prints and set writes it in decimal\n"
    "  --font-style      the value is a font style set such as [fsBold,fsItalic]\n"
    "  --help            print this help\n"
    "  --version         print the version\n"
    "Names compare without regard to letter case. Options may stand anywhere before\n"
    "'--'; everything after '--' is FILE, a command, NAME or VALUE.\n"
    "\n"
    "Exit status: 0 done, 1 NAME not found, 2 usage error, 3 file or value error.\n"
    "See wexo-param(1).\n";

void Print(const std::string& text, std::FILE* stream) {
    // The explicit length lets a zero byte inside the text through. The count written is ignored
    // here; for stdout, Flushed picks up a failure through the stream's error flag.
    std::fwrite(text.data(), 1, text.size(), stream);
}

void Report(const std::string& message) {
    Print("wexo-param: " + message + "\n", stderr);
}

// A result that the caller never received is an error too: a full disk, a closed pipe.
int Flushed(int exitStatus) {
    // Buffered text may fail only when flushed, so the flush comes first; ferror also catches an
    // earlier failed write that a later successful flush would hide.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        Report("cannot write the output: " + std::generic_category().message(errno));
        return kExitFileOrValueError;
    }
    return exitStatus;
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        // With argc 3 this passes two arguments; with argc 0 the range is empty instead of
        // starting past its end.
        const TCommandLineRequest request =
            ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
        if (std::holds_alternative<THelpRequest>(request)) {
            Print(kHelp, stdout);
            return Flushed(kExitDone);
        }
        if (std::holds_alternative<TVersionRequest>(request)) {
            Print("wexo-param " WEXO_VERSION "\n", stdout);
            return Flushed(kExitDone);
        }
        // std::get cannot throw here, because the other two alternatives have already returned.
        const TCommandOutcome outcome =
            RunParameterCommand(std::get<TParameterInvocation>(request));
        for (const std::string& warning : outcome.warnings) {
            Report(warning);
        }
        Print(outcome.output, stdout);
        // Warnings leave the status at 0; only failed output turns it into 3.
        return Flushed(kExitDone);
    } catch (const EUsageError& error) {
        Report(error.Message());
        return kExitUsageError;
    } catch (const ECommandFailed& error) {
        Report(error.Message());
        return error.ExitStatus();
    }
}
