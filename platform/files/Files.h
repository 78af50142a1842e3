// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wexo {

// The file system as the system needs it: whole files, read or replaced at once.

// The full path of the running executable, as the system reports it; empty if unknown.
std::string ExecutablePath();

// True only for an existing entry that is not a folder; links count as what they point at.
bool FileExists(const std::string& path);

// Every byte of the file, or nothing when it cannot be opened or read, or is no plain file.
std::optional<std::string> ReadWholeFile(const std::string& path);

enum class TReplaceResult { Replaced, CannotCreate, WriteFailed };

// Replaces the file's content atomically: at every moment the path holds the old
// content or the new one, whole. A link at the path is followed and stays; the
// replaced file keeps its permission bits. After a failure the old file is
// untouched and no temporary file remains. Only a process killed mid-write can
// leave one behind: a hidden file beside the target named with
// kReplacementFilePrefix, which nothing removes.
TReplaceResult ReplaceWholeFile(const std::string& path, std::string_view content);

inline constexpr std::string_view kReplacementFilePrefix = ".wexo-replacement-";

} // namespace wexo
