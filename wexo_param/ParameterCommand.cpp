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

// Carries out one checked command on a parameter file and returns its output and warnings, or
// throws ECommandFailed with an exit code and a message naming the file. RunParameterCommand loads
// the file into a TParameter; get and list answer from it and return, while set and delete change
// it in memory and then go through SaveMerged. Any failure before that call leaves the file
// unwritten. Get and Delete also use a second TParameter without a file, so that defaults and
// names are judged by the store's own rules.
std::string NamesText(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "nothing";
    }
    // Three names give the first one quoted and " and 2 more names", which keeps the message short
    // for long lists.
    std::string text = Quoted(names.front());
    if (names.size() > 1) {
        text += " and " + std::to_string(names.size() - 1) +
                (names.size() == 2 ? " more name" : " more names");
    }
    return text;
}

// Set carries its names inside the settings pairs and leaves invocation.names empty, so they have
// to be collected.
std::vector<std::string> NamesOf(const TParameterInvocation& invocation) {
    if (invocation.action != TParameterAction::Set) {
        return invocation.names;
    }
    std::vector<std::string> names;
    for (const auto& [name, value] : invocation.settings) {
        names.push_back(name);
    }
    return names;
}

// The part of the command that a message says could not be done.
std::string Purpose(const TParameterInvocation& invocation) {
    switch (invocation.action) {
    case TParameterAction::Get:
        return "get " + NamesText(invocation.names);
    case TParameterAction::Set:
        return "set " + NamesText(NamesOf(invocation));
    case TParameterAction::Delete:
        return "delete " + NamesText(invocation.names);
    case TParameterAction::List:
        break;
    }
    return "list its lines";
}

// Also serves SaveMerged, where opening the file can fail after the first load went well.
[[noreturn]] void FailToRead(const TParameterInvocation& invocation, const std::string& reason) {
    throw ECommandFailed(kExitFileOrValueError, "cannot read " + Quoted(invocation.file) + " to " +
                                                    Purpose(invocation) + ": " + reason);
}

std::string NotFound(const std::string& name, const std::string& file) {
    return Quoted(name) + " is not found in " + Quoted(file);
}

[[noreturn]] void FailValue(const std::string& name, const std::string& file,
                            const std::string& what) {
    throw ECommandFailed(kExitFileOrValueError,
                         "cannot set " + Quoted(name) + " in " + Quoted(file) + ": " + what);
}

// The two special codes are explained in the command's terms. An error without a code, which tests
// as false, falls back to its own message.
std::string ReasonOf(const EStreamError& error) {
    if (error.Code() == std::errc::timed_out) {
        return "another writer kept the file's lock too long";
    }
    // The store refuses to write over what it never loaded.
    if (error.Code() == std::errc::illegal_byte_sequence) {
        return "it holds a NUL byte, and writing would lose every byte from there on";
    }
    return error.Code() ? error.Code().message() : error.Message();
}

// Only set makes a file; for the other commands a missing file is an error, not an empty one.
void RequireFile(const TParameterInvocation& invocation) {
    struct stat status {};
    // errno has to be read straight after the failed stat, before another call can change it.
    if (stat(invocation.file.c_str(), &status) != 0) {
        FailToRead(invocation, std::generic_category().message(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        FailToRead(invocation, std::make_error_code(std::errc::is_a_directory).message());
    }
}

// "a/b.txt" gives "a" and "b.txt", "b.txt" gives "." and "b.txt", and "/b.txt" keeps "/" as its
// folder, where substr would give an empty one. ParseCommandLine refuses a trailing slash, so the
// file name is not empty.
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
            // A blank takes the place of the name so that the text on either side cannot join into
            // a new one: "fsBfsBoldold" becomes "fsB old" and is refused.
            value.replace(at, styleName.size(), " ");
        }
    }
    // "[fsBold,fsItalic]" has become "[ , ]" by now and passes; "[fsBold,big]" still holds letters
    // and fails.
    return value.find_first_not_of("[], ") == std::string::npos;
}

// Works on the file's settings and on Get's scratch list alike; whatHoldsIt is the start of the
// error message that tells the two apart.
std::string ReadInForm(TParameter& settings, const std::string& name, TValueForm form,
                       const std::string& whatHoldsIt) {
    switch (form) {
    case TValueForm::Text:
        return settings.ReadText(name);
    case TValueForm::Integer:
        // The number is printed anew from the integer read, so the output can differ from the
        // stored text.
        try {
            return std::to_string(settings.ReadInteger(name));
        } catch (const EConvertError&) {
            throw ECommandFailed(kExitFileOrValueError, whatHoldsIt + " holds " +
                                                            Quoted(settings.ReadText(name)) +
                                                            ", which is no integer");
        }
    case TValueForm::FontStyle:
        break;
    }
    // The list is never saved here: the store's own write gives the set's text.
    settings.WriteFontStyle(name, settings.ReadFontStyle(name));
    return settings.ReadText(name);
}

// front() relies on OperandMistake, which lets get through with exactly one name.
std::string Get(TParameter& settings, const TParameterInvocation& invocation) {
    const std::string& name = invocation.names.front();
    if (settings.ValueExists(name)) {
        return ReadInForm(settings, name, invocation.form,
                          Quoted(name) + " in " + Quoted(invocation.file));
    }
    // A missing name has its own exit code, so a script can tell it from an unreadable file or a
    // bad value.
    if (!invocation.fallback) {
        throw ECommandFailed(kExitNameNotFound, NotFound(name, invocation.file));
    }
    const std::string& fallback = *invocation.fallback;
    // A text default is returned as given, without a pass through the store, so it may even be a
    // text that the store would refuse.
    if (invocation.form == TValueForm::Text) {
        return fallback;
    }
    const std::string defaultOf =
        "the default of " + Quoted(name) + " in " + Quoted(invocation.file);
    const std::string noForm =
        invocation.form == TValueForm::Integer ? "no integer" : "no font style set";
    // Checked before the store reads it, because the store would take a text with no style in it
    // for an empty set.
    if (invocation.form == TValueForm::FontStyle && !IsFontStyleText(fallback)) {
        throw ECommandFailed(kExitFileOrValueError,
                             defaultOf + ", " + Quoted(fallback) + ", is " + noForm);
    }
    // Read by the store's own rules, as if the file held it.
    TParameter scratch(nullptr);
    // A default that the store cannot hold cannot be of the asked form either, so it gets the same
    // message as a wrong one.
    try {
        scratch.WriteText(name, fallback);
    } catch (const EUnstorableText&) {
        throw ECommandFailed(kExitFileOrValueError,
                             defaultOf + ", " + Quoted(fallback) + ", is " + noForm);
    }
    return ReadInForm(scratch, name, invocation.form, defaultOf);
}

// The value is written as text first, so that the typed forms are read by the store's rules.
void Set(TParameter& settings, const std::string& name, const std::string& value, TValueForm form,
         const std::string& file) {
    try {
        settings.WriteText(name, value);
    } catch (const EUnstorableText& error) {
        FailValue(name, file, error.Message());
    }
    switch (form) {
    case TValueForm::Text:
        return;
    case TValueForm::Integer:
        try {
            // Reading the text back and writing the integer replaces the caller's spelling with
            // the store's own. On failure the raw text stays in memory, but the exception prevents
            // the save.
            settings.WriteInteger(name, settings.ReadInteger(name));
        } catch (const EConvertError&) {
            FailValue(name, file, Quoted(value) + " is no integer");
        }
        return;
    case TValueForm::FontStyle:
        if (!IsFontStyleText(value)) {
            FailValue(name, file,
                      Quoted(value) + " is no font style set: give fsBold, fsItalic, "
                                      "fsUnderline or fsStrikeOut, as in [fsBold,fsItalic]");
        }
        settings.WriteFontStyle(name, settings.ReadFontStyle(name));
        return;
    }
}

// A name is missing only where no earlier name of the call took its lines already; the
// store's own comparison tells, through a list of the names deleted so far.
void Delete(TParameter& settings, const TParameterInvocation& invocation) {
    // The values in this list do not matter, just the names. For "delete A A" the second A finds
    // nothing in settings but is found here, so it is not reported.
    TParameter deleted(nullptr);
    std::string missing;
    for (const std::string& name : invocation.names) {
        if (settings.DeleteValue(name)) {
            deleted.WriteText(name, "deleted");
        } else if (!deleted.ValueExists(name)) {
            missing += (missing.empty() ? "" : "; ") + NotFound(name, invocation.file);
        }
    }
    // Thrown after the loop, so that one message lists the missing names together. The names that
    // were found are then not deleted from the file either.
    if (!missing.empty()) {
        throw ECommandFailed(kExitNameNotFound, missing);
    }
}

std::vector<std::string> SaveMerged(TParameter& settings, const TParameterInvocation& invocation) {
    try {
        // Returns the names whose change by another writer was overwritten; the caller makes a
        // warning of each.
        return settings.SaveMerged();
    } catch (const EFOpenError& error) {
        // An EFOpenError is an EStreamError too, so this handler must stay first, or the failure
        // would be reported as one of writing.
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

// The two-way choice of words holds because get and list return before any save.
std::string Overwritten(const TParameterInvocation& invocation, const std::string& name) {
    return "warning: " + Quoted(name) + " in " + Quoted(invocation.file) +
           " was changed by another writer meanwhile, and this " +
           (invocation.action == TParameterAction::Set ? "set replaced" : "delete removed") +
           " that change";
}

} // namespace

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
        // The newline is added here, so a script reading the output has to take one off to get the
        // bare value.
        outcome.output = Get(settings, invocation) + "\n";
        return outcome;
    case TParameterAction::List:
        for (const std::string_view line : settings.Lines()) {
            outcome.output.append(line).push_back('\n');
        }
        return outcome;
    case TParameterAction::Set:
        // The pairs are applied in order and saved together afterwards: if the third is refused,
        // the first two do not reach the file.
        for (const auto& [name, value] : invocation.settings) {
            Set(settings, name, value, invocation.form, invocation.file);
        }
        break;
    case TParameterAction::Delete:
        Delete(settings, invocation);
        break;
    }
    // The file is already written when these warnings are made, so they accompany a success and do
    // not stop the command.
    for (const std::string& name : SaveMerged(settings, invocation)) {
        outcome.warnings.push_back(Overwritten(invocation, name));
    }
    return outcome;
}

} // namespace wexo::internal
