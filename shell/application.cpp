#include "shell/application.h"

#include "platform/pictures.h"

#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <utility>
#include <vector>

namespace shell {

namespace {

bool isArrow(QStyle::PrimitiveElement element)
{
    return element == QStyle::PE_IndicatorArrowUp || element == QStyle::PE_IndicatorArrowDown
        || element == QStyle::PE_IndicatorArrowLeft || element == QStyle::PE_IndicatorArrowRight;
}

// The first palette seen of those equal to this one, in this one's colour
// group. Few palettes differ in a program this size; past a handful, a
// palette is taken as it comes.
QPalette sameColours(const QPalette& palette)
{
    static std::vector<QPalette> seen;
    static bool emptiedWithApplication = false;
    if (!std::exchange(emptiedWithApplication, true)) {
        qAddPostRoutine([] {
            seen.clear();
            emptiedWithApplication = false;
        });
    }
    auto found = std::find(seen.begin(), seen.end(), palette);
    if (found == seen.end()) {
        if (seen.size() >= 16)
            return palette;
        found = seen.insert(seen.end(), palette);
    }
    QPalette same = *found;
    same.setCurrentColorGroup(palette.currentColorGroup());
    return same;
}

// The style Qt picks for the desktop, with two differences no one sees.
//
// The glyph of the button a menu bar keeps for menus that do not fit: every
// menu bar makes that button, and Qt's Fusion style decodes the glyph's PNG
// pictures for it, which loads every image format plug-in; our menu bar
// always fits, and the button is never seen. The same pictures, taken from
// Qt at build time (resources/standard_glyph.cpp), make the same icon at no
// such cost.
//
// Arrows drawn with the first of equal palettes: Fusion keeps each arrow it
// draws in QPixmapCache under a key that names the palette's instance, and
// a style sheet gives a widget a palette of its own each time it is
// polished. The help window's scroll bars have one, and every opening of
// the window left a set of arrows in the cache, 1 MiB in 1,000 openings.
class Style : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (option && isArrow(element)) {
            // An arrow needs no more of its option than the common part.
            QStyleOption common(*option);
            common.type = QStyleOption::SO_Default;
            common.version = QStyleOption::Version;
            common.palette = sameColours(option->palette);
            QProxyStyle::drawPrimitive(element, &common, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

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
