// SPDX-License-Identifier: MIT
// Counts its runs in a parameter file beside its executable.
#include <cstdio>

#include <wexo/ApplicationPresence.h>
#include <wexo/Param.h>

int main() {
    wexo::TApplicationPresence application; // lets Open take the executable's path
    wexo::TParameter settings(nullptr);
    try {
        settings.Open(); // fills in <executable>.ini beside it and loads it if it exists

        // 0 on the first run, when the name is not in the file yet.
        const std::int32_t runs = settings.ReadInteger("Runs", 0);
        settings.WriteInteger("Runs", runs + 1);
        settings.Save(); // nothing is written without it

        std::printf("Run %d; settings in %s\n", runs + 1, settings.GetFullName().c_str());
    } catch (const wexo::Exception& error) { // every error of the store carries its message
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
