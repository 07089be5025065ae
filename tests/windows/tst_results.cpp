// SPDX-License-Identifier: MIT
// The result labels of the conversion window beyond what they show: the
// number can be selected and copied (Ctrl+C copies the result wherever the
// focus is, unless the focused control has a selection of its own), and their
// tool tip, which screen readers give as their description, holds the value
// before the cut and the amount as it is paid.
//
// Results are written with Spain's decimal comma (main() below sets the
// numeric locale, as tst_aplicc does).
#include "modal_answerer.h"
#include "window_test.h"
#include "windows/aplicc.h"
#include "windows/present.h"

#include "conversion/conversion.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

enum Direction { Pesetas = 0, Euros = 1 };

QString clipboardText()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

// A conversion window, active, with `amount` converted in `direction` by
// Enter in the amount field (which keeps the focus, with nothing selected).
std::unique_ptr<TFicha2> windowWithResult(int direction, const QString& amount,
                                          conversion::Rate rate = conversion::kDefaultRate)
{
    auto window = makeConversionWindow(rate);
    if (!showActive(*window))
        qWarning("the conversion window did not become active");
    auto* item = child<QRadioButton>(window.get(), direction == Pesetas ? "RadioGrupo1_0" : "RadioGrupo1_1");
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(8, item->height() / 2));
    QTest::keyClicks(window->focusWidget(), amount);
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    return window;
}

QString description(QWidget* widget)
{
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Description) : QStringLiteral("(no interface)");
}

} // namespace

class TstResults : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }
    void initTestCase();
    void init();

    void resultIsSelectable();
    void ctrlCCopiesTheResult_data();
    void ctrlCCopiesTheResult();
    void ctrlCWithoutAResultCopiesNothing();

    void toolTipShowsFullAndPayableValue_data();
    void toolTipShowsFullAndPayableValue();
    void refusalKeepsTheEarlierToolTip();

    void unitStaysClearOfTheNumber_data();
    void unitStaysClearOfTheNumber();
};

void TstResults::initTestCase()
{
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
}

void TstResults::init()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

// With the mouse, and from the keyboard: Tab reaches the number, Shift and
// the arrows select part of it.
void TstResults::resultIsSelectable()
{
    const auto window = windowWithResult(Euros, QStringLiteral("12.34"));
    auto* result = child<QLabel>(window.get(), "Label1");
    QCOMPARE(result->text(), QStringLiteral("2053,203"));
    QVERIFY(result->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(result->textInteractionFlags() & Qt::TextSelectableByKeyboard);

    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    QCOMPARE(window->focusWidget(), result);
    QTest::keyClick(result, Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(result, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(result->selectedText(), QStringLiteral("2053"));
    QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboardText(), QStringLiteral("2053"));
}

// One case a line.
// clang-format off
void TstResults::ctrlCCopiesTheResult_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("selectAll"); // select the whole text of the focused control first
    QTest::addColumn<QString>("copied");

    // After Enter the focus stays in the field, with nothing selected.
    QTest::newRow("amount field, nothing selected") << "EPtascad" << false << "6,010";
    QTest::newRow("amount field, its text selected") << "EPtascad" << true << "1000";
    QTest::newRow("result, nothing selected") << "Label1" << false << "6,010";
    QTest::newRow("result, all selected") << "Label1" << true << "6,010";
    QTest::newRow("instructions, nothing selected") << "MemoInfo1" << false << "6,010";
    QTest::newRow("instructions, all selected")
        << "MemoInfo1" << true
        << " Introduzca la cantidad de Ptas a cambiar\u2029 seguidamente pulse \" Ver \" o \" Intro \".";
    QTest::newRow("Ver") << "Bver" << false << "6,010";
    QTest::newRow("Inicilizar") << "BIniciar" << false << "6,010";
    QTest::newRow("Valor Euro o Salir") << "BOtrat" << false << "6,010";
}
// clang-format on

void TstResults::ctrlCCopiesTheResult()
{
    QFETCH(QString, focus);
    QFETCH(bool, selectAll);
    QFETCH(QString, copied);

    const auto window = windowWithResult(Pesetas, QStringLiteral("1000"));
    QWidget* const target = child(window.get(), qPrintable(focus));
    if (window->focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
    QCOMPARE(window->focusWidget(), target);
    if (selectAll)
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);

    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboardText().replace(u'\n', QChar(0x2029)), copied);
    // Copying changes nothing in the window.
    QCOMPARE(child<QLabel>(window.get(), "Label1")->text(), QStringLiteral("6,010"));
    QCOMPARE(child<QLineEdit>(window.get(), "EPtascad")->text(), QStringLiteral("1000"));
}

void TstResults::ctrlCWithoutAResultCopiesNothing()
{
    TFicha2 window(conversion::kDefaultRate, justificante::RateSource::Default, QString());
    QVERIFY(showActive(window));
    QTest::keyClick(window.focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboardText(), QStringLiteral("before"));

    // Nor after Inicilizar hides a result.
    const auto converted = windowWithResult(Pesetas, QStringLiteral("1000"));
    QTest::keyClick(converted->focusWidget(), Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(!child(converted.get(), "Label1")->isVisible());
    QTest::keyClick(converted->focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboardText(), QStringLiteral("before"));
}

// One case a line.
// clang-format off
void TstResults::toolTipShowsFullAndPayableValue_data()
{
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("1000 pesetas") << qint64(166386) << int(Pesetas) << "1000"
                                  << "6,010"
                                  << "Valor completo: 6,01012104383782 euros\nA pagar: 6,01 euros";
    // The cut shows 0,006; the payment rounds the cent up.
    QTest::newRow("1 peseta") << qint64(166386) << int(Pesetas) << "1"
                              << "0,006"
                              << "Valor completo: 0,00601012104383782 euros\nA pagar: 0,01 euros";
    QTest::newRow("1 peseta at 200, half a cent goes up") << qint64(200000) << int(Pesetas) << "1"
                                                          << "0,005"
                                                          << "Valor completo: 0,005 euros\nA pagar: 0,01 euros";
    QTest::newRow("1 euro") << qint64(166386) << int(Euros) << "1"
                            << "166,386"
                            << "Valor completo: 166,386 pesetas\nA pagar: 166 pesetas";
    QTest::newRow("1 euro at 150.5, half a peseta goes up") << qint64(150500) << int(Euros) << "1"
                                                            << "150,5"
                                                            << "Valor completo: 150,5 pesetas\nA pagar: 151 pesetas";
    QTest::newRow("9999999999 euros") << qint64(166386) << int(Euros) << "9999999999"
                                      << "1663859999833,61"
                                      << "Valor completo: 1663859999833,61 pesetas\nA pagar: 1663859999834 pesetas";
}
// clang-format on

void TstResults::toolTipShowsFullAndPayableValue()
{
    QFETCH(qint64, rate);
    QFETCH(int, direction);
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    QFETCH(QString, toolTip);

    const auto window = windowWithResult(direction, amount, conversion::Rate{rate});
    auto* number = child<QLabel>(window.get(), "Label1");
    auto* unit = child<QLabel>(window.get(), "Label2");
    QVERIFY(number->isVisible());
    QCOMPARE(number->text(), shown);
    QCOMPARE(number->toolTip(), toolTip);
    QCOMPARE(unit->toolTip(), toolTip);
    // What a screen reader says about the labels: the number is their name,
    // the tool tip their description.
    QCOMPARE(description(number), toolTip);
    QCOMPARE(QAccessible::queryAccessibleInterface(number)->text(QAccessible::Name), shown);
}

// A refusal leaves the earlier result as it was, tool tip included.
void TstResults::refusalKeepsTheEarlierToolTip()
{
    const auto window = windowWithResult(Euros, QStringLiteral("1"));
    auto* number = child<QLabel>(window.get(), "Label1");
    const QString before = number->toolTip();
    QVERIFY(!before.isEmpty());

    ModalAnswerer answers({ModalAnswerer::key(Qt::Key_Return)});
    auto* field = child<QLineEdit>(window.get(), "EEuroscad");
    field->selectAll();
    QTest::keyClicks(field, "1..5");
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(answers.seenNames(), QStringList{"MessageBox"});
    QCOMPARE(answers.seen().first().text, QStringLiteral(" Ha repetido el punto separador, suprima uno."));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
    QCOMPARE(number->text(), QStringLiteral("166,386"));
    QCOMPARE(number->toolTip(), before);
}

// One case a line.
// clang-format off
void TstResults::unitStaysClearOfTheNumber_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("thousandths"); // the rate
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("pushed"); // the unit leaves its place in the layout

    QTest::newRow("1000 pesetas") << int(Pesetas) << "1000" << 166386 << "6,010" << false;
    QTest::newRow("the most pesetas at the least rate") << int(Pesetas) << "99999999" << 1 << "99999999000" << false;
    QTest::newRow("fifteen figures in euros") << int(Pesetas) << "99999998" << 3 << "33333332666,666" << true;
    QTest::newRow("the most euros") << int(Euros) << "9999999999" << 166386 << "1663859999833,61" << true;
    QTest::newRow("the most euros at rate 999.999") << int(Euros) << "9999999999" << 999999 << "9999989999000" << false;
    QTest::newRow("fifteen figures, three decimals")
        << int(Euros) << "999999999" << 166386 << "166385999833,614" << true;
}
// clang-format on

// A number too wide for the room the layout leaves pushes its unit right,
// 8 pixels clear of it and within the window; a narrower one leaves it, or
// brings it back, where the layout puts it. The number is never cut.
void TstResults::unitStaysClearOfTheNumber()
{
    QFETCH(int, direction);
    QFETCH(QString, amount);
    QFETCH(int, thousandths);
    QFETCH(QString, shown);
    QFETCH(bool, pushed);

    const auto window = windowWithResult(direction, amount, conversion::Rate{thousandths});
    auto* number = child<QLabel>(window.get(), "Label1");
    auto* unit = child<QLabel>(window.get(), "Label2");
    QCOMPARE(number->text(), shown);
    QVERIFY(number->width() >= number->sizeHint().width());
    QVERIFY2(unit->x() >= number->geometry().right() + 1 + 8,
             qPrintable(QStringLiteral("number %1, unit at %2").arg(number->geometry().right()).arg(unit->x())));
    QVERIFY(unit->geometry().right() < window->width());
    QCOMPARE(unit->x() > 480, pushed);
    qInfo("\"%s\" ends at %d, \"%s\" at %d..%d of %d", qPrintable(shown), number->geometry().right(),
          qPrintable(unit->text()), unit->x(), unit->geometry().right(), window->width());

    // A short result next brings the unit back.
    auto* field = child<QLineEdit>(window.get(), direction == Pesetas ? "EPtascad" : "EEuroscad");
    field->selectAll();
    QTest::keyClicks(field, "1");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(unit->x(), 480);
}

CAMBIX_WINDOW_TEST_MAIN_COMMA(TstResults)

#include "tst_results.moc"
