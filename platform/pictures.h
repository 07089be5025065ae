#pragma once

#include <QIconEnginePlugin>
#include <QPixmap>
#include <QString>

// The program's pictures are PNG files and resources, which Qt reads itself.
// Yet Qt 6.4 reads a picture named by its file only after loading every image
// format plugin installed (GIF, ICO, JPEG, SVG, and the libraries they link),
// to ask each whether it reads the file. Read as PNG outright, as here, no
// plugin is loaded: at start-up that is half a dozen libraries less.

namespace platform {

// A PNG file or resource read as PNG. A file named "name@2x.png" comes with a
// device pixel ratio of 2, as from QPixmap. Null if it is not a readable PNG.
QPixmap pngPicture(const QString& fileName);

// The icon engine of ".png" files, for QIcon: each file is read as above,
// and only when a size it may give is first drawn or asked for (the style's
// glyphs come in three sizes, of which one is drawn). What an icon gives is
// what QIcon's own engine gives for the same files. The program imports it
// (Q_IMPORT_PLUGIN(PngIconEnginePlugin)), so that every QIcon made of PNG
// files, the style's standard ones included, has it.
class PngIconEnginePlugin : public QIconEnginePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QIconEngineFactoryInterface_iid FILE "png_icon_engine.json")

public:
    using QIconEnginePlugin::QIconEnginePlugin;

    // An empty engine: QIcon adds the file, with the size, mode and state
    // asked for.
    QIconEngine* create(const QString& fileName = QString()) override;
};

} // namespace platform
