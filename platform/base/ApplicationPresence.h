// SPDX-License-Identifier: MIT
#pragma once

#include <wexo/Export.h>

/// \file
/// TApplicationPresence: whether the process has an application object.

namespace wexo {

/// \brief Tells the parameter store, while it lives, that the process has an
/// application object; TParameter::Open() takes the executable's path as its default
/// only then.
///
/// The Qt application object of a windowed program is one. A program without a
/// window gets one with a single line in main():
/// \code
/// int main() {
///     wexo::TApplicationPresence application;
///     wexo::TParameter settings(nullptr);
///     settings.Open(); // <executable>.ini beside the executable
/// }
/// \endcode
class WEXO_EXPORT TApplicationPresence {
public:
    /// From now on ApplicationExists() is true.
    TApplicationPresence();
    /// ApplicationExists() is false again once no presence is left.
    virtual ~TApplicationPresence();

    TApplicationPresence(const TApplicationPresence&) = delete;
    TApplicationPresence& operator=(const TApplicationPresence&) = delete;
};

/// Whether a TApplicationPresence lives in the process.
WEXO_EXPORT bool ApplicationExists();

} // namespace wexo
