// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <wexo/Param.h>

// Deletes line -1 of an empty store and prints the store's message; succeeds when
// the message came out whole, with the index filled in.
inline int ReportIndexError() {
    const std::string expected = "リストのインデックスが範囲を超えています (-1)";
    wexo::TParameter parameters(nullptr);
    try {
        parameters.Delete(-1);
    } catch (const wexo::EStringListError& error) {
        std::printf("%s\n", error.what());
        return error.what() == expected ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    std::printf("Delete(-1) raised nothing\n");
    return EXIT_FAILURE;
}
