// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/process_cache.h"

#include <map>

// The program's pictures are drawn at build time (resources/rasterize.cpp,
// resources/standard_glyph.cpp) and embedded as raw premultiplied ARGB32
// pixels (resources/embedded_pictures.h), each named ":/cambix/<name>.argb".
// Reading one is a QImage over its bytes where they lie: nothing is decoded,
// no image format plug-in is looked for, which Qt's own readers do for every
// file they open, and no byte of a picture is touched before it is drawn.
// Not Qt's resource system: it reads a length in front of each file, and
// the pages the kernel maps around those reads make every picture an icon
// names resident, pictures that are never drawn included.

namespace platform {

// The picture in the resource at path, with a device pixel ratio of 2 when
// the name ends in "@2x" before its suffix. Null if it is no such picture.
QImage rawPicture(const QString& path);

// The picture and its "@2x" sibling, if there is one, as one icon: QIcon
// picks the one for the screen. Made once per process for each path and
// mode list, and dropped with the application object. A path for the
// disabled look may be given too.
QIcon pictureIcon(const QString& path, const QString& disabledPath = QString());

// The pictures at the paths, each at its own size and a device pixel ratio
// of 1, as one icon, as Qt makes its standard icons of the pictures of their
// sizes: QIcon picks the one nearest to what is asked and scales it. Made
// once per process for each list, and dropped with the application object.
QIcon pictureSizesIcon(const QStringList& paths);

// The icon kept for key, made once per process by whoever finds it null, and
// dropped with the application object, which owns the pixmaps' platform.
// Handing Qt the same pixmaps again also keeps its pixmap cache, which keeps
// what it draws of an icon under that icon's pixmaps, from filling with
// copies at every opening of a window.
template <typename Key>
QIcon& onePerProcess(const Key& key)
{
    return processCache<std::map<Key, QIcon>>()[key];
}

} // namespace platform
