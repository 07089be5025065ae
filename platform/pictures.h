#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

// The program's pictures are embedded as raw pixels made at build time
// (resources/rasterize.cpp): "CBXR", the width and the height as 32-bit
// little-endian numbers, then premultiplied ARGB32 pixels. Reading them is a
// QImage over the resource's bytes where they lie: nothing is decoded and no
// image format plug-in is looked for, which Qt's own readers do for every
// file they open.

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

} // namespace platform
