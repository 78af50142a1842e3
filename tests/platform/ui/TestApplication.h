// SPDX-License-Identifier: MIT
#pragma once

// The arguments a test hands to the application object, as a program's main() would.
struct TTestArguments {
    int argc = 1;
    char name[16] = "wexo-test";
    char* argv[2] = {name, nullptr};
};
