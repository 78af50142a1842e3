// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/FileIdentity.h"
#include "platform/files/Files.h"

namespace wexo::internal {

// EFOpenError "ファイル %s は開けません": the file is there but cannot be looked at or read.
[[noreturn]] void RaiseCannotOpen(const std::string& path, const std::error_code& error);

// The parameter file as it was at the component's base: the last Load that found a file
// or none, Save or merged save. Only what tells it again is kept: its identity, and a hash
// of its content where the identity cannot tell (a file written within the clock's tick).
class TBaseFile {
public:
    // A component that has read or written no file: as if there was none.
    TBaseFile() = default;
    static TBaseFile NoFile(std::string path);
    // The file that was just written with the pieces of `content`, looked at now.
    static TBaseFile Of(std::string path, std::span<const std::string_view> content);
    // The file that was just read with `content`, as `look` saw it before the read: a look
    // after it could see another file than the one read.
    static TBaseFile Of(std::string path, const TFileLook& look, std::string_view content);

    // The path the base was taken from; empty for a component that took none.
    const std::string& Path() const { return path_; }

    // Whether the file just read (or found missing) is the base.
    bool IsBase(const TFileRead& file) const;
    // Whether the file at `path` is still the base: by its identity, and by its content only
    // where the identity cannot tell. Raises EFOpenError, as Load does, for a file it cannot
    // look at or read.
    bool IsStillBase(const std::string& path) const;

private:
    static TBaseFile Of(std::string path, const TFileLook& look,
                        std::span<const std::string_view> content);

    enum class TState { Absent, Present, Unknown };

    std::string path_;
    TState state_ = TState::Absent;
    TFileIdentity identity_;
    bool timeTells_ = false;
    std::optional<std::uint64_t> hash_;
};

} // namespace wexo::internal
