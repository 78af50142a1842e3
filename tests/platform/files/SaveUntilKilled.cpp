// SPDX-License-Identifier: MIT
// Saves a small file again and again until it is killed. Usage: save_until_killed FILE
// It writes one byte to its output when it starts saving, so that a kill can be aimed at
// its saves rather than at its start.
#include <string>
#include <unistd.h>

#include "platform/files/Files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    if (::write(STDOUT_FILENO, "r", 1) != 1) {
        return 1;
    }
    for (long save = 1;; ++save) {
        wexo::ReplaceWholeFile(argv[1], "Left=194\r\nSave=" + std::to_string(save) + "\r\n");
    }
}
