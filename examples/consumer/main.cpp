// SPDX-License-Identifier: MIT
// Writes settings into a fresh folder, saves them, and reads them back with a
// second store, as the next run of a program would.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <wexo/ApplicationPresence.h>
#include <wexo/Param.h>

namespace {

std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "consumer-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot create a folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    return pattern;
}

} // namespace

int main() {
    wexo::TApplicationPresence application;
    const std::string folder = MakeFolder();

    wexo::TParameter first(nullptr);
    first.SetDir(folder);
    first.Open();
    first.WriteText("Greeting", "hello");
    first.WriteInteger("Count", 3);
    first.Save();

    wexo::TParameter next(nullptr);
    next.SetDir(folder);
    next.Open();
    const std::string greeting = next.ReadText("Greeting");
    const std::int32_t count = next.ReadInteger("Count");
    std::printf("%s: Greeting=%s Count=%d\n", next.GetFullName().c_str(), greeting.c_str(), count);

    std::filesystem::remove_all(folder);
    return greeting == "hello" && count == 3 ? EXIT_SUCCESS : EXIT_FAILURE;
}
