// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>

#include "platform/files/FileIdentity.h"

namespace wexo {

// The file system as the system needs it: whole files, read or replaced at once. Where
// something fails, the system's reason comes along as an errno value of the generic
// category.

// The full path of the running executable, as /proc reports it. Without /proc, the path
// the program was started by, made absolute against the folder it was started in, with
// its links resolved, when that still names a file; empty when neither is known.
std::string ExecutablePath();

// True only for an existing entry that is not a folder; links count as what they point at.
bool FileExists(const std::string& path);

enum class TReadResult { Read, NoFile, Failed };

struct TFileRead {
    TReadResult result;
    std::string content;   // every byte, when Read
    std::error_code error; // why, when Failed
    TFileLook look;        // of the file read, taken before its first byte, when Read
};

// Every byte of a plain file. NoFile only where nothing is there to read: no entry (a
// dangling link included), a path through something that is no folder, or a folder.
// Failed for everything else that stops the read, a pipe or a device among them, and for a
// file that holds more than `maximumSize` bytes or grows by more than a little while it
// is read.
TFileRead ReadWholeFile(const std::string& path,
                        std::size_t maximumSize = std::numeric_limits<std::size_t>::max());

// NotDurable: the new content is in place, but the folder could not be flushed, so a
// crash may still bring back the old file.
enum class TReplaceResult { Replaced, CannotCreate, WriteFailed, NotDurable };

struct TFileReplacement {
    TReplaceResult result;
    std::error_code error; // why, when not Replaced
};

// Replaces the file's content atomically: at every moment the path holds the old
// content or the new one, whole. A link at the path is followed and stays; in a shared
// sticky folder such as /tmp only a link of the caller's or of the folder's owner is
// followed, as the kernel does. The replaced file keeps its permission bits and, where
// the caller may give them, its owner and group and its extended attributes (POSIX ACLs
// and `user.` attributes among them; one that cannot be copied fails nothing); the new
// content is never readable by more users than the old. Like every atomic replacement,
// it gives the path a new file: other hard links of the old file keep the old content. With `mode`
// given, the file gets that mode instead, and a new file gets it too (without, a new file gets 0666
// less the umask). After a failure the old file is untouched and no temporary file remains; after
// NotDurable the new file is in place. The folder is flushed after the rename where it can be
// opened for reading; one that may be written into but not read (mode 0300) is not, and its rename
// is as durable as the file system makes it by itself. Only a process killed between naming the new
// file and moving it over the old can leave one behind: a hidden file beside the target named with
// kReplacementFilePrefix and 16 hexadecimal digits. The next replacement in that folder
// removes such files once no running replacement holds its lock on them; it touches no
// other name, no link, no folder and no file of several links, and reports nothing of
// what it could not remove (a folder it cannot read is not looked at).
TFileReplacement ReplaceWholeFile(const std::string& path, std::string_view content,
                                  std::optional<mode_t> mode = std::nullopt);
// The same with the content in pieces, written one after another without joining them.
TFileReplacement ReplaceWholeFile(const std::string& path,
                                  std::span<const std::string_view> content,
                                  std::optional<mode_t> mode = std::nullopt);
// Up to this many pieces cost no more than one whole text; 256 cost 8 ms more on 28 MB, about
// what joining that text line by line costs.
inline constexpr std::size_t kMostPiecesWrittenApart = 128;

inline constexpr std::string_view kReplacementFilePrefix = ".wexo-replacement-";

} // namespace wexo
