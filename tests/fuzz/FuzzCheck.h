// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken expectation ends the process, which is what libFuzzer and the
// corpus replay both treat as a failure; the message says what went wrong.
[[noreturn]] inline void FuzzFailure(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

inline void FuzzCheck(bool condition, const std::string& what) {
    if (!condition) {
        FuzzFailure(what);
    }
}
