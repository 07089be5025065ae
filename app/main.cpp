#include "app/application.h"
#include "app/command_line.h"
#include "platform/modal_result.h"
#include "windows/present.h"

#include <QtPlugin>

// Icons of PNG files read as PNG, without Qt's image format plugins
// (platform/pictures.h).
Q_IMPORT_PLUGIN(PngIconEnginePlugin)

int main(int argc, char* argv[])
{
    if (const auto status = app::answerBeforeWindows(argc, argv))
        return *status;
    app::DisplayFailureGuard displayFailure;
    shell::Application application(argc, argv);
    displayFailure.release();

    // The presentation window is the main window and lives for the whole run;
    // it opens in the middle of the screen, and only this first time.
    Ficha1 = new TFicha1;
    platform::centreOnScreen(*Ficha1);
    Ficha1->show();

    application.exec();
    delete Ficha1;
    return 0;
}
