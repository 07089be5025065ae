// The embedded pictures as the windows load them: present after linking
// cambix_resources alone, at their sizes, the 2x ones found on a 2x screen,
// and the glyph free of blended pixels so its olive keys out cleanly.
// ctest runs this once as it is and once with QT_SCALE_FACTOR=2.

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void embedded_data();
    void embedded();
    void picksScreenResolution_data();
    void picksScreenResolution();
    void glyphHasOnlyItsOwnColours_data();
    void glyphHasOnlyItsOwnColours();
    void skylineIsOpaque_data();
    void skylineIsOpaque();
    void iconHasTransparentCorners_data();
    void iconHasTransparentCorners();
};

namespace {

const QRgb kOlive = qRgb(0x80, 0x80, 0x00);
const QRgb kNavy = qRgb(0x00, 0x00, 0x80);
const QRgb kGreen = qRgb(0x00, 0xc0, 0x00);
const QRgb kGrey = qRgb(0x80, 0x80, 0x80);

const struct {
    const char* name;
    QSize size;
} kPictures[] = {{"coin", {32, 32}}, {"skyline", {240, 180}}, {"check", {36, 18}}};

QString picturePath(const char* name, const char* suffix = "")
{
    return QStringLiteral(":/cambix/%1%2.png").arg(QLatin1String(name), QLatin1String(suffix));
}

// The file as it is, whatever the screen.
QImage exactFile(const QString& path)
{
    QImage image;
    image.load(path, "PNG");
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestPictures::embedded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("ratio");
    for (const auto& picture : kPictures) {
        QTest::newRow(picture.name) << picturePath(picture.name) << picture.size << qreal(1);
        QTest::addRow("%s@2x", picture.name) << picturePath(picture.name, "@2x") << picture.size * 2 << qreal(2);
    }
}

// Qt reads the ratio from the "@2x" in the name, so a 2x picture keeps the
// size of the 1x one on screen.
void TestPictures::embedded()
{
    QFETCH(QString, path);
    QFETCH(QSize, pixels);
    QFETCH(qreal, ratio);
    const QPixmap pixmap(path);
    QVERIFY2(!pixmap.isNull(), qPrintable(path));
    QCOMPARE(pixmap.size(), pixels);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(pixels) / ratio);
}

void TestPictures::picksScreenResolution_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (const auto& picture : kPictures)
        QTest::newRow(picture.name) << picturePath(picture.name) << picture.size;
}

// A QIcon made from the 1x name finds the 2x file by itself on a 2x screen
// (a plain QPixmap of the 1x name does not), so the window icons need nothing
// more than QIcon(":/cambix/coin.png").
void TestPictures::picksScreenResolution()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const qreal ratio = qApp->devicePixelRatio();
    const QIcon icon(path);
    QVERIFY(icon.availableSizes().contains(size * ratio));
    const QPixmap pixmap = icon.pixmap(size, ratio);
    QCOMPARE(pixmap.size(), size * ratio);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
}

void TestPictures::glyphHasOnlyItsOwnColours_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("check") << QStringLiteral(":/cambix/check.png");
    QTest::newRow("check@2x") << QStringLiteral(":/cambix/check@2x.png");
}

void TestPictures::glyphHasOnlyItsOwnColours()
{
    QFETCH(QString, path);
    const QImage image = exactFile(path);
    QVERIFY(!image.isNull());

    // The key colour is whatever the lower-left pixel holds.
    QCOMPARE(image.pixel(0, image.height() - 1), kOlive);

    // The normal image on the left, the disabled one on the right; a pixel of
    // any other colour would be an antialiased edge left showing after keying.
    const int half = image.width() / 2;
    QSet<QRgb> left;
    QSet<QRgb> right;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            (x < half ? left : right).insert(image.pixel(x, y));
    }
    QCOMPARE(left, (QSet<QRgb>{kOlive, kGreen, kNavy}));
    QCOMPARE(right, (QSet<QRgb>{kOlive, kGrey}));
}

void TestPictures::skylineIsOpaque_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("skyline") << QStringLiteral(":/cambix/skyline.png");
    QTest::newRow("skyline@2x") << QStringLiteral(":/cambix/skyline@2x.png");
}

// The picture is drawn unscaled over its panel: any translucent pixel would
// let the panel's colour through.
void TestPictures::skylineIsOpaque()
{
    QFETCH(QString, path);
    const QImage image = exactFile(path);
    QVERIFY(!image.isNull());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 255)
                QFAIL(qPrintable(QStringLiteral("translucent pixel at %1,%2").arg(x).arg(y)));
        }
    }
}

void TestPictures::iconHasTransparentCorners_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("coin") << QStringLiteral(":/cambix/coin.png");
    QTest::newRow("coin@2x") << QStringLiteral(":/cambix/coin@2x.png");
}

// A title bar or a task bar shows the icon on its own colour; a painted
// square behind the coins would show there.
void TestPictures::iconHasTransparentCorners()
{
    QFETCH(QString, path);
    const QImage image = exactFile(path);
    QVERIFY(!image.isNull());
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
