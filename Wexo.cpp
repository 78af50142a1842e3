// SPDX-License-Identifier: MIT
#include <QGuiApplication>

#include "main_window/Frame.h"
#include "main_window/SettingsFolder.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommandLine.h"
#include "platform/ui/StartUp.h"

using namespace wexo;

namespace {

constexpr TProgramDescription kWexo{
    "A window that keeps its place, its size, the text of its edit box and that box's\n"
    "font in the parameter file Wexo.ini.",
    WEXO_VERSION};

} // namespace

int main(int argc, char* argv[]) {
    AnswerCommandLineQuestions(argc, argv, kWexo);
    return RunApplication(argc, argv, [](TApplication& application) {
        RefuseUnknownArguments(kWexo);
        // Wayland's app_id: the desktop entry's id, so the desktop finds its icon and name.
        QGuiApplication::setDesktopFileName(QStringLiteral("example.wexo.wexo"));
        FrameForm = application.CreateForm<TFrameForm>();
        // Installed where the user cannot write (system-wide, or from a package), the
        // settings live in the user's own folder; beside the executable otherwise.
        if (const std::string folder = SettingsFolderInsteadOfBeside(ExecutablePath());
            !folder.empty()) {
            FrameForm->KeepParametersInUserFolder(folder);
        }
    });
}
