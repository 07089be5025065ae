// PNG pictures and icons read as PNG: the program's start loads no image
// format plugin for them, and an icon gives what Qt's own icon engine gives
// for the same files, whichever size is asked for first.
#include "platform/kind_button.h"
#include "platform/pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtPlugin>

#include <algorithm>

Q_IMPORT_PLUGIN(PngIconEnginePlugin)

using platform::KindButton;

namespace {

struct IconFile {
    QString name;
    QSize size; // as given to QIcon::addFile; invalid: none
};
using IconFiles = QList<IconFile>;

QString mappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

} // namespace

Q_DECLARE_METATYPE(IconFiles)

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    // First: later tests read pictures the way Qt does, plugins and all.
    void startLoadsNoImagePlugin();
    void pngPictureAsQPixmap_data();
    void pngPictureAsQPixmap();
    void iconAsQtMakesIt_data();
    void iconAsQtMakesIt();

private:
    // The same file under a name Qt's icon engine reads for itself.
    QString qtRead(const QString& fileName);

    QTemporaryDir copies;
};

void TestPictures::startLoadsNoImagePlugin()
{
    if (mappedFiles().isEmpty())
        QSKIP("no /proc/self/maps to look at");
    // What the presentation window draws: the glyphs of its two buttons, the
    // program icon, the skyline.
    for (const KindButton::Kind kind : {KindButton::Kind::Close, KindButton::Kind::Ignore}) {
        KindButton button;
        button.setKind(kind);
        QVERIFY(!button.icon().pixmap(button.iconSize()).isNull());
        QVERIFY(!button.icon().pixmap(button.iconSize(), 2.0, QIcon::Disabled).isNull());
    }
    QVERIFY(!QIcon(QStringLiteral(":/cambix/coin.png")).pixmap(QSize(32, 32)).isNull());
    QVERIFY(!platform::pngPicture(QStringLiteral(":/cambix/skyline.png")).isNull());

    const QString maps = mappedFiles();
    QVERIFY2(!maps.contains(QLatin1String("/imageformats/")), "an image format plugin was loaded");
}

void TestPictures::pngPictureAsQPixmap_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("skyline") << ":/cambix/skyline.png" << 1.0;
    QTest::newRow("skyline, double") << ":/cambix/skyline@2x.png" << 2.0;
    QTest::newRow("glyph") << ":/cambix/check.png" << 1.0;
    QTest::newRow("missing") << ":/cambix/none.png" << 1.0;
}

void TestPictures::pngPictureAsQPixmap()
{
    QFETCH(QString, fileName);
    QFETCH(qreal, ratio);

    const QPixmap ours = platform::pngPicture(fileName);
    const QPixmap qts(fileName);
    QCOMPARE(ours.isNull(), qts.isNull());
    if (qts.isNull())
        return;
    QCOMPARE(ours.devicePixelRatio(), ratio);
    QCOMPARE(ours.devicePixelRatio(), qts.devicePixelRatio());
    QCOMPARE(ours.toImage(), qts.toImage());
}

QString TestPictures::qtRead(const QString& fileName)
{
    // Another suffix keeps the file from the PNG engine; an "@2x" stays.
    const QString copy = copies.filePath(QFileInfo(fileName).completeBaseName() + QStringLiteral(".image"));
    if (!QFile::exists(copy))
        QFile::copy(fileName, copy);
    return copy;
}

void TestPictures::iconAsQtMakesIt_data()
{
    QTest::addColumn<IconFiles>("files");

    const QString coin = QStringLiteral(":/cambix/coin.png");
    const QString coin2x = QStringLiteral(":/cambix/coin@2x.png");
    const QString check = QStringLiteral(":/cambix/check.png");
    const QString check2x = QStringLiteral(":/cambix/check@2x.png");
    const QString skyline = QStringLiteral(":/cambix/skyline.png");

    QTest::newRow("one file") << IconFiles{{coin, {}}};
    QTest::newRow("three sizes") << IconFiles{{check, {}}, {coin, {}}, {skyline, {}}};
    QTest::newRow("three sizes, largest first") << IconFiles{{skyline, {}}, {coin, {}}, {check, {}}};
    QTest::newRow("sizes given, one not the file's")
        << IconFiles{{coin, QSize(32, 32)}, {skyline, QSize(240, 240)}, {check, QSize(36, 18)}};
    QTest::newRow("two ratios") << IconFiles{{coin, {}}, {coin2x, {}}, {check2x, {}}};

    // The style's own glyphs, as it gives them, some a pixel narrower than
    // their size.
    const QString styleImages = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    for (const QString& glyph : {QStringLiteral("standardbutton-apply"), QStringLiteral("standardbutton-close")}) {
        IconFiles files;
        for (const int side : {16, 32, 128}) {
            const QString name = styleImages + glyph + QStringLiteral("-%1.png").arg(side);
            if (QFile::exists(name))
                files.append({name, QSize(side, side)});
        }
        if (!files.isEmpty())
            QTest::newRow(qPrintable(glyph)) << files;
    }
}

void TestPictures::iconAsQtMakesIt()
{
    QFETCH(IconFiles, files);
    QVERIFY(copies.isValid());

    const auto make = [&](bool byQt) {
        QIcon icon;
        for (const IconFile& file : files)
            icon.addFile(byQt ? qtRead(file.name) : file.name, file.size);
        return icon;
    };

    const QList<int> sides{2, 8, 15, 16, 17, 24, 31, 32, 33, 48, 64, 100, 128, 129, 200, 300};
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            // Fresh icons for each request: the first request decides what
            // the PNG engine reads.
            for (const int side : sides) {
                const QSize size(side, side);
                const QIcon ours = make(false);
                const QIcon qts = make(true);
                const QString where = QStringLiteral("%1 at %2, mode %3").arg(side).arg(scale).arg(int(mode));
                QVERIFY2(!ours.isNull(), qPrintable(where));
                QVERIFY2(ours.actualSize(size, mode) == qts.actualSize(size, mode), qPrintable(where));
                const QPixmap oursPixmap = ours.pixmap(size, scale, mode);
                const QPixmap qtsPixmap = qts.pixmap(size, scale, mode);
                QVERIFY2(oursPixmap.devicePixelRatio() == qtsPixmap.devicePixelRatio(), qPrintable(where));
                QVERIFY2(oursPixmap.toImage() == qtsPixmap.toImage(), qPrintable(where));
            }
        }
    }

    // One icon asked for every size in turn, then painted.
    QIcon ours = make(false);
    QIcon qts = make(true);
    for (auto side = sides.crbegin(); side != sides.crend(); ++side) {
        const QSize size(*side, *side);
        QCOMPARE(ours.pixmap(size).toImage(), qts.pixmap(size).toImage());
    }
    QImage oursPainted(QSize(70, 50), QImage::Format_ARGB32_Premultiplied);
    QImage qtsPainted = oursPainted;
    for (QImage* image : {&oursPainted, &qtsPainted}) {
        image->fill(Qt::transparent);
        QPainter painter(image);
        (image == &oursPainted ? ours : qts).paint(&painter, QRect(3, 5, 60, 40));
    }
    QCOMPARE(oursPainted, qtsPainted);

    QList<QSize> oursSizes = make(false).availableSizes();
    QList<QSize> qtsSizes = make(true).availableSizes();
    const auto byArea = [](QSize a, QSize b) { return a.width() * a.height() < b.width() * b.height(); };
    std::sort(oursSizes.begin(), oursSizes.end(), byArea);
    std::sort(qtsSizes.begin(), qtsSizes.end(), byArea);
    QCOMPARE(oursSizes, qtsSizes);
}

QTEST_MAIN(TestPictures)

#include "tst_pictures.moc"
