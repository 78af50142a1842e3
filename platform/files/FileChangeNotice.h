// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <system_error>

namespace wexo {

// Tells a poll loop that a file may have changed, through a descriptor that becomes
// readable. It watches the file's folder for the file's name, since a replace puts a new
// file under the name and a watch of the old one would see nothing.
class TFileChangeNotice {
public:
    TFileChangeNotice();
    ~TFileChangeNotice();
    TFileChangeNotice(const TFileChangeNotice&) = delete;
    TFileChangeNotice& operator=(const TFileChangeNotice&) = delete;

    // Starts watching the file at `path`, after its links; the file need not exist yet.
    std::error_code Watch(const std::string& path);
    // Readable while notices wait; -1 before a Watch that succeeded.
    int Descriptor() const;
    // Takes every waiting notice, never blocking: whether one was about the file (written
    // and closed, replaced, created, removed or moved away).
    bool TakeNotices();

private:
    struct TWatch;
    std::unique_ptr<TWatch> watch_;
};

} // namespace wexo
