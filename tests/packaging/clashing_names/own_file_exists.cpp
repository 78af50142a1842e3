// SPDX-License-Identifier: MIT
// A program with its own global FileExists, which says yes to every path. The store
// must keep asking its own: opening a missing file then loads nothing instead of
// failing to read it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "IndexErrorReport.h"
#include <wexo/Param.h>

bool FileExists(const std::string& path) {
    return !path.empty();
}

int main() {
    wexo::TParameter parameters(nullptr);
    parameters.SetDir(std::filesystem::temp_directory_path().string());
    parameters.SetFileName("wexo-no-such-settings-file.ini");
    std::printf("own FileExists(\"%s\"): %d\n", parameters.GetFullName().c_str(),
                FileExists(parameters.GetFullName()));
    try {
        parameters.Open();
    } catch (const wexo::Exception& error) {
        std::printf("Open of a missing file failed: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return ReportIndexError();
}
