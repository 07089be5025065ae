// SPDX-License-Identifier: MIT
// The pictures of the windows in the resolution of their screen. ctest runs
// this twice: once on two offscreen screens, one of device pixel ratio 1 and
// one of ratio 2 (set up by main() below), where a window moves from one to
// the other; and once with QT_SCALE_FACTOR=2, where everything is at ratio 2.
//
// A picture "comes from" a file when its device pixels are those of the file:
// the skyline exactly, the "Ver" glyph exactly once its olive background is
// keyed out. A 1x file scaled up would match neither.
#include "modal_answerer.h"
#include "platform/pictures.h"
#include "window_test.h"
#include "windows/actualizacion.h"
#include "windows/anuales.h"
#include "windows/aplicc.h"
#include "windows/intereses.h"
#include "windows/ipc_source.h"
#include "windows/m_ayuda.h"
#include "windows/present.h"

#include <QDate>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QWindow>

namespace {

qreal pictureRatio(const QWidget& widget)
{
    return widget.devicePixelRatioF() >= 1.5 ? 2.0 : 1.0;
}

QString resource(const char* name, qreal ratio)
{
    return QStringLiteral(":/cambix/%1%2.argb").arg(QLatin1String(name), ratio == 2.0 ? "@2x" : "");
}

QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Why `shown` is not the named picture file, or an empty text if it is.
QString differenceFromFile(const QPixmap& shown, const char* name, qreal ratio)
{
    if (shown.isNull())
        return QStringLiteral("no picture");
    if (shown.devicePixelRatio() != ratio)
        return QStringLiteral("device pixel ratio %1, expected %2").arg(shown.devicePixelRatio()).arg(ratio);
    const QImage file = argb(platform::rawPicture(resource(name, ratio)));
    if (argb(shown.toImage()) != file)
        return QStringLiteral("pixels differ from %1").arg(resource(name, ratio));
    return {};
}

// Why the "Ver" glyph as drawn at `ratio` is not the normal or disabled
// glyph picture for that ratio, unscaled.
QString glyphDifference(const QPushButton& button, qreal ratio, QIcon::Mode mode)
{
    const QImage expected =
        argb(platform::rawPicture(resource(mode == QIcon::Normal ? "check" : "check-disabled", ratio)));
    const int side = expected.height();

    const QPixmap drawn = button.icon().pixmap(button.iconSize(), ratio, mode);
    if (drawn.devicePixelRatio() != ratio)
        return QStringLiteral("device pixel ratio %1, expected %2").arg(drawn.devicePixelRatio()).arg(ratio);
    const QImage image = argb(drawn.toImage());
    if (image.height() != side)
        return QStringLiteral("%1 device pixels high, expected %2").arg(image.height()).arg(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb got = image.pixel(x, y);
            const bool same = qAlpha(want) == 0 ? qAlpha(got) == 0 : got == want;
            if (!same)
                return QStringLiteral("pixel %1,%2 is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(got, 8, 16, QLatin1Char('0'))
                    .arg(want, 8, 16, QLatin1Char('0'));
        }
    }
    // The room after the glyph is transparent.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = side; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return QStringLiteral("pixel %1,%2 of the spacing is not transparent").arg(x).arg(y);
        }
    }
    return {};
}

// The screens main() sets up when no scale factor is given.
QScreen* screenWithRatio(qreal ratio)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio)
            return screen;
    }
    return nullptr;
}

void moveTo(QWidget& window, QScreen* screen)
{
    window.move(screen->availableGeometry().topLeft() + QPoint(40, 40));
    window.windowHandle()->setScreen(screen);
}

} // namespace

class TstHiDpi : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }
    void layoutsKeepTheirSize();
    void picturesInTheScreensResolution();
    void picturesFollowTheWindowToAnotherScreen();
};

// Positions, sizes and font heights are logical pixels: at any ratio the
// windows have the size of their layouts, drawn with more device pixels.
void TstHiDpi::layoutsKeepTheirSize()
{
    TFicha1 presentation;
    TFicha2 conversion(::conversion::kDefaultRate, justificante::RateSource::Default, QString());
    TAyuda help;
    TActualizacion update(QStringLiteral("1000"), false, ".", IpcSource{});
    TAnuales yearly(QStringLiteral("1000"), false, ".", IpcSource{});
    TIntereses owed(QStringLiteral("1000"), false, ".", QDate(2026, 12, 1));
    for (QWidget* window :
         {static_cast<QWidget*>(&presentation), static_cast<QWidget*>(&conversion), static_cast<QWidget*>(&help),
          static_cast<QWidget*>(&update), static_cast<QWidget*>(&yearly), static_cast<QWidget*>(&owed)})
        QVERIFY(showActive(*window));
    QCOMPARE(presentation.centralWidget()->size(), QSize(528, 224));
    QCOMPARE(conversion.size(), QSize(564, 229));
    QCOMPARE(help.size(), QSize(358, 213));
    QCOMPARE(update.size(), QSize(620, 446));
    QCOMPARE(yearly.size(), QSize(776, 730));
    QCOMPARE(owed.size(), QSize(776, 738));

    const qreal ratio = presentation.devicePixelRatioF();
    const QPixmap frame = presentation.centralWidget()->grab();
    QCOMPARE(frame.devicePixelRatio(), ratio);
    QCOMPARE(frame.size(), (QSizeF(528, 224) * ratio).toSize());
    // A font height of 24 pixels is 24 logical pixels at any ratio.
    QCOMPARE(presentation.findChild<QWidget*>("MascEuro")->font().pixelSize(), 24);
}

void TstHiDpi::picturesInTheScreensResolution()
{
    TFicha1 presentation;
    QVERIFY(showActive(presentation));
    const qreal ratio = pictureRatio(presentation);
    qInfo("device pixel ratio %g: pictures at %g", presentation.devicePixelRatioF(), ratio);

    const QString skyline = differenceFromFile(presentation.findChild<QLabel*>("Image1")->pixmap(), "skyline", ratio);
    QVERIFY2(skyline.isEmpty(), qPrintable(skyline));
    // The window icon: QIcon finds the 2x file by itself.
    const QString icon = differenceFromFile(presentation.windowIcon().pixmap(QSize(32, 32), ratio), "coin", ratio);
    QVERIFY2(icon.isEmpty(), qPrintable(icon));

    TFicha2 conversion(::conversion::kDefaultRate, justificante::RateSource::Default, QString());
    auto* ver = conversion.findChild<QPushButton*>("Bver");
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QString glyph = glyphDifference(*ver, ratio, mode);
        QVERIFY2(glyph.isEmpty(), qPrintable(QStringLiteral("mode %1: %2").arg(int(mode)).arg(glyph)));
    }
}

void TstHiDpi::picturesFollowTheWindowToAnotherScreen()
{
    QScreen* const single = screenWithRatio(1.0);
    QScreen* const twice = screenWithRatio(2.0);
    if (!single || !twice)
        QSKIP("needs a screen of ratio 1 and one of ratio 2");

    TFicha1 presentation;
    TFicha2 conversion(::conversion::kDefaultRate, justificante::RateSource::Default, QString());
    auto* ver = conversion.findChild<QPushButton*>("Bver");
    for (QWidget* window : {static_cast<QWidget*>(&presentation), static_cast<QWidget*>(&conversion)}) {
        window->setScreen(single);
        QVERIFY(showActive(*window));
    }

    for (QScreen* screen : {twice, single}) {
        const qreal ratio = screen->devicePixelRatio();
        moveTo(presentation, screen);
        moveTo(conversion, screen);
        QTRY_COMPARE(presentation.devicePixelRatioF(), ratio);
        QTRY_COMPARE(conversion.devicePixelRatioF(), ratio);

        const QString skyline =
            differenceFromFile(presentation.findChild<QLabel*>("Image1")->pixmap(), "skyline", ratio);
        QVERIFY2(skyline.isEmpty(), qPrintable(QStringLiteral("at %1: %2").arg(ratio).arg(skyline)));
        const QString glyph = glyphDifference(*ver, ratio, QIcon::Normal);
        QVERIFY2(glyph.isEmpty(), qPrintable(QStringLiteral("at %1: %2").arg(ratio).arg(glyph)));
    }
}

int main(int argc, char* argv[])
{
    // Without a scale factor of its own, the run gets two screens side by
    // side: ratio 1 on the left, ratio 2 on the right.
    QTemporaryFile screens;
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") && screens.open()) {
        screens.write(R"({"screens": [
            {"name": "single", "x": 0, "y": 0, "width": 1280, "height": 1024, "dpr": 1},
            {"name": "twice", "x": 1280, "y": 0, "width": 1280, "height": 1024, "dpr": 2}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    shell::Application app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TstHiDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
