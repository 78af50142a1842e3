// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include <wexo/Export.h>

/// \file
/// TFileWatch: a poll loop learns that a parameter file may have changed.

namespace wexo {

/// \brief Tells a poll loop that the file at a path may have changed, without a timer:
/// its Descriptor() becomes readable when the file is written and closed, replaced,
/// created, removed or moved away.
///
/// It watches the file's folder for the file's name (inotify), since a replace, as Save()
/// makes it, puts a new file under the name; the file need not exist yet. A notice is no
/// proof of a change: ask TParameter::FileChanged(), which also passes over the component's
/// own saves.
/// \code
/// wexo::TFileWatch watch(settings.GetFullName());
/// pollfd notice{watch.Descriptor(), POLLIN, 0};
/// while (::poll(&notice, 1, -1) > 0) {
///     if (watch.TakeNotices() && settings.FileChanged()) {
///         settings.Load();
///     }
/// }
/// \endcode
class WEXO_EXPORT TFileWatch {
public:
    /// Starts watching the file at `path`, after its links.
    /// \throws EFOpenError "ファイル %s は開けません" when the folder cannot be watched (it
    ///     does not exist, or the system's limit of watches is reached).
    explicit TFileWatch(const std::string& path);
    /// Stops watching.
    ~TFileWatch();
    TFileWatch(const TFileWatch&) = delete;
    TFileWatch& operator=(const TFileWatch&) = delete;

    /// A descriptor for poll(), select() or an event loop: readable while notices wait.
    int Descriptor() const;
    /// Takes every waiting notice without blocking, so that the descriptor is quiet again.
    /// \return whether one of them was about the file.
    bool TakeNotices();

private:
    struct TData;
    std::unique_ptr<TData> data_;
};

} // namespace wexo
