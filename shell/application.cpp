#include "shell/application.h"

#include "platform/pictures.h"

#include <QIcon>

namespace shell {

QIcon programIcon()
{
    return platform::pictureIcon(QStringLiteral(":/cambix/coin.argb"));
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The application name, not a display name: Qt would append a display
    // name to every window title.
    setApplicationName(QLatin1String(kTitle));
    setDesktopFileName(QStringLiteral("cambix"));
    setWindowIcon(programIcon());
}

} // namespace shell
