// SPDX-License-Identifier: MIT
// The embedded pictures as the windows get them: raw pixels read where they
// lie, without any image format plugin, at their sizes, the 2x ones picked by
// QIcon for a 2x screen, and the "Ver" glyph keyed clean.
#include "platform/pictures.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTest>

namespace {

QString mappedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

QString path(const char* name)
{
    return QStringLiteral(":/cambix/%1.argb").arg(QLatin1String(name));
}

const QRgb kNavy = qRgb(0x00, 0x00, 0x80);
const QRgb kGreen = qRgb(0x00, 0xc0, 0x00);
const QRgb kGrey = qRgb(0x80, 0x80, 0x80);

// The colours of an image's opaque pixels; transparent ones must be wholly so.
QSet<QRgb> opaqueColours(const QImage& picture, bool* blended)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    *blended = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255)
                colours << (pixel | 0xff000000u);
            else if (qAlpha(pixel) != 0)
                *blended = true;
        }
    }
    return colours;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    // First: nothing else in this process has read a picture yet.
    void readingLoadsNoImagePlugin();
    void embedded_data();
    void embedded();
    void iconPicksTheScreenResolution_data();
    void iconPicksTheScreenResolution();
    void glyphIsKeyedClean_data();
    void glyphIsKeyedClean();
    void skylineIsOpaqueAndCoinCornersAreNot();
    void notAPicture_data();
    void notAPicture();
};

void TestPictures::readingLoadsNoImagePlugin()
{
    if (mappedFiles().isEmpty())
        QSKIP("no /proc/self/maps to look at");
    // What the presentation window draws: the program icon and the skyline.
    QVERIFY(!platform::pictureIcon(path("coin")).pixmap(QSize(32, 32)).isNull());
    QVERIFY(!platform::pictureIcon(path("skyline")).pixmap(QSize(240, 180), 2.0).isNull());
    QVERIFY2(!mappedFiles().contains(QLatin1String("/imageformats/")), "an image format plugin was loaded");
}

// One case a line.
// clang-format off
void TestPictures::embedded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // in device-independent pixels

    const struct {
        const char* name;
        QSize size;
    } pictures[] = {{"coin", {32, 32}}, {"skyline", {240, 180}}, {"check", {18, 18}}, {"check-disabled", {18, 18}}};
    for (const auto& picture : pictures) {
        QTest::newRow(picture.name) << QString::fromLatin1(picture.name) << picture.size;
        const QByteArray doubled = QByteArray(picture.name) + "@2x";
        QTest::newRow(doubled.constData()) << QString::fromLatin1(doubled) << picture.size;
    }
}
// clang-format on

void TestPictures::embedded()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    const QImage image = platform::rawPicture(path(qPrintable(name)));
    QVERIFY(!image.isNull());
    const qreal ratio = name.endsWith(QLatin1String("@2x")) ? 2.0 : 1.0;
    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.size(), size * ratio);
    QCOMPARE(image.deviceIndependentSize().toSize(), size);
}

// Both resolutions the pictures are drawn in.
static void ratios()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

// One case a line.
// clang-format off
void TestPictures::iconPicksTheScreenResolution_data()
{
    ratios();
}
// clang-format on

void TestPictures::iconPicksTheScreenResolution()
{
    QFETCH(qreal, ratio);

    // Each pixmap is the picture drawn for that resolution, never a scaled
    // copy of the other: a scaled glyph would blend its edges.
    const QPixmap skyline = platform::pictureIcon(path("skyline")).pixmap(QSize(240, 180), ratio);
    QCOMPARE(skyline.size(), QSize(240, 180) * ratio);
    QCOMPARE(skyline.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             platform::rawPicture(path(ratio == 2.0 ? "skyline@2x" : "skyline")));
}

// One case a line.
// clang-format off
void TestPictures::glyphIsKeyedClean_data()
{
    ratios();
}
// clang-format on

void TestPictures::glyphIsKeyedClean()
{
    QFETCH(qreal, ratio);

    const QIcon glyph = platform::pictureIcon(path("check"), path("check-disabled"));
    const QImage normal = glyph.pixmap(QSize(18, 18), ratio, QIcon::Normal).toImage();
    const QImage disabled = glyph.pixmap(QSize(18, 18), ratio, QIcon::Disabled).toImage();
    const int side = qRound(18 * ratio);
    for (const QImage& image : {normal, disabled}) {
        QCOMPARE(image.size(), QSize(side, side));
        // The olive is gone: the corners are see-through.
        QCOMPARE(qAlpha(image.pixel(0, side - 1)), 0);
        QCOMPARE(qAlpha(image.pixel(side - 1, 0)), 0);
    }
    bool blended = false;
    QCOMPARE(opaqueColours(normal, &blended), (QSet<QRgb>{kGreen, kNavy}));
    QVERIFY(!blended);
    QCOMPARE(opaqueColours(disabled, &blended), QSet<QRgb>{kGrey});
    QVERIFY(!blended);
}

void TestPictures::skylineIsOpaqueAndCoinCornersAreNot()
{
    bool blended = false;
    const QImage skyline = platform::rawPicture(path("skyline")).convertToFormat(QImage::Format_ARGB32);
    opaqueColours(skyline, &blended);
    QVERIFY(skyline.pixelColor(0, 0).alpha() == 255 && !blended);
    const QImage coin = platform::rawPicture(path("coin")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(coin.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(coin.pixel(31, 31)), 0);
    QCOMPARE(qAlpha(coin.pixel(16, 16)), 255);
}

// One case a line.
// clang-format off
void TestPictures::notAPicture_data()
{
    QTest::addColumn<QString>("resource");
    QTest::newRow("missing") << ":/cambix/nothing.argb";
    QTest::newRow("a directory") << ":/cambix";
    QTest::newRow("another kind of file") << ":/qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png";
}
// clang-format on

void TestPictures::notAPicture()
{
    QFETCH(QString, resource);
    QVERIFY(platform::rawPicture(resource).isNull());
}

QTEST_MAIN(TestPictures)

#include "tst_pictures.moc"
