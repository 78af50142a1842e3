// SPDX-License-Identifier: MIT
#include "internal/ParameterCommand.h"

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

#include "internal/MessageText.h"
#include <wexo/Param.h>

namespace wexo::internal {

namespace {

// The part of the command that a message says could not be done.
std::string Purpose(const TParameterInvocation& invocation) {
    switch (invocation.action) {
    case TParameterAction::Get:
        return "get " + Quoted(invocation.name);
    case TParameterAction::Set:
        return "set " + Quoted(invocation.name);
    case TParameterAction::Delete:
        return "delete " + Quoted(invocation.name);
    case TParameterAction::List:
        // List has no name to quote, so it leaves the switch for the text below.
        break;
    }
    return "list its lines";
}

[[noreturn]] void FailToRead(const TParameterInvocation& invocation, const std::string& reason) {
    throw ECommandFailed(kExitFileOrValueError, "cannot read " + Quoted(invocation.file) + " to " +
                                                    Purpose(invocation) + ": " + reason);
}

[[noreturn]] void FailNameNotFound(const TParameterInvocation& invocation) {
    throw ECommandFailed(kExitNameNotFound,
                         Quoted(invocation.name) + " is not found in " + Quoted(invocation.file));
}

[[noreturn]] void FailValue(const TParameterInvocation& invocation, const std::string& what) {
    throw ECommandFailed(kExitFileOrValueError, "cannot set " + Quoted(invocation.name) + " in " +
                                                    Quoted(invocation.file) + ": " + what);
}

// A lock timeout gets words of its own, since the system's text would not mention the lock. An
// error without a system code falls back to its own message.
std::string ReasonOf(const EStreamError& error) {
    if (error.Code() == std::errc::timed_out) {
        return "another writer kept the file's lock too long";
    }
    return error.Code() ? error.Code().message() : error.Message();
}

// Only set makes a file; for the other commands a missing file is an error, not an empty one.
void RequireFile(const TParameterInvocation& invocation) {
    struct stat status {};
    // stat follows symbolic links, so a link to a missing file fails too. errno is read while the
    // arguments are built, before FailToRead makes any call.
    if (stat(invocation.file.c_str(), &status) != 0) {
        FailToRead(invocation, std::generic_category().message(errno));
    }
    // stat succeeds on a folder, and the command line check only catches one written with a slash
    // at the end.
    if (S_ISDIR(status.st_mode)) {
        FailToRead(invocation, std::make_error_code(std::errc::is_a_directory).message());
    }
}

void Locate(TParameter& settings, const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) {
        settings.SetDir(".");
        settings.SetFileName(file);
    } else {
        settings.SetDir(slash == 0 ? "/" : file.substr(0, slash));
        settings.SetFileName(file.substr(slash + 1));
    }
}

// The store reads a style set from any text; a script's value that holds anything besides
// the style names, brackets, commas and blanks is a mistake, not the empty set.
bool IsFontStyleText(std::string value) {
    static constexpr std::array<std::string_view, 4> kStyleNames = {"fsBold", "fsItalic",
                                                                    "fsUnderline", "fsStrikeOut"};
    for (const std::string_view styleName : kStyleNames) {
        for (std::size_t at = value.find(styleName); at != std::string::npos;
             at = value.find(styleName, at)) {
            // A blank takes the name's place so that the text around it cannot join into a new
            // name: fsfsBoldBold becomes "fs Bold" and is refused, where plain removal would leave
            // fsBold. Each replacement shortens the text, so the loop ends.
            value.replace(at, styleName.size(), " ");
        }
    }
    // [fsBold,fsItalic] is down to brackets, a comma and blanks here and passes. So do [] and an
    // empty value, which mean the empty set; the order of the signs is not checked.
    return value.find_first_not_of("[], ") == std::string::npos;
}

std::string Get(TParameter& settings, const TParameterInvocation& invocation) {
    // Checked before any read, so that a missing name ends with its own exit code and not with a
    // default value.
    if (!settings.ValueExists(invocation.name)) {
        FailNameNotFound(invocation);
    }
    switch (invocation.form) {
    case TValueForm::Text:
        return settings.ReadText(invocation.name);
    case TValueForm::Integer:
        try {
            // The number is printed anew from the integer, so the output is plain decimal whatever
            // the spelling in the file.
            return std::to_string(settings.ReadInteger(invocation.name));
        } catch (const EConvertError&) {
            throw ECommandFailed(kExitFileOrValueError,
                                 Quoted(invocation.name) + " in " + Quoted(invocation.file) +
                                     " holds " + Quoted(settings.ReadText(invocation.name)) +
                                     ", which is no integer");
        }
    case TValueForm::FontStyle:
        break;
    }
    // The list is never saved here: the store's own write gives the set's text.
    settings.WriteFontStyle(invocation.name, settings.ReadFontStyle(invocation.name));
    return settings.ReadText(invocation.name);
}

// The value is written as text first, so that the typed forms are read by the store's rules.
void Set(TParameter& settings, const TParameterInvocation& invocation) {
    try {
        settings.WriteText(invocation.name, invocation.value);
    } catch (const EUnstorableText& error) {
        FailValue(invocation, error.Message());
    }
    switch (invocation.form) {
    case TValueForm::Text:
        return;
    case TValueForm::Integer:
        try {
            // Reads back the text just written and stores it again as an integer. If it is none,
            // the exception leaves before SaveMerged, so the bad text stays in memory and never
            // reaches the file.
            settings.WriteInteger(invocation.name, settings.ReadInteger(invocation.name));
        } catch (const EConvertError&) {
            FailValue(invocation, Quoted(invocation.value) + " is no integer");
        }
        return;
    case TValueForm::FontStyle:
        if (!IsFontStyleText(invocation.value)) {
            FailValue(invocation, Quoted(invocation.value) +
                                      " is no font style set: give fsBold, fsItalic, "
                                      "fsUnderline or fsStrikeOut, as in [fsBold,fsItalic]");
        }
        settings.WriteFontStyle(invocation.name, settings.ReadFontStyle(invocation.name));
        return;
    }
}

// Saves and returns the names whose change by another writer was overwritten. Handlers are tried
// in order, so EFOpenError must stay first to be reported as a failure to read; EStreamError comes
// before Exception because ReasonOf needs its code.
std::vector<std::string> SaveMerged(TParameter& settings, const TParameterInvocation& invocation) {
    try {
        return settings.SaveMerged();
    } catch (const EFOpenError& error) {
        FailToRead(invocation, ReasonOf(error));
    } catch (const EStreamError& error) {
        throw ECommandFailed(kExitFileOrValueError, "cannot write " + Quoted(invocation.file) +
                                                        " to " + Purpose(invocation) + ": " +
                                                        ReasonOf(error));
    } catch (const Exception& error) {
        throw ECommandFailed(kExitFileOrValueError, "cannot write " + Quoted(invocation.file) +
                                                        " to " + Purpose(invocation) + ": " +
                                                        error.Message());
    }
}

// Only set and delete get here, as get and list return before the save, so whatever is not set is
// worded as delete.
std::string Overwritten(const TParameterInvocation& invocation, const std::string& name) {
    return "warning: " + Quoted(name) + " in " + Quoted(invocation.file) +
           " was changed by another writer meanwhile, and this " +
           (invocation.action == TParameterAction::Set ? "set replaced" : "delete removed") +
           " that change";
}

} // namespace

// Runs one command against a fresh copy of the file: check, load, act in memory, then save for set
// and delete only. The failures handled here leave as ECommandFailed with an exit code, while
// overwritten changes are only warnings in an outcome that still succeeds.
TCommandOutcome RunParameterCommand(const TParameterInvocation& invocation) {
    if (invocation.action != TParameterAction::Set) {
        RequireFile(invocation);
    }
    TParameter settings(nullptr);
    Locate(settings, invocation.file);
    try {
        settings.Load();
    } catch (const EStreamError& error) {
        FailToRead(invocation, ReasonOf(error));
    }

    TCommandOutcome outcome;
    switch (invocation.action) {
    case TParameterAction::Get:
        outcome.output = Get(settings, invocation) + "\n";
        return outcome;
    case TParameterAction::List:
        for (const std::string_view line : settings.Lines()) {
            // Each line gets its own line feed, so a file without lines gives empty output.
            outcome.output.append(line).push_back('\n');
        }
        return outcome;
    case TParameterAction::Set:
        Set(settings, invocation);
        break;
    case TParameterAction::Delete:
        // An absent name fails before the save, so the file is not written.
        if (!settings.DeleteValue(invocation.name)) {
            FailNameNotFound(invocation);
        }
        break;
    }
    // The save runs once, before the first pass, and the returned list lives until the loop ends.
    // An empty list means that there is nothing to warn about.
    for (const std::string& name : SaveMerged(settings, invocation)) {
        outcome.warnings.push_back(Overwritten(invocation, name));
    }
    return outcome;
}

} // namespace wexo::internal
