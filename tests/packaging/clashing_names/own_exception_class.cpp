// SPDX-License-Identifier: MIT
// A program with its own global Exception class, beside the store's.
#include <cstdio>
#include <string>
#include <utility>

#include "IndexErrorReport.h"
#include <wexo/Exception.h>

class Exception {
public:
    explicit Exception(std::string reason) : reason_(std::move(reason)) {}
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

int main() {
    try {
        throw Exception("the program's own error");
    } catch (const Exception& error) {
        std::printf("%s\n", error.Reason().c_str());
    }
    return ReportIndexError();
}
