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

void addPicture(QIcon& icon, const QString& path, QIcon::Mode mode)
{
    for (const QString& file : {path, doubled(path)}) {
        const QImage image = rawPicture(file);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image), mode);
    }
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
    static QHash<std::pair<QString, QString>, QIcon> icons;
    static bool emptiedWithApplication = false;
    if (!std::exchange(emptiedWithApplication, true)) {
        qAddPostRoutine([] {
            icons.clear();
            emptiedWithApplication = false;
        });
    }
    QIcon& icon = icons[{path, disabledPath}];
    if (icon.isNull()) {
        addPicture(icon, path, QIcon::Normal);
        if (!disabledPath.isEmpty())
            addPicture(icon, disabledPath, QIcon::Disabled);
    }
    return icon;
}

} // namespace platform
