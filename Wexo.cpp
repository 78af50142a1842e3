// SPDX-License-Identifier: MIT
#include "main_window/Frame.h"
#include "main_window/SettingsFolder.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/StartUp.h"

using namespace wexo;

int main(int argc, char* argv[]) {
    return RunApplication(argc, argv, [](TApplication& application) {
        FrameForm = application.CreateForm<TFrameForm>();
        // Installed where the user cannot write (system-wide, or from a package), the
        // settings live in the user's own folder; beside the executable otherwise.
        if (const std::string folder = SettingsFolderInsteadOfBeside(ExecutablePath());
            !folder.empty()) {
            FrameForm->KeepParametersInUserFolder(folder);
        }
    });
}
