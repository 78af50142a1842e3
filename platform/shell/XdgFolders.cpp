// SPDX-License-Identifier: MIT
#include "platform/shell/XdgFolders.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "platform/files/Files.h"

namespace wexo {

namespace {

// Works out the user's folders from the environment, the account database and user-dirs.dirs.
// HomeFolder is the root of it: BaseFolder falls back on it when its variable gives no absolute
// path, and UserFolder needs both, the config folder to find the assignments and the home folder
// for defaults and $HOME. No result is kept between calls, so a changed variable or file shows in
// the next one.
constexpr std::size_t kMaximumAssignmentsSize = std::size_t{64} * 1024;

// Accepts null, so the result of getenv can be passed directly; an unset variable and a relative
// path are treated alike.
bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// "/home/user/" and "/home/user" are one folder; the listing shows the latter.
std::string WithoutTrailingSlashes(std::string path) {
    // The size test keeps the root: "///" ends as "/", not as an empty path.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::optional<std::string> AccountHomeFolder() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no size, hence the fixed fallback.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves the result null,
    // so both are tested. The folder's text lies in the buffer and must be copied before this
    // function returns.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || !IsAbsolute(found->pw_dir)) {
        return std::nullopt;
    }
    return WithoutTrailingSlashes(found->pw_dir);
}

struct TBaseFolderRule {
    const char* variable;
    const char* underHome;
};

TBaseFolderRule RuleFor(TBaseFolder which) {
    switch (which) {
    case TBaseFolder::Data:
        return {"XDG_DATA_HOME", "/.local/share"};
    case TBaseFolder::Config:
        return {"XDG_CONFIG_HOME", "/.config"};
    case TBaseFolder::Cache:
        return {"XDG_CACHE_HOME", "/.cache"};
    case TBaseFolder::State:
        return {"XDG_STATE_HOME", "/.local/state"};
    }
    return {"", ""};
}

struct TUserFolderRule {
    std::string_view key;
    const char* underHome;
};

TUserFolderRule RuleFor(TUserFolder which) {
    switch (which) {
    case TUserFolder::Desktop:
        return {"XDG_DESKTOP_DIR", "/Desktop"};
    case TUserFolder::Documents:
        return {"XDG_DOCUMENTS_DIR", "/Documents"};
    case TUserFolder::Templates:
        return {"XDG_TEMPLATES_DIR", "/Templates"};
    }
    return {"", ""};
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
}

// Leaves the text as it was when it does not match, and steps past the match otherwise.
bool Consume(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) {
        return false;
    }
    text.remove_prefix(expected.size());
    return true;
}

// The value of a line `KEY="$HOME/..."` or `KEY="/..."`; nothing for any other line.
// Inside the quotes a backslash takes the next character as it is, as the shell does.
std::optional<std::string> AssignedFolder(std::string_view line, std::string_view key,
                                          const std::string& home) {
    SkipBlanks(line);
    if (!Consume(line, key)) {
        return std::nullopt;
    }
    SkipBlanks(line);
    // This also turns away longer names that merely begin with the key.
    if (!Consume(line, "=")) {
        return std::nullopt;
    }
    SkipBlanks(line);
    if (!Consume(line, "\"")) {
        return std::nullopt;
    }
    std::string value;
    bool closed = false;
    while (!line.empty() && !closed) {
        char character = line.front();
        line.remove_prefix(1);
        // A quote after a backslash is taken as text and does not close the value. A backslash
        // that ends the line has nothing to take and is kept, but the value is then unclosed and
        // refused.
        if (character == '\\' && !line.empty()) {
            value += line.front();
            line.remove_prefix(1);
        } else if (character == '"') {
            closed = true;
        } else {
            value += character;
        }
    }
    if (!closed) {
        return std::nullopt;
    }
    std::string_view path = value;
    // The test after $HOME refuses names such as "$HOMES/a", which then fail the absolute-path
    // test below too.
    if (Consume(path, "$HOME") && (path.empty() || path.front() == '/')) {
        const std::string underHome = home + std::string(path);
        // The caller passes the root as an empty home, so "$HOME" alone would come out empty here
        // and is given as "/".
        return underHome.empty() ? "/" : WithoutTrailingSlashes(underHome);
    }
    if (value.starts_with('/')) {
        return WithoutTrailingSlashes(value);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> HomeFolder() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) {
        return WithoutTrailingSlashes(home);
    }
    return AccountHomeFolder();
}

std::optional<std::string> BaseFolder(TBaseFolder which) {
    const TBaseFolderRule rule = RuleFor(which);
    const char* assigned = std::getenv(rule.variable);
    if (IsAbsolute(assigned)) {
        return WithoutTrailingSlashes(assigned);
    }
    // Looked up only now, so an absolute variable works even for a user without a home folder.
    const std::optional<std::string> home = HomeFolder();
    if (!home) {
        return std::nullopt;
    }
    // The root as home gives "/.config", not "//.config".
    return (*home == "/" ? "" : *home) + rule.underHome;
}

std::optional<std::string> UserFolder(TUserFolder which) {
    const std::optional<std::string> home = HomeFolder();
    const std::optional<std::string> config = BaseFolder(TBaseFolder::Config);
    // The home folder is needed even when the config folder comes from its own variable, as the
    // default path is built on it.
    if (!home || !config) {
        return std::nullopt;
    }
    const TUserFolderRule rule = RuleFor(which);
    // The root becomes empty so that joining gives "/Desktop", not "//Desktop".
    const std::string homeFolder = *home == "/" ? "" : *home;
    std::optional<std::string> folder = homeFolder + rule.underHome;
    // Only a plain file of a sensible size: a link to a device or a pipe there must not
    // hang or fill the memory. Without one the defaults hold.
    const TFileRead assignments =
        ReadWholeFile(*config + "/user-dirs.dirs", kMaximumAssignmentsSize);
    // A view into the content of assignments, which must outlive the loop.
    std::string_view rest = assignments.content;
    // As the file is sourced by a shell, the last assignment wins.
    while (!rest.empty()) {
        // Without a further newline find gives npos, and the minimum makes the rest the last line.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        if (std::optional<std::string> assigned =
                AssignedFolder(rest.substr(0, end), rule.key, homeFolder)) {
            // Lines that assign nothing usable to this key leave the earlier value or the default
            // in place.
            folder = std::move(assigned);
        }
        // Steps past the newline too; the cap matters on a last line without one, where end + 1
        // would exceed what is left.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return folder;
}

} // namespace wexo
