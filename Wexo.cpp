// SPDX-License-Identifier: MIT
#include "main_window/Frame.h"
#include "platform/ui/Application.h"
#include "platform/ui/StartUp.h"

using namespace wexo;

int main(int argc, char* argv[]) {
    return RunApplication(argc, argv, [](TApplication& application) {
        FrameForm = application.CreateForm<TFrameForm>();
    });
}
