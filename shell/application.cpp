#include "shell/application.h"

#include "platform/pictures.h"

#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace shell {

namespace {

// The style Qt picks for the desktop, but for one glyph: that of the button
// a menu bar keeps for menus that do not fit. Every menu bar makes that
// button, and Qt's Fusion style decodes the glyph's PNG pictures for it,
// which loads every image format plug-in; our menu bar always fits, and
// the button is never seen. The same pictures, taken from Qt at build time
// (resources/standard_glyph.cpp), make the same icon at no such cost.
class Style : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap glyph, const QStyleOption* option, const QWidget* widget) const override
    {
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        if (glyph == SP_ToolBarHorizontalExtensionButton && direction == Qt::LeftToRight
            && baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
            return platform::pictureSizesIcon({QStringLiteral(":/cambix/menu-extension-8.argb"),
                                               QStringLiteral(":/cambix/menu-extension-16.argb"),
                                               QStringLiteral(":/cambix/menu-extension-32.argb")});
        }
        return QProxyStyle::standardIcon(glyph, option, widget);
    }
};

} // namespace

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
    // Wrapping a style of the same kind as the one Qt chose (the desktop's,
    // or one asked for with -style or QT_STYLE_OVERRIDE) leaves everything
    // else as Qt would draw it.
    if (QStyle* chosen = QStyleFactory::create(style()->name()))
        setStyle(new Style(chosen));
}

} // namespace shell
