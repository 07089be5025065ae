// SPDX-License-Identifier: MIT
// The presentation window driven as a user drives it: the rate step of
// "Continuar" however it is pressed, the masked field seen through LabEuro,
// the refusals of an incomplete or zero rate, and the exit question on every
// way of closing.
#include "modal_answerer.h"
#include "window_test.h"
#include "windows/aplicc.h"
#include "windows/present.h"

#include "conversion/conversion.h"
#include "platform/mask_edit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

const QString kDefaultSentence = QStringLiteral("El valor por defecto sera de 166,386 Ptas.");
const QString kInvalidInput = QStringLiteral("Invalid input value.  Use escape key to abandon changes.");
const QString kZeroRate = QStringLiteral(" El valor del Euro tiene que ser mayor que cero. ");
const QString kExitQuestion = QStringLiteral(" ¿Realmente quiere salir de la aplicación? ");
const QString kFarewell = QStringLiteral(" Ahora se cerrara la aplicación. ");

QString typedSentence(const QString& shown)
{
    return QStringLiteral("El valor del Euro sera de ") + shown + QStringLiteral(" Ptas.");
}

platform::MaskEdit* field(TFicha1& w)
{
    return w.findChild<platform::MaskEdit*>("MascEuro");
}
QLabel* label(TFicha1& w, const char* name)
{
    return w.findChild<QLabel*>(name);
}
QPushButton* button(TFicha1& w, const char* name)
{
    return w.findChild<QPushButton*>(name);
}
// What the conversion window was opened with, read as it opens; Enter there
// at once presses its "Valor Euro o Salir" and brings the presentation window
// back.
struct Opened {
    qint64 thousandths = -1;
    QString sentence;

    ModalAnswerer::Answer leave()
    {
        return [this](QWidget* modal) {
            if (auto* conversion = qobject_cast<TFicha2*>(modal)) {
                thousandths = conversion->rate().digits;
                sentence = conversion->findChild<QLabel*>("LabVactEuro")->text();
            }
            ModalAnswerer::key(Qt::Key_Return)(modal);
        };
    }
};

// The ways a user presses a button of this window.
const QStringList kPressWays = {"click", "mnemonic", "Space"};

// Space needs the focus on the button; it gets there from the rate field by
// Shift+Tab, which leaves the field as a user would.
void press(TFicha1& w, const char* name, Qt::Key mnemonic, const QString& way)
{
    QPushButton* target = button(w, name);
    if (way == "click") {
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (way == "mnemonic") {
        QTest::keyClick(&w, mnemonic, Qt::AltModifier);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key_Space);
    }
}

} // namespace

class TstPresent : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }

    void startsWithTheFieldUntouchedAndSelected();
    void rateStep_data();
    void rateStep();
    void strippedTextReachesLabEuro_data();
    void strippedTextReachesLabEuro();
    void incompleteRateIsRefused_data();
    void incompleteRateIsRefused();
    void zeroRateIsRefused_data();
    void zeroRateIsRefused();
    void exitQuestion_data();
    void exitQuestion();
};

void TstPresent::startsWithTheFieldUntouchedAndSelected()
{
    TFicha1 w;
    QVERIFY(showActive(w));

    QCOMPARE(w.windowTitle(), QStringLiteral("Presentación"));
    QCOMPARE(w.centralWidget()->size(), QSize(528, 224));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));

    QVERIFY(field(w)->hasFocus());
    QCOMPARE(field(w)->displayText(), QStringLiteral("166.386"));
    QCOMPARE(field(w)->selectedText(), QStringLiteral("166.386"));
    QCOMPARE(label(w, "LabEuro")->text(), QStringLiteral("LabEuro"));
    QVERIFY(!label(w, "LabEuro")->isVisible());
    QCOMPARE(label(w, "LabMuestra")->text(), QString());

    // No default button: Enter in the field must not press "Continuar".
    QVERIFY(!button(w, "BContinua")->isDefault() && !button(w, "BContinua")->autoDefault());
    QVERIFY(!button(w, "BSalir")->isDefault() && !button(w, "BSalir")->autoDefault());
}

// One case a line.
// clang-format off
void TstPresent::rateStep_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<qint64>("thousandths");
    QTest::addColumn<QString>("announced"); // in the conversion window

    struct Case {
        const char* name;
        const char* typed;
        QString sentence;
        qint64 thousandths;
        const char* announced;
    };
    const Case cases[] = {
        {"untouched", "", kDefaultSentence, 166386, "166,386"},
        {"typed 150500", "150500", typedSentence("150.500"), 150500, "150.500"},
        // The same value as the default, but typed: the typed branch.
        {"retyped 166386", "166386", typedSentence("166.386"), 166386, "166.386"},
        {"smallest 000001", "000001", typedSentence("000.001"), 1, "000.001"},
        {"largest 999999", "999999", typedSentence("999.999"), 999999, "999.999"},
    };
    for (const Case& c : cases) {
        for (const QString& way : kPressWays) {
            QTest::addRow("%s, %s", c.name, qPrintable(way))
                << QString::fromLatin1(c.typed) << way << c.sentence << c.thousandths
                << QStringLiteral(" Valor actual del Euro: %1 Ptas. ").arg(QLatin1String(c.announced));
        }
    }
}
// clang-format on

void TstPresent::rateStep()
{
    QFETCH(QString, typed);
    QFETCH(QString, way);
    QFETCH(QString, sentence);
    QFETCH(qint64, thousandths);
    QFETCH(QString, announced);

    TFicha1 w;
    QVERIFY(showActive(w));
    Opened opened;
    ModalAnswerer answers({opened.leave()});
    QTest::keyClicks(field(w), typed);
    press(w, "BContinua", Qt::Key_C, way);

    QTRY_COMPARE(label(w, "LabMuestra")->text(), sentence);
    QTRY_COMPARE(answers.seenNames(), QStringList{"Ficha2"});
    QCOMPARE(opened.thousandths, thousandths);
    QCOMPARE(opened.sentence, announced);
    QTRY_VERIFY(w.isActiveWindow());
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
    // The sentence label grows to its caption from its left edge.
    QCOMPARE(label(w, "LabMuestra")->x(), 192);
    QVERIFY(label(w, "LabMuestra")->width() > 5);
}

// One case a line.
// clang-format off
void TstPresent::strippedTextReachesLabEuro_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stripped");

    QTest::newRow("all six digits") << "166386"
                                    << "166.386"
                                    << "166386";
    QTest::newRow("point jumps past the gap") << "16.3"
                                              << "16_.3__"
                                              << "16 3";
    QTest::newRow("whole part only") << "166"
                                     << "166.___"
                                     << "166";
    QTest::newRow("all blanked") << "\b"
                                 << "___.___"
                                 << "";
}
// clang-format on

void TstPresent::strippedTextReachesLabEuro()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, stripped);

    TFicha1 w;
    QVERIFY(showActive(w));
    QTest::keyClicks(field(w), keys);

    QCOMPARE(field(w)->displayText(), shown);
    QCOMPARE(label(w, "LabEuro")->text(), stripped);
}

// One case a line.
// clang-format off
void TstPresent::incompleteRateIsRefused_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("leaving with Tab") << "Tab";
    QTest::newRow("Continuar clicked") << "click";
    QTest::newRow("Continuar by Alt+C") << "mnemonic";
}
// clang-format on

void TstPresent::incompleteRateIsRefused()
{
    QFETCH(QString, way);

    TFicha1 w;
    QVERIFY(showActive(w));
    QTest::keyClicks(field(w), "16.3");
    QCOMPARE(field(w)->displayText(), QStringLiteral("16_.3__"));

    ModalAnswerer answers({ModalAnswerer::key(Qt::Key_Enter)});
    if (way == "Tab")
        QTest::keyClick(field(w), Qt::Key_Tab);
    else
        press(w, "BContinua", Qt::Key_C, way);

    QTRY_COMPARE(answers.seenNames(), QStringList{"ErrorBox"});
    QCOMPARE(answers.seen().first().text, kInvalidInput);
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
    // The cursor waits on the first empty position, the third. (Offscreen,
    // nothing activates the window again after the box; the focus is where
    // it will be when the window is active.)
    QCOMPARE(w.focusWidget(), field(w));
    QCOMPARE(field(w)->cursorPosition(), 2);
    QCOMPARE(field(w)->displayText(), QStringLiteral("16_.3__"));
    // Nothing of the rate step ran: no sentence, no conversion window.
    QCOMPARE(label(w, "LabMuestra")->text(), QString());
}

// One case a line.
// clang-format off
void TstPresent::zeroRateIsRefused_data()
{
    QTest::addColumn<bool>("rateBefore");
    QTest::newRow("as the first rate") << false;
    QTest::newRow("after a rate of 150.500") << true;
}
// clang-format on

void TstPresent::zeroRateIsRefused()
{
    QFETCH(bool, rateBefore);

    TFicha1 w;
    QVERIFY(showActive(w));
    if (rateBefore) {
        ModalAnswerer leaveConversion({ModalAnswerer::key(Qt::Key_Return)});
        QTest::keyClicks(field(w), "150500");
        QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(label(w, "LabMuestra")->text(), typedSentence("150.500"));
        QTRY_COMPARE(leaveConversion.seenNames(), QStringList{"Ficha2"});
        // Alt+C needs the window active again once the conversion window
        // has gone.
        QTRY_VERIFY(w.isActiveWindow());
        field(w)->selectAll();
    }
    const QString sentenceBefore = label(w, "LabMuestra")->text();

    ModalAnswerer answers({ModalAnswerer::key(Qt::Key_Enter)});
    QTest::keyClicks(field(w), "000000");
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);

    QTRY_COMPARE(answers.seenNames(), QStringList{"MessageBox"});
    QCOMPARE(answers.seen().first().text, kZeroRate);
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
    QCOMPARE(w.focusWidget(), field(w));
    QCOMPARE(field(w)->selectedText(), QStringLiteral("000.000"));
    // No conversion window opened with the zero rate.
    QCOMPARE(label(w, "LabMuestra")->text(), sentenceBefore);
}

// One case a line.
// clang-format off
void TstPresent::exitQuestion_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("confirmed");

    const QStringList ways = {"Salir clicked", "Alt+S", "Space on Salir", "close box", "QWidget::close"};
    for (const QString& way : ways) {
        QTest::addRow("%s, OK", qPrintable(way)) << way << true;
        QTest::addRow("%s, Cancel", qPrintable(way)) << way << false;
    }
}
// clang-format on

void TstPresent::exitQuestion()
{
    QFETCH(QString, way);
    QFETCH(bool, confirmed);

    TFicha1 w;
    QVERIFY(showActive(w));
    ModalAnswerer answers(
        {ModalAnswerer::key(confirmed ? Qt::Key_Enter : Qt::Key_Escape), ModalAnswerer::key(Qt::Key_Enter)});

    if (way == "Salir clicked") {
        QTest::mouseClick(button(w, "BSalir"), Qt::LeftButton);
    } else if (way == "Alt+S") {
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    } else if (way == "Space on Salir") {
        QTest::keyClick(field(w), Qt::Key_Tab);
        QVERIFY(button(w, "BSalir")->hasFocus());
        QTest::keyClick(button(w, "BSalir"), Qt::Key_Space);
    } else if (way == "close box") {
        w.windowHandle()->close(); // what the window manager asks for
    } else {
        w.close();
    }

    const QStringList expected = confirmed ? QStringList{"ConfirmBox", "MessageBox"} : QStringList{"ConfirmBox"};
    QTRY_COMPARE(answers.seenNames(), expected);
    QCOMPARE(answers.seen().at(0).text, kExitQuestion);
    if (confirmed)
        QCOMPARE(answers.seen().at(1).text, kFarewell);
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
    QTRY_COMPARE(w.isVisible(), !confirmed);
    // The question is asked once per close request.
    QVERIFY(postedEventsHandled());
    QCOMPARE(answers.seen().size(), expected.size());
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
}

CAMBIX_WINDOW_TEST_MAIN(TstPresent)
#include "tst_present.moc"
