// SPDX-License-Identifier: MIT
#include "shell/application.h"

#include "platform/memo_accessible.h"
#include "platform/pictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

#include <algorithm>
#include <cstddef>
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
// polished. The help window's scroll bars have one: with the palette's own
// instance, each opening of the window would leave a set of arrows in the
// cache (1 MiB in 1,000 openings).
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

// QPixmap's loader caches what it reads under "qt_pixmap", the file's path,
// then its date in seconds, its size and the pixmap type, each number as its
// bytes from the lowest, each byte as two hexadecimal digits, low digit
// first (Qt's HexString).
template <typename Number>
QString hexBytes(Number value)
{
    static const char digits[] = "0123456789abcdef";
    QString text;
    for (std::size_t i = 0; i < sizeof value; ++i) {
        const unsigned byte = (value >> (8 * i)) & 0xffu;
        text += QLatin1Char(digits[byte & 0xf]);
        text += QLatin1Char(digits[byte >> 4]);
    }
    return text;
}

// Qt's Fusion style draws a group box's frame from a PNG picture of Qt's,
// read through QPixmap at every paint: the first read decodes it, which
// loads every image format plug-in, a few milliseconds and half a megabyte
// of the conversion window's first opening. The same pixels, taken at build
// time (resources/standard_glyph.cpp), go into QPixmapCache where the reader
// looks first. Under another key (another version of Qt), nothing is lost:
// the picture is read as before.
void putGroupBoxFrameInCache()
{
    const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QImage frame = platform::rawPicture(QStringLiteral(":/cambix/fusion-groupbox.argb"));
    const QFileInfo file(path);
    if (frame.isNull() || !file.exists())
        return;
    const QString key = QLatin1String("qt_pixmap") + file.absoluteFilePath()
                        + hexBytes(quint32(file.lastModified().toSecsSinceEpoch())) + hexBytes(quint64(file.size()))
                        + hexBytes(quint32(0)); // QPlatformPixmap::PixmapType
    QPixmapCache::insert(key, QPixmap::fromImage(frame, Qt::NoOpaqueDetection));
}

// Qt's own dialogs and menus (saving, printing, the question before a file
// is replaced, a field's editing menu) speak Spanish as the program does,
// whatever the desktop's language. Qt's catalogue translates only texts Qt
// passes through it under its own contexts ("QFileDialog", "QPlatformTheme");
// the program's own texts, English ones included ("Confirm", "OK" in the
// boxes, the masked field's "Invalid input value."), are never passed through
// it and stay as they are. Debian installs the catalogue with Qt's other
// translations (qt6-translations-l10n); the Windows packages put it in
// "translations" beside the program, where Qt's own path does not point
// unless Qt's DLLs sit in a Qt prefix. Without it, Qt's texts stay English.
void loadQtSpanish(QCoreApplication& application)
{
    auto* catalogue = new QTranslator(&application);
    const QString name = QStringLiteral("qtbase_es");
    if (catalogue->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || catalogue->load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/translations")))
        QCoreApplication::installTranslator(catalogue);
    else
        delete catalogue;
}

} // namespace

QIcon programIcon()
{
    return platform::pictureIcon(QStringLiteral(":/cambix/coin.argb"));
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The application name, not a display name: Qt would append a display
    // name to every window title. With no organisation name, it alone names
    // the user's data folder (QStandardPaths::AppDataLocation), where
    // cambix-convertir, without Qt, finds the same ipc.csv
    // (cli::userDataFolder, windows/ipc_source.h).
    setApplicationName(QLatin1String(kTitle));
    setDesktopFileName(QStringLiteral("cambix"));
    setWindowIcon(programIcon());
    loadQtSpanish(*this);
    // Wrapping a style of the same kind as the one Qt chose (the desktop's,
    // or one asked for with -style or QT_STYLE_OVERRIDE) leaves everything
    // else as Qt would draw it.
    QString chosenName = style()->name();
#ifdef Q_OS_WIN
    // Qt's native Windows look is a plug-in, which the Windows packages leave
    // out; Qt then falls back to its classic Windows style, whose group box
    // titles are taller than the layouts' boxes allow. Fusion, the style the
    // layouts are checked in on Linux, is part of Qt Widgets.
    if (chosenName.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0)
        chosenName = QStringLiteral("fusion");
#endif
    if (QStyle* chosen = QStyleFactory::create(chosenName))
        setStyle(new Style(chosen));
    if (chosenName.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
        putGroupBoxFrameInCache();
    platform::installMemoAccessibility();
}

} // namespace shell
