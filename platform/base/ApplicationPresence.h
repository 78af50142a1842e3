// SPDX-License-Identifier: MIT
#pragma once

namespace wexo {

// Whether the process has an application object. The parameter store asks this
// before it takes the executable's path as its default.
//
// A program without a window gets one with a single line in main():
//     TApplicationPresence application;
class TApplicationPresence {
public:
    TApplicationPresence();
    virtual ~TApplicationPresence();

    TApplicationPresence(const TApplicationPresence&) = delete;
    TApplicationPresence& operator=(const TApplicationPresence&) = delete;
};

bool ApplicationExists();

} // namespace wexo
