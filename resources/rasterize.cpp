// SPDX-License-Identifier: MIT
// Build-time helper: turns one of our SVG drawings into a picture of a given
// size.
//   rasterize [--flat] [--key] [--part I/N] <input.svg> <output> <width> <height>
// An output named *.png is a PNG (the desktop's icons); any other name gets
// the raw pixels the program embeds: "CBXR", then the width and the height as
// 32-bit little-endian numbers, then the premultiplied ARGB32 pixels as Qt
// keeps them in memory. The program makes a QImage over those bytes where
// they lie, so at run time it neither decodes nor needs an image plug-in.
//
// --key makes the colour of the lower-left pixel transparent, as a glyph
// drawn on a background colour wants. --part I/N keeps the I-th (from 0) of N
// images of equal width drawn side by side.
//
// --flat gives every pixel the nearest of the colours the drawing names, as a
// few-colour bitmap has. Qt's SVG renderer always antialiases (it ignores
// shape-rendering), and a blended edge pixel would spoil a picture whose
// background colour is keyed out: it would be neither background nor mark.

#include "resources/raw_picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "rasterize: %s\n", qPrintable(message));
    return 1;
}

int parseSize(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 && value <= 4096 ? value : 0;
}

// The opaque colours written as fill="#rrggbb" or stroke="#rrggbb", in the
// order they first appear. Gradients and translucent paint have no place in a
// flat drawing, so they are not looked for.
QList<QRgb> namedColours(const QByteArray& svg)
{
    static const QRegularExpression paint(QStringLiteral(R"re((?:fill|stroke)\s*=\s*"#([0-9a-fA-F]{6})")re"));
    QList<QRgb> colours;
    auto it = paint.globalMatch(QString::fromUtf8(svg));
    while (it.hasNext()) {
        const QRgb colour = 0xff000000u | it.next().captured(1).toUInt(nullptr, 16);
        if (!colours.contains(colour))
            colours.append(colour);
    }
    return colours;
}

QRgb nearest(QRgb pixel, const QList<QRgb>& palette)
{
    QRgb best = palette.front();
    int bestDistance = std::numeric_limits<int>::max();
    for (const QRgb colour : palette) {
        const int dr = qRed(pixel) - qRed(colour);
        const int dg = qGreen(pixel) - qGreen(colour);
        const int db = qBlue(pixel) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = colour;
        }
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool flat = args.removeAll(QStringLiteral("--flat")) > 0;
    const bool key = args.removeAll(QStringLiteral("--key")) > 0;
    int part = 0;
    int parts = 1;
    if (const qsizetype at = args.indexOf(QStringLiteral("--part")); at >= 0 && at + 1 < args.size()) {
        const QStringList fraction = args.at(at + 1).split(u'/');
        part = fraction.value(0).toInt();
        parts = fraction.value(1).toInt();
        args.remove(at, 2);
        if (parts < 1 || part < 0 || part >= parts)
            return fail(QStringLiteral("--part takes I/N with 0 <= I < N"));
    }
    if (args.size() != 4)
        return fail(
            QStringLiteral("usage: rasterize [--flat] [--key] [--part I/N] <input.svg> <output> <width> <height>"));

    const QString& input = args[0];
    const QString& output = args[1];
    const int width = parseSize(args[2]);
    const int height = parseSize(args[3]);
    if (width == 0 || height == 0)
        return fail(QStringLiteral("width and height must be whole numbers from 1 to 4096"));

    QFile file(input);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1").arg(input));
    const QByteArray svg = file.readAll();

    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return fail(QStringLiteral("%1 is not a drawing Qt can read").arg(input));

    // A transparent start: what the drawing leaves unpainted stays transparent.
    // A drawing that must be opaque paints its own background.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    image.convertTo(QImage::Format_ARGB32);

    if (flat) {
        const QList<QRgb> palette = namedColours(svg);
        if (palette.isEmpty())
            return fail(QStringLiteral("--flat: %1 names no fill or stroke colour").arg(input));
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if (qAlpha(line[x]) != 255)
                    return fail(QStringLiteral("--flat: %1 does not cover pixel %2,%3").arg(input).arg(x).arg(y));
                line[x] = nearest(line[x], palette);
            }
        }
    }

    if (key) {
        const QRgb keyed = image.pixel(0, height - 1);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::replace(line, line + width, keyed, qRgba(0, 0, 0, 0));
        }
    }
    image = image.copy(part * (width / parts), 0, width / parts, height);

    if (output.endsWith(QLatin1String(".png")))
        return image.save(output, "PNG") ? 0 : fail(QStringLiteral("cannot write %1").arg(output));

    return writeRawPicture(image, output) ? 0 : fail(QStringLiteral("cannot write %1").arg(output));
}
