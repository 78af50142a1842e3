// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>

namespace wexo {

// What a path held before a change of several files, to put back when the change fails
// halfway: a plain file's bytes and mode, or nothing.
class TFormerFile {
public:
    // Empty when what the path holds cannot be read whole.
    static std::optional<TFormerFile> Of(const std::string& path);

    // Makes the path hold what it held, replaced at once, and leaves it alone where it
    // still does; true when it holds it.
    bool Restore() const;

private:
    TFormerFile(std::string path, std::optional<std::string> content, mode_t mode)
        : path_(std::move(path)), content_(std::move(content)), mode_(mode) {}

    std::string path_;
    std::optional<std::string> content_;
    mode_t mode_;
};

} // namespace wexo
