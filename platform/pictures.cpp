// SPDX-License-Identifier: MIT
#include "platform/pictures.h"

#include "resources/embedded_pictures.h"

#include <QCoreApplication>
#include <QHash>
#include <QPixmap>

#include <cstddef>
#include <utility>

namespace platform {

namespace {

QString doubled(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > path.lastIndexOf(u'/') ? path.left(dot) + QStringLiteral("@2x") + path.mid(dot)
                                        : path + QStringLiteral("@2x");
}

// Without opaque detection, Qt reads every pixel to see whether the picture
// could be drawn as an opaque one, and then copies an opaque one into a
// pixmap of its own. As it is, the pixmap stays a view of the bytes in the
// program: a picture costs memory only once it is drawn, and a 2x one
// nothing on a 1x screen. An opaque picture draws the same pixels either way.
void addPixmap(QIcon& icon, const QImage& image, QIcon::Mode mode)
{
    if (!image.isNull())
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoOpaqueDetection), mode);
}

void addPicture(QIcon& icon, const QString& path, QIcon::Mode mode)
{
    for (const QString& file : {path, doubled(path)})
        addPixmap(icon, rawPicture(file), mode);
}

} // namespace

QImage rawPicture(const QString& path)
{
    for (std::size_t i = 0; i < resources::kEmbeddedPictureCount; ++i) {
        const resources::EmbeddedPicture& picture = resources::kEmbeddedPictures[i];
        if (path != QLatin1String(picture.name))
            continue;
        // The bytes are the program's own and live as long as it does.
        QImage image(picture.pixels, picture.width, picture.height, picture.width * 4,
                     QImage::Format_ARGB32_Premultiplied);
        if (path.endsWith(QLatin1String("@2x.argb")))
            image.setDevicePixelRatio(2.0);
        return image;
    }
    return {};
}

QIcon pictureIcon(const QString& path, const QString& disabledPath)
{
    QIcon& icon = onePerProcess(std::pair(path, disabledPath));
    if (icon.isNull()) {
        addPicture(icon, path, QIcon::Normal);
        if (!disabledPath.isEmpty())
            addPicture(icon, disabledPath, QIcon::Disabled);
    }
    return icon;
}

QIcon pictureSizesIcon(const QStringList& paths)
{
    QIcon& icon = onePerProcess(paths);
    if (icon.isNull()) {
        for (const QString& path : paths)
            addPixmap(icon, rawPicture(path), QIcon::Normal);
    }
    return icon;
}

} // namespace platform
