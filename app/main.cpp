// SPDX-License-Identifier: MIT
#include "app/command_line.h"
#include "platform/placement.h"
#include "shell/application.h"
#include "windows/present.h"

int main(int argc, char* argv[])
{
    if (const auto status = app::answerBeforeWindows(argc, argv))
        return *status;
    app::DisplayFailureGuard displayFailure;
    shell::Application application(argc, argv);
    displayFailure.release();

    // The presentation window is the main window and lives for the whole run;
    // it opens in the middle of the screen, and only this first time.
    TFicha1 Ficha1;
    platform::centreOnScreen(Ficha1);
    Ficha1.show();

    return application.exec();
}
