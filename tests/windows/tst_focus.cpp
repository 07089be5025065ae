// SPDX-License-Identifier: MIT
// Keyboard focus visible on every control that can take it, in every state
// of the three windows, however the focus came there: by the program's own
// setFocus() after a click, with the window never having seen Tab (which is
// when Qt's styles draw no focus at all), as after "Inicilizar".
//
// "Visible" is measured on the window's pixels: the control with the focus
// against the same window with the focus nowhere, around the control and
// 4 pixels beyond. The pixels that change by a contrast ratio of at least 3:1
// must cover at least the area of a ring one pixel wide around the control
// (its perimeter), as WCAG asks of a focus indicator.
#include "window_test.h"
#include "windows/actualizacion.h"
#include "windows/anuales.h"
#include "windows/aplicc.h"
#include "windows/intereses.h"
#include "windows/ipc_source.h"
#include "windows/m_ayuda.h"
#include "windows/present.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
    return (light + 0.05) / (dark + 0.05);
}

QImage around(QWidget* control)
{
    QWidget* const window = control->window();
    const QRect area = QRect(control->mapTo(window, QPoint()), control->size()).adjusted(-4, -4, 4, 4);
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The area, in logical pixels, that the focus on `control` changes by a
// contrast ratio of 3:1 or more. Leaves the focus where it found it.
double focusMarkArea(QWidget* control)
{
    const QImage focused = around(control);
    control->clearFocus();
    const QImage plain = around(control);
    control->setFocus(Qt::OtherFocusReason);
    int strong = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (contrast(focused.pixel(x, y), plain.pixel(x, y)) >= 3.0)
                ++strong;
        }
    }
    const qreal ratio = focused.devicePixelRatio();
    return strong / (ratio * ratio);
}

// Why the focus on `control` is not plain to see, or an empty text.
QString unmarked(QWidget* control)
{
    if (!control->hasFocus())
        return QStringLiteral("%1 did not take the focus").arg(control->objectName());
    const double area = focusMarkArea(control);
    const int perimeter = 2 * (control->width() + control->height());
    if (area >= perimeter)
        return {};
    return QStringLiteral("%1: the focus changes %2 px² by 3:1, a ring of 1 pixel is %3 px²")
        .arg(control->objectName())
        .arg(area)
        .arg(perimeter);
}

// Every control of the window that Tab can reach in its present state.
QList<QWidget*> focusable(QWidget* window)
{
    QList<QWidget*> found;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(window) && control->isEnabled())
            found << control;
    }
    return found;
}

enum Direction { Pesetas = 0, Euros = 1 };

} // namespace

class TstFocus : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }
    void everyControlInEveryState_data();
    void everyControlInEveryState();
    void afterInicilizar_data();
    void afterInicilizar();
};

// One case a line.
// clang-format off
void TstFocus::everyControlInEveryState_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("direction");  // conversion window: the item chosen, -1 none; update window: 0, refused
    QTest::addColumn<QString>("amount"); // conversion window: converted, if any; help window: the memo shown;
                                         // update window: the amount, in euros with a point

    QTest::newRow("presentation") << "presentation" << -1 << QString();
    QTest::newRow("conversion, choice") << "conversion" << -1 << QString();
    QTest::newRow("conversion, pesetas") << "conversion" << int(Pesetas) << QString();
    QTest::newRow("conversion, euros") << "conversion" << int(Euros) << QString();
    QTest::newRow("conversion, pesetas result") << "conversion" << int(Pesetas) << "1000";
    QTest::newRow("conversion, euros result") << "conversion" << int(Euros) << "9999999999";
    QTest::newRow("help, contact") << "help" << -1 << "MemAutor";
    QTest::newRow("help, display") << "help" << -1 << "MemGraf";
    QTest::newRow("help, notes") << "help" << -1 << "MemProg";
    QTest::newRow("update, pesetas") << "update" << -1 << "1000";
    QTest::newRow("update, euros") << "update" << -1 << "12.50";
    QTest::newRow("update, a month refused") << "update" << 0 << "1000";
    QTest::newRow("yearly, as opened") << "yearly" << -1 << "1000";
    QTest::newRow("yearly, a housing lease paid monthly, answered") << "yearly" << 1 << "12.50";
    QTest::newRow("interest, as opened") << "interest" << -1 << "1000";
    QTest::newRow("interest, procesal with a payment, answered") << "interest" << 1 << "12.50";
}
// clang-format on

void TstFocus::everyControlInEveryState()
{
    QFETCH(QString, window);
    QFETCH(int, direction);
    QFETCH(QString, amount);

    std::unique_ptr<QWidget> w;
    if (window == QLatin1String("presentation")) {
        w = std::make_unique<TFicha1>();
    } else if (window == QLatin1String("conversion")) {
        w = makeConversionWindow();
    } else if (window == QLatin1String("update")) {
        w = std::make_unique<TActualizacion>(amount, amount.contains(u'.'), ".", IpcSource{});
    } else if (window == QLatin1String("yearly")) {
        w = std::make_unique<TAnuales>(amount, amount.contains(u'.'), ".", IpcSource{});
    } else if (window == QLatin1String("interest")) {
        w = std::make_unique<TIntereses>(amount, amount.contains(u'.'), ".", QDate(2026, 12, 1));
    } else {
        auto help = std::make_unique<TAyuda>();
        child(help.get(), qPrintable(amount))->setVisible(true);
        w = std::move(help);
    }
    QVERIFY(showActive(*w));
    if (window == QLatin1String("conversion") && direction >= 0) {
        child<QRadioButton>(w.get(), direction == Pesetas ? "RadioGrupo1_0" : "RadioGrupo1_1")->click();
        if (!amount.isEmpty()) {
            QTest::keyClicks(w->focusWidget(), amount);
            QTest::keyClick(w->focusWidget(), Qt::Key_Return);
            QVERIFY(child(w.get(), "Label1")->isVisible());
        }
    }
    // January 1954 has no figures: the update is refused, and the buttons
    // that act on it are disabled.
    if (window == QLatin1String("update") && direction == 0) {
        child<QComboBox>(w.get(), "CBMesDesde")->setCurrentIndex(0);
        child<QSpinBox>(w.get(), "SEAnyoDesde")->setValue(1954);
        ModalAnswerer answerer(ModalAnswerer::everyMessageBox);
        QTest::mouseClick(child(w.get(), "BActualizar"), Qt::LeftButton);
        QTRY_COMPARE(answerer.seen().size(), 1);
        QTRY_VERIFY(w->isActiveWindow());
        QVERIFY(!child(w.get(), "BCopiar")->isEnabled());
    }
    // Every field of the window enabled, and its answer shown: its table,
    // its result and its actions take the focus too.
    if (window == QLatin1String("yearly") && direction == 1) {
        child<QComboBox>(w.get(), "CBDocumento")->setCurrentIndex(0);
        child<QDateEdit>(w.get(), "DEFirma")->setDate(QDate(2001, 12, 1));
        child<QCheckBox>(w.get(), "CBPagado")->click();
        QTest::keyClicks(child(w.get(), "EPagado"), "10");
        ModalAnswerer answerer(ModalAnswerer::everyMessageBox);
        QTest::mouseClick(child(w.get(), "BCalcular"), Qt::LeftButton);
        QCOMPARE(answerer.texts(), QStringList());
        QVERIFY(child(w.get(), "BCopiar")->isEnabled());
    }
    if (window == QLatin1String("interest") && direction == 1) {
        child<QComboBox>(w.get(), "CBClase")->setCurrentIndex(2);
        QTest::keyClicks(child(w.get(), "EImportePago"), "1");
        QTest::mouseClick(child(w.get(), "BAnadirPago"), Qt::LeftButton);
        ModalAnswerer answerer(ModalAnswerer::everyMessageBox);
        QTest::mouseClick(child(w.get(), "BCalcular"), Qt::LeftButton);
        QCOMPARE(answerer.texts(), QStringList());
        QVERIFY(child(w.get(), "BCopiar")->isEnabled());
    }

    const QList<QWidget*> controls = focusable(w.get());
    QVERIFY(controls.size() >= 2);
    QStringList problems;
    for (QWidget* control : controls) {
        // As if no key had ever moved the focus in this window.
        w->setAttribute(Qt::WA_KeyboardFocusChange, false);
        control->setFocus(Qt::OtherFocusReason);
        if (const QString why = unmarked(control); !why.isEmpty())
            problems << why;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// One case a line.
// clang-format off
void TstFocus::afterInicilizar_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("clicked") << false;
    QTest::newRow("Alt+I") << true;
}
// clang-format on

// The user's report: after "Inicilizar" the focus is on "Pesetas a Euros",
// where Space chooses it, and nothing on screen showed it.
void TstFocus::afterInicilizar()
{
    QFETCH(bool, byKeyboard);

    auto w = makeConversionWindow();
    QVERIFY(showActive(*w));
    QTest::mouseClick(child(w.get(), "RadioGrupo1_1"), Qt::LeftButton, Qt::NoModifier, QPoint(8, 14));
    QTest::keyClicks(w->focusWidget(), "12");
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    if (byKeyboard)
        QTest::keyClick(w.get(), Qt::Key_I, Qt::AltModifier);
    else
        QTest::mouseClick(child(w.get(), "BIniciar"), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), child(w.get(), "RadioGrupo1_0"));
    const QString why = unmarked(QApplication::focusWidget());
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

CAMBIX_WINDOW_TEST_MAIN(TstFocus)
#include "tst_focus.moc"
