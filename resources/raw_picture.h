// SPDX-License-Identifier: MIT
// Writes a picture as the program embeds it (build tools only): "CBXR", the
// width and the height as 32-bit little-endian numbers, then the
// premultiplied ARGB32 pixels as Qt keeps them in memory.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

inline bool writeRawPicture(const QImage& picture, const QString& output)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile raw(output);
    if (!raw.open(QIODevice::WriteOnly))
        return false;
    QByteArray header("CBXR");
    for (const quint32 value : {quint32(image.width()), quint32(image.height())}) {
        for (int shift = 0; shift < 32; shift += 8)
            header.append(char((value >> shift) & 0xff));
    }
    raw.write(header);
    for (int y = 0; y < image.height(); ++y)
        raw.write(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return raw.error() == QFile::NoError;
}
