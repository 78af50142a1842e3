// SPDX-License-Identifier: MIT
// A program with its own printf-like Format, which leaves its pattern unfilled.
#include <cstdio>
#include <string>

#include "IndexErrorReport.h"

std::string Format(const char* pattern, ...) {
    return pattern;
}

int main() {
    std::printf("%s\n", Format("own Format: %d", 1).c_str());
    return ReportIndexError();
}
