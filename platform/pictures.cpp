#include "platform/pictures.h"

#include <QGuiApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QList>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

namespace {

// The device pixel ratio QImageReader gives a file by its name ("name@2x").
qreal ratioOfName(const QString& fileName)
{
    const QString base = QFileInfo(fileName).baseName();
    if (base.size() >= 3 && base.at(base.size() - 3) == u'@' && base.back() == u'x') {
        const QChar digit = base.at(base.size() - 2);
        if (digit >= u'2' && digit <= u'9')
            return digit.unicode() - u'0';
    }
    return 1.0;
}

qint64 area(const QSize& size)
{
    return qint64(size.width()) * size.height();
}

// Set while an icon hands its files to QIcon's own engine: the plugin then
// gives no engine, and QIcon makes its own.
bool qtEngineWanted = false;

// The files are kept unread, with the size and ratio their headers and names
// give, until a request may be answered from one of them. Those read go into
// a QIcon of their pixmaps, which answers every request: it chooses among
// them as it would among the files, as long as it has been given every file
// it could choose. QIcon takes, of the files of one ratio, the smallest at
// least as large as asked, else the largest; so for a size, the files up to
// the smallest large enough are read. Files of different ratios, which it
// weighs otherwise, are all read at the first request.
//
// A file that is no readable PNG, or one given for a size it does not have
// (QIcon lets such a file stand for that size until it draws it), turns the
// icon over to QIcon's own engine, given every file and pixmap again.
class PngIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new PngIconEngine(*this); }
    QString key() const override { return QStringLiteral("png"); }

    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (fileName.isEmpty())
            return;
        given.append({fileName, size, QPixmap(), mode, state});
        if (byQt) {
            giveQt(given.back(), given.size() > 1 ? &given.at(given.size() - 2) : nullptr);
            return;
        }
        QImageReader reader(fileName, "png");
        reader.setAutoDetectImageFormat(false);
        const QSize found = QFile::exists(fileName) ? reader.size() : QSize();
        if (!found.isValid() || (size.isValid() && size != found)) {
            turnOverToQt();
            return;
        }
        unread.append({fileName, found, ratioOfName(fileName), mode, state});
        ratios.append(unread.back().ratio);
    }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        given.append({QString(), QSize(), pixmap, mode, state});
        readAll(); // keeps the order in which they were given
        icon.addPixmap(pixmap, mode, state);
        ratios.append(pixmap.devicePixelRatio());
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        readFor(size);
        return icon.actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        readFor(size);
        return icon.pixmap(size, 1.0, mode, state);
    }

    // size is in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        readFor(size);
        return icon.pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        readFor(rect.size() * (device ? device->devicePixelRatio() : 1.0));
        icon.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        readAll();
        return icon.availableSizes(mode, state);
    }

    bool isNull() override { return unread.isEmpty() && icon.isNull(); }

    // Written and read back as the icon of its pixmaps.
    bool write(QDataStream& out) const override
    {
        PngIconEngine copy(*this);
        copy.readAll();
        out << copy.icon;
        return out.status() == QDataStream::Ok;
    }

    bool read(QDataStream& in) override
    {
        given.clear();
        unread.clear();
        in >> icon;
        byQt = true;
        return in.status() == QDataStream::Ok;
    }

private:
    struct Given {
        QString file; // empty: a pixmap
        QSize size;
        QPixmap pixmap;
        QIcon::Mode mode;
        QIcon::State state;
    };
    struct File {
        QString name;
        QSize size; // in device pixels
        qreal ratio;
        QIcon::Mode mode;
        QIcon::State state;
    };

    void turnOverToQt()
    {
        byQt = true;
        unread.clear();
        icon = QIcon();
        for (qsizetype i = 0; i < given.size(); ++i)
            giveQt(given.at(i), i > 0 ? &given.at(i - 1) : nullptr);
    }

    void giveQt(const Given& item, const Given* before)
    {
        if (item.file.isEmpty()) {
            icon.addPixmap(item.pixmap, item.mode, item.state);
            return;
        }
        // QIcon::addFile adds a file's "@2x" sibling itself on a
        // high-resolution screen, as it did when the file came here.
        if (before && !before->file.isEmpty() && qApp->devicePixelRatio() > 1.0
            && ratioOfName(item.file) > 1.0 && isSiblingOf(item.file, before->file))
            return;
        qtEngineWanted = true;
        icon.addFile(item.file, item.size, item.mode, item.state);
        qtEngineWanted = false;
    }

    static bool isSiblingOf(const QString& doubled, const QString& file)
    {
        const qsizetype dot = file.lastIndexOf(u'.');
        const QString base = dot > file.lastIndexOf(u'/') ? file.left(dot) : file;
        const QString suffix = dot > file.lastIndexOf(u'/') ? file.mid(dot) : QString();
        return doubled.size() == file.size() + 3 && doubled.startsWith(base + u'@') && doubled.endsWith(u'x' + suffix);
    }

    void readAll()
    {
        for (const File& file : std::exchange(unread, {}))
            readFile(file);
    }

    // size is in device pixels.
    void readFor(const QSize& size)
    {
        if (unread.isEmpty())
            return;
        const bool oneRatio
            = std::all_of(ratios.cbegin(), ratios.cend(), [this](qreal r) { return r == ratios.front(); });
        if (!oneRatio) {
            readAll();
            return;
        }
        qint64 enough = std::numeric_limits<qint64>::max();
        for (const File& file : std::as_const(unread)) {
            if (area(file.size) >= area(size))
                enough = std::min(enough, area(file.size));
        }
        for (const QSize& read : std::as_const(readSizes)) {
            if (area(read) >= area(size))
                enough = std::min(enough, area(read));
        }
        QList<File> later;
        for (const File& file : std::exchange(unread, {})) {
            if (area(file.size) <= enough)
                readFile(file);
            else
                later.append(file);
        }
        unread = later;
    }

    void readFile(const File& file)
    {
        icon.addPixmap(pngPicture(file.name), file.mode, file.state);
        readSizes.append(file.size);
    }

    QList<Given> given;     // every file and pixmap, in order
    bool byQt = false;      // turned over to QIcon's own engine
    QList<File> unread;     // files not read yet
    QList<QSize> readSizes; // of the files read here, in device pixels
    QList<qreal> ratios;    // of every file and pixmap
    QIcon icon;
};

} // namespace

QPixmap pngPicture(const QString& fileName)
{
    if (!QFile::exists(fileName))
        return {};
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIconEngine* PngIconEnginePlugin::create(const QString&)
{
    return qtEngineWanted ? nullptr : new PngIconEngine;
}

} // namespace platform
