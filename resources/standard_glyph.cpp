// SPDX-License-Identifier: MIT
// Build-time helper: writes one of Qt's standard glyphs at one size, as the
// program embeds its pictures (see rasterize.cpp): "CBXR", the width and the
// height as 32-bit little-endian numbers, then premultiplied ARGB32 pixels.
//   standard_glyph <close|ignore|retry|ok|menu-extension|fusion-groupbox> <output> <size>
// The glyph is the one Qt's own Fusion style gives, with no icon theme
// asked, from the pictures built into Qt. Asked at the sizes of those
// pictures, it gives them unchanged: an icon made of the pictures written
// here is the style's icon, pixel for pixel, at every size and device pixel
// ratio. At run time the same icon costs the program an icon-theme look-up,
// PNG decoding and the loading of every image format plug-in.
#include "resources/raw_picture.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "standard_glyph: %s\n", qPrintable(message));
    return 1;
}

QIcon standardGlyph(const QStyle& style, const QString& name)
{
    // Fusion has no retry or ignore glyph; the button kinds use a reload
    // arrow and a forward arrow, which say the same.
    const auto icon = [&style](QStyle::StandardPixmap wanted, QStyle::StandardPixmap fallback) {
        const QIcon first = style.standardIcon(wanted);
        return first.isNull() ? style.standardIcon(fallback) : first;
    };
    if (name == QLatin1String("close"))
        return icon(QStyle::SP_DialogCloseButton, QStyle::SP_DialogCancelButton);
    if (name == QLatin1String("ignore"))
        return icon(QStyle::SP_DialogIgnoreButton, QStyle::SP_ArrowForward);
    if (name == QLatin1String("retry"))
        return icon(QStyle::SP_DialogRetryButton, QStyle::SP_BrowserReload);
    if (name == QLatin1String("ok"))
        return icon(QStyle::SP_DialogOkButton, QStyle::SP_DialogApplyButton);
    if (name == QLatin1String("menu-extension"))
        return style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    return {};
}

int writeRaw(const QImage& image, const QString& output)
{
    return writeRawPicture(image, output) ? 0 : fail(QStringLiteral("cannot write %1").arg(output));
}

} // namespace

int main(int argc, char* argv[])
{
    // No display is needed to draw into memory, and whatever desktop the
    // build runs on, its icon theme must not be asked.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3)
        return fail(QStringLiteral(
            "usage: standard_glyph <close|ignore|retry|ok|menu-extension|fusion-groupbox> <output> <size>"));
    const int size = args[2].toInt();
    if (size < 1 || size > 256)
        return fail(QStringLiteral("the size must be a whole number from 1 to 256"));

    // Fusion draws a group box's frame from a picture of Qt's as well, read
    // through QPixmap as it reads it.
    if (args[0] == QLatin1String("fusion-groupbox")) {
        QImage frame =
            QPixmap(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png")).toImage();
        frame.convertTo(QImage::Format_ARGB32_Premultiplied);
        if (frame.isNull() || std::max(frame.width(), frame.height()) != size)
            return fail(QStringLiteral("Qt has no group box frame of %1 pixels").arg(size));
        return writeRaw(frame, args[1]);
    }

    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!fusion)
        return fail(QStringLiteral("Qt has no Fusion style"));
    const QIcon glyph = standardGlyph(*fusion, args[0]);
    if (glyph.isNull())
        return fail(QStringLiteral("no standard glyph called %1").arg(args[0]));

    // The picture whose longer side is the size asked for, at its own size
    // (not every one is square: the menu extension's are 8x5, 16x10 and
    // 32x20), asked for at that very size so that the icon hands it over
    // unscaled. Should a version of Qt have no such picture, the glyph drawn
    // at that size is the nearest thing.
    QSize exact(size, size);
    const QList<QSize> sizes = glyph.availableSizes();
    const auto found =
        std::find_if(sizes.begin(), sizes.end(), [size](QSize s) { return std::max(s.width(), s.height()) == size; });
    if (found != sizes.end())
        exact = *found;
    else
        std::fprintf(stderr, "standard_glyph: Qt has no %s picture of %d pixels; drawing one\n", qPrintable(args[0]),
                     size);
    QImage image = glyph.pixmap(exact, 1.0).toImage();
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.width() > size || image.height() > size)
        return fail(QStringLiteral("the style drew %1 at %2x%3").arg(args[0]).arg(image.width()).arg(image.height()));

    return writeRaw(image, args[1]);
}
