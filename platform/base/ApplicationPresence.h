// SPDX-License-Identifier: MIT
#pragma once

#include <wexo/Export.h>

namespace wexo {

// Whether the process has an application object. The parameter store asks this
// before it takes the executable's path as its default.
//
// A program without a window gets one with a single line in main():
//     TApplicationPresence application;
class WEXO_EXPORT TApplicationPresence {
public:
    TApplicationPresence();
    virtual ~TApplicationPresence();

    TApplicationPresence(const TApplicationPresence&) = delete;
    TApplicationPresence& operator=(const TApplicationPresence&) = delete;
};

WEXO_EXPORT bool ApplicationExists();

} // namespace wexo
