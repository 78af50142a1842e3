// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "internal/FileDescriptor.h"

namespace wexo::internal {

// The file that takes the new content in the target's folder, created readable by its
// owner only. While it lives it holds a kernel lock on the file (flock), by which a later
// save tells a running save's replacement from one that a killed save left behind.
class TReplacementFile {
public:
    enum class TKind {
        // Without a name until it is whole, where the file system allows, so that a failure
        // or a kill while writing leaves nothing behind; elsewhere as Named.
        Unnamed,
        // An exclusive file under an unpredictable hidden name from the start.
        Named,
    };
    enum class TNaming { Named, Failed, WithoutProc };

    TReplacementFile(int folder, TKind kind);
    // Removes the file's name if it still has one.
    ~TReplacementFile();
    TReplacementFile(const TReplacementFile&) = delete;
    TReplacementFile& operator=(const TReplacementFile&) = delete;

    // False, with errno set, when no file could be made.
    bool Created() const { return file_.IsOpen(); }
    int Descriptor() const { return file_.Get(); }

    // Gives the whole file a name beside the target. An unnamed file is linked in through
    // /proc/self/fd; WithoutProc says that it is not there.
    TNaming Name();
    // Closing reports what the file system could not store; the lock stays.
    bool Close();
    bool MoveOver(const std::string& target);

private:
    bool CreateNamed();
    void Lock();

    int folder_;
    TFileDescriptor lock_{-1};
    TFileDescriptor file_{-1};
    std::string name_;
    bool named_ = false;
};

} // namespace wexo::internal
