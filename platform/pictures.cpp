#include "platform/pictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPixmap>
#include <QResource>

#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr qsizetype kHeaderSize = 12;

quint32 littleEndian32(const uchar* bytes)
{
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24;
}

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

// Each icon is made once per process and dropped with the application
// object, which owns the pixmaps' platform.
template <typename Key> QIcon& onePerProcess(const Key& key)
{
    static QHash<Key, QIcon> icons;
    static bool emptiedWithApplication = false;
    if (!std::exchange(emptiedWithApplication, true)) {
        qAddPostRoutine([] {
            icons.clear();
            emptiedWithApplication = false;
        });
    }
    return icons[key];
}

} // namespace

QImage rawPicture(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < kHeaderSize)
        return {};
    const uchar* bytes = resource.data();
    if (std::memcmp(bytes, "CBXR", 4) != 0)
        return {};
    const quint32 width = littleEndian32(bytes + 4);
    const quint32 height = littleEndian32(bytes + 8);
    if (width == 0 || height == 0 || width > 4096 || height > 4096
        || resource.size() != kHeaderSize + qint64(width) * height * 4)
        return {};
    // The bytes are the program's own and live as long as it does.
    QImage image(bytes + kHeaderSize, int(width), int(height), int(width) * 4, QImage::Format_ARGB32_Premultiplied);
    if (QFileInfo(path).completeBaseName().endsWith(QLatin1String("@2x")))
        image.setDevicePixelRatio(2.0);
    return image;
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
