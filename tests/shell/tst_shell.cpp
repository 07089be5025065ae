// SPDX-License-Identifier: MIT
// The shell: the application object and its style, which draws Qt's glyphs
// without loading image plugins, and the three message boxes.
#include "modal_answerer.h"
#include "shell/application.h"
#include "shell/message_boxes.h"

#include "platform/kind_button.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <functional>
#include <memory>

#include <stdexcept>

using platform::ModalResult;

namespace {

QString problemsOf(const ModalAnswerer& answerer)
{
    return answerer.problems().join(u'\n');
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }
    // First: nothing else in this process has drawn a picture yet.
    void drawingLoadsNoImagePlugin();
    void groupBoxFrameIsQts();
    void menuExtensionGlyphIsQts_data();
    void menuExtensionGlyphIsQts();
    void arrowsAreQts();
    void identity();
    void boxes_data();
    void boxes();
    void errorBoxAddsAPoint_data();
    void errorBoxAddsAPoint();
    void boxGeometry_data();
    void boxGeometry();
    void qtSpeaksSpanish_data();
    void qtSpeaksSpanish();
    void programsOwnTextsStay();
};

void TestShell::drawingLoadsNoImagePlugin()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/maps to look at");

    // Every glyph the program shows or makes: the menu bar's (its extension
    // button), the program's icon and every button kind's; and the frame of
    // a group box, which Fusion draws from a picture.
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Ayuda"))->addAction(QStringLiteral("Sobre el autor"));
    auto* buttons = new QGroupBox(QStringLiteral("Conversión"), &window);
    auto* layout = new QHBoxLayout(buttons);
    using Kind = platform::KindButton::Kind;
    for (const Kind kind : {Kind::Close, Kind::Ignore, Kind::Retry, Kind::Ok}) {
        auto* button = new platform::KindButton(buttons);
        button->setText(QStringLiteral("&Continuar"));
        button->setKind(kind);
        layout->addWidget(button);
    }
    window.setCentralWidget(buttons);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.grab().isNull());

    QVERIFY2(!QString::fromLocal8Bit(maps.readAll()).contains(QLatin1String("/imageformats/")),
             "an image format plugin was loaded");
}

void TestShell::groupBoxFrameIsQts()
{
    // The frame picture the application put in QPixmapCache, as Fusion reads
    // it, against Qt's own picture decoded afresh.
    const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    QImage decoded(path);
    QVERIFY(!decoded.isNull());
    decoded.convertTo(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), decoded);
}

// One case a line.
// clang-format off
void TestShell::menuExtensionGlyphIsQts_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}
// clang-format on

void TestShell::menuExtensionGlyphIsQts()
{
    QFETCH(Qt::LayoutDirection, direction);

    // The application's style gives the glyph from pictures of its own; the
    // pixels must be those of Qt's style, whatever the size and ratio.
    QStyleOption option;
    option.direction = direction;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
    const QIcon drawn = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
    QVERIFY(!expected.isNull());
    for (const int size : {8, 12, 16, 24, 32}) {
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            QVERIFY2(drawn.pixmap(QSize(size, size), ratio).toImage()
                         == expected.pixmap(QSize(size, size), ratio).toImage(),
                     qPrintable(QStringLiteral("%1 pixels at %2x").arg(size).arg(ratio)));
        }
    }
}

void TestShell::arrowsAreQts()
{
    // The application's style draws arrows with the first of equal palettes
    // it has seen; each arrow must still be Qt's in the palette and colour
    // group it is drawn in, whatever was drawn before it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette yellow = QApplication::palette();
    yellow.setColor(QPalette::Button, QColor(0xff, 0xff, 0x00));
    QPalette yellowAgain = yellow;
    yellowAgain.setColor(QPalette::Window, yellow.color(QPalette::Window)); // an equal palette, not a copy
    QPalette blue = yellow;
    blue.setColor(QPalette::ButtonText, Qt::blue);
    blue.setColor(QPalette::WindowText, Qt::blue);
    const auto draw = [](const QStyle& style, QStyle::PrimitiveElement arrow, const QPalette& palette,
                         QPalette::ColorGroup group, QStyle::State state) {
        QImage image(13, 13, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOption option;
        option.rect = image.rect();
        option.palette = palette;
        option.palette.setCurrentColorGroup(group);
        option.state = state;
        QPainter painter(&image);
        style.drawPrimitive(arrow, &option, &painter);
        return image;
    };
    for (const QPalette& palette : {yellow, yellowAgain, blue, yellow}) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
            const QStyle::State state = group == QPalette::Disabled ? QStyle::State_None : QStyle::State_Enabled;
            for (const QStyle::PrimitiveElement arrow :
                 {QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown, QStyle::PE_IndicatorArrowLeft,
                  QStyle::PE_IndicatorArrowRight}) {
                QCOMPARE(draw(*QApplication::style(), arrow, palette, group, state),
                         draw(*fusion, arrow, palette, group, state));
            }
        }
    }
}

void TestShell::identity()
{
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Cambix"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("cambix"));
    QVERIFY(!QApplication::windowIcon().isNull());
}

// One case a line.
// clang-format off
void TestShell::boxes_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<ModalAnswerer::Answer>("answer");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon"); // QMessageBox::Icon
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("result"); // of confirm()

    const QStringList ok{QStringLiteral("OK")};
    const QStringList okCancel{QStringLiteral("OK"), QStringLiteral("Cancel")};
    const auto tabThenEnter = [](QWidget* box) {
        QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(box->focusWidget(), Qt::Key_Enter);
    };

    for (const auto& [key, name] : {std::pair{Qt::Key_Return, "enter"}, std::pair{Qt::Key_Escape, "escape"}}) {
        QTest::addRow("message, %s", name) << "message" << ModalAnswerer::key(key) << "MessageBox"
                                           << "Cambix" << int(QMessageBox::NoIcon) << ok << 0;
        QTest::addRow("error, %s", name) << "error" << ModalAnswerer::key(key) << "ErrorBox"
                                         << "Cambix" << int(QMessageBox::Critical) << ok << 0;
    }
    QTest::newRow("message, close box") << "message" << ModalAnswerer::closeBox() << "MessageBox"
                                        << "Cambix" << int(QMessageBox::NoIcon) << ok << 0;
    QTest::newRow("confirm, enter") << "confirm" << ModalAnswerer::key(Qt::Key_Return) << "ConfirmBox"
                                    << "Confirm" << int(QMessageBox::Question) << okCancel << int(ModalResult::Ok);
    QTest::newRow("confirm, escape") << "confirm" << ModalAnswerer::key(Qt::Key_Escape) << "ConfirmBox"
                                     << "Confirm" << int(QMessageBox::Question) << okCancel << int(ModalResult::Cancel);
    QTest::newRow("confirm, close box") << "confirm" << ModalAnswerer::closeBox() << "ConfirmBox"
                                        << "Confirm" << int(QMessageBox::Question) << okCancel
                                        << int(ModalResult::Cancel);
    QTest::newRow("confirm, enter on cancel")
        << "confirm" << ModalAnswerer::Answer(tabThenEnter) << "ConfirmBox"
        << "Confirm" << int(QMessageBox::Question) << okCancel << int(ModalResult::Cancel);
}
// clang-format on

void TestShell::boxes()
{
    QFETCH(QString, which);
    QFETCH(ModalAnswerer::Answer, answer);
    QFETCH(QString, objectName);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(int, result);

    const QString text = QStringLiteral(" ¿Realmente quiere salir de la aplicación? ");
    ModalAnswerer answerer({answer});
    int answered = 0;
    if (which == "message")
        shell::showMessage(text);
    else if (which == "error")
        shell::showError(text);
    else
        answered = int(shell::confirm(text));

    QVERIFY2(answerer.problems().isEmpty(), qPrintable(problemsOf(answerer)));
    QCOMPARE(answerer.seen().size(), 1);
    const ModalAnswerer::Seen& box = answerer.seen().first();
    QCOMPARE(box.objectName, objectName);
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, which == "error" ? text + u'.' : text);
    QCOMPARE(int(box.icon), icon);
    QCOMPARE(box.buttons, buttons);
    QCOMPARE(box.defaultButton, QStringLiteral("OK"));
    QCOMPARE(answered, result);
    QVERIFY(!QApplication::activeModalWidget());
}

// One case a line.
// clang-format off
void TestShell::errorBoxAddsAPoint_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");

    QTest::newRow("division by zero") << "Floating point division by zero"
                                      << "Floating point division by zero.";
    QTest::newRow("already ending with a point") << "Invalid input."
                                                 << "Invalid input..";
    QTest::newRow("empty") << ""
                           << ".";
}
// clang-format on

void TestShell::errorBoxAddsAPoint()
{
    QFETCH(QString, error);
    QFETCH(QString, shown);

    ModalAnswerer answerer({ModalAnswerer::key(Qt::Key_Return)});
    shell::showError(error);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().text, shown);
}

// One case a line.
// clang-format off
void TestShell::boxGeometry_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("many words") << QStringLiteral(" Introduzca el valor del Euro, si no introduce nada se tomara el "
                                                  "valor por defecto.")
                                       .repeated(6);
    QTest::newRow("one long word") << QString(300, u'W');
}
// clang-format on

void TestShell::boxGeometry()
{
    QFETCH(QString, text);

    // A small window in a corner is active: the box still opens in the
    // middle of the screen, not over it.
    QWidget window;
    window.setGeometry(10, 40, 200, 100);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    ModalAnswerer answerer({ModalAnswerer::key(Qt::Key_Escape)});
    shell::showMessage(text);
    QCOMPARE(answerer.seen().size(), 1);
    const ModalAnswerer::Seen& box = answerer.seen().first();
    QVERIFY2(box.client.width() <= box.screen.width() / 2,
             qPrintable(QStringLiteral("%1 wide on a screen of %2").arg(box.client.width()).arg(box.screen.width())));
    // Centred on the screen.
    QVERIFY(qAbs(box.frame.center().x() - box.screen.center().x()) <= 1);
    QVERIFY(qAbs(box.frame.center().y() - box.screen.center().y()) <= 1);
}

// One case a line.
// clang-format off
void TestShell::qtSpeaksSpanish_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spanish");

    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QFileDialog files(nullptr, QStringLiteral("Guardar justificante"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    const auto* fileName = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    QVERIFY(fileName);

    QTest::newRow("standard button Save") << buttons.button(QDialogButtonBox::Save)->text() << "Guardar";
    QTest::newRow("standard button Cancel") << buttons.button(QDialogButtonBox::Cancel)->text() << "Cancelar";
    QTest::newRow("file dialog, file name") << fileName->text() << "&Nombre de fichero:";
    QTest::newRow("file dialog, file exists")
        << QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
        << "El fichero %1 ya existe.\n¿Desea reemplazarlo?";
}
// clang-format on

// The application object loads Qt's Spanish catalogue: Qt's own dialogs and
// buttons speak Spanish, whatever the desktop's language.
void TestShell::qtSpeaksSpanish()
{
    QFETCH(QString, shown);
    QFETCH(QString, spanish);
    QCOMPARE(shown, spanish);
}

// With Qt in Spanish, the program's own texts stay as the program writes
// them, English ones included: the confirmation box is "Confirm", "OK",
// "Cancel".
void TestShell::programsOwnTextsStay()
{
    QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
             QStringLiteral("Cancelar"));
    ModalAnswerer answerer({ModalAnswerer::key(Qt::Key_Escape)});
    QCOMPARE(shell::confirm(QStringLiteral(" ¿Realmente quiere salir de la aplicación? ")), ModalResult::Cancel);
    QCOMPARE(answerer.seen().size(), 1);
    const ModalAnswerer::Seen& box = answerer.seen().constFirst();
    QCOMPARE(box.title, QStringLiteral("Confirm"));
    QCOMPARE(box.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    QCOMPARE(box.defaultButton, QStringLiteral("OK"));
    QCOMPARE(problemsOf(answerer), QString());
}

int main(int argc, char* argv[])
{
    shell::Application application(argc, argv);
    TestShell test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
