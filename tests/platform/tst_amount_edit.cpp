// SPDX-License-Identifier: MIT
// The amount field's own rule, without a window: what it keeps of pasted and
// dropped text, the verdict it gives (a value, never a message) when it
// refuses a text whole, and the key filter it hands each typed character
// to. The window's messages for these verdicts are tested with the window
// (tests/windows/tst_aplicc.cpp).
#include "platform/amount_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using platform::AmountEdit;

Q_DECLARE_METATYPE(AmountEdit::Notation)

namespace {

constexpr int kNoRefusal = -1;

// The field shown and focused, holding "0" as the window leaves it.
struct Field {
    AmountEdit edit;

    explicit Field(AmountEdit::Notation notation)
    {
        edit.setNotation(notation);
        edit.setMaxLength(10);
        edit.setText(QStringLiteral("0"));
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        edit.selectAll();
    }
};

// Drops `text` on the field; whether the field took the drop.
bool dropOnto(QLineEdit& field, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint inside = field.rect().center();
    QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &enter);
    QDropEvent drop(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

class TstAmountEdit : public QObject {
    Q_OBJECT

private slots:
    void pastedTextKeptOrRefusedWhole_data();
    void pastedTextKeptOrRefusedWhole();
    void refusedDropIsSaidAfterTheDrop();
    void keyFilterSeesEachTypedCharacter();
};

// clang-format off: one case a line
void TstAmountEdit::pastedTextKeptOrRefusedWhole_data()
{
    QTest::addColumn<AmountEdit::Notation>("notation");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");  // the field's text afterwards
    QTest::addColumn<int>("refusal");   // AmountEdit::Refusal, or kNoRefusal
    QTest::addColumn<QString>("named"); // the text as the verdict names it

    const auto whole = AmountEdit::Notation::Whole;
    const auto decimal = AmountEdit::Notation::Decimal;
    const int decimalsInWhole = int(AmountEdit::Refusal::DecimalsInWhole);
    const int twoSeparators = int(AmountEdit::Refusal::TwoSeparators);

    QTest::newRow("whole, thousands points go") << whole << "1.270.000"
                                                << "1270000" << kNoRefusal << "";
    QTest::newRow("whole, a comma before no digit") << whole << "12, ptas"
                                                    << "12" << kNoRefusal << "";
    QTest::newRow("whole, a point alone goes") << whole << "1.5"
                                               << "15" << kNoRefusal << "";
    QTest::newRow("whole, decimal comma refused") << whole << "125.000,00"
                                                  << "0" << decimalsInWhole << "125.000,00";
    QTest::newRow("whole, no point, comma refused") << whole << "1,5"
                                                    << "0" << decimalsInWhole << "1,5";
    QTest::newRow("decimal, comma becomes point") << decimal << "12,50 €"
                                                  << "12.50" << kNoRefusal << "";
    QTest::newRow("decimal, point kept") << decimal << "0.5"
                                         << "0.5" << kNoRefusal << "";
    QTest::newRow("decimal, stops at the maximum") << decimal << "1234567890123"
                                                   << "1234567890" << kNoRefusal << "";
    QTest::newRow("decimal, point and comma refused") << decimal << "1.234,56"
                                                      << "0" << twoSeparators << "1.234,56";
    QTest::newRow("decimal, named on one line") << decimal << "1.234,56\n\teuros"
                                                << "0" << twoSeparators << "1.234,56 euros";
    QTest::newRow("decimal, a long text shortened")
        << decimal << "1.234,56 " + QString(40, u'x') << "0" << twoSeparators << "1.234,56 " + QString(20, u'x') + u'…';
}
// clang-format on

// A pasted text keeps what the rule keeps, with no filter asked; a text the
// field would misread is refused whole, the field keeping what it had, and
// the verdict names the text.
void TstAmountEdit::pastedTextKeptOrRefusedWhole()
{
    QFETCH(AmountEdit::Notation, notation);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(int, refusal);
    QFETCH(QString, named);

    Field field(notation);
    QSignalSpy filtered(&field.edit, &AmountEdit::keyPress);
    QSignalSpy refused(&field.edit, &AmountEdit::pasteRefused);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&field.edit, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(field.edit.text(), text);
    QCOMPARE(filtered.count(), 0);
    if (refusal == kNoRefusal) {
        QCOMPARE(refused.count(), 0);
        return;
    }
    QCOMPARE(refused.count(), 1);
    QCOMPARE(int(refused.at(0).at(0).value<AmountEdit::Refusal>()), refusal);
    QCOMPARE(refused.at(0).at(1).toString(), named);
}

// The program a text is dragged from waits for the drop's answer: a refused
// drop is not taken, and its verdict comes once the drop is answered.
void TstAmountEdit::refusedDropIsSaidAfterTheDrop()
{
    Field field(AmountEdit::Notation::Whole);
    QSignalSpy refused(&field.edit, &AmountEdit::pasteRefused);

    QVERIFY(!dropOnto(field.edit, QStringLiteral("1,5")));
    QCOMPARE(refused.count(), 0);
    QTRY_COMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).value<AmountEdit::Refusal>(), AmountEdit::Refusal::DecimalsInWhole);
    QCOMPARE(field.edit.text(), QStringLiteral("0"));

    QVERIFY(dropOnto(field.edit, QStringLiteral("x2y")));
    QCOMPARE(field.edit.text(), QStringLiteral("02"));
}

// Each typed character, Backspace included, goes to the filter, which may
// replace it or discard it; Enter, Tab and chords are not characters.
void TstAmountEdit::keyFilterSeesEachTypedCharacter()
{
    Field field(AmountEdit::Notation::Decimal);
    QString seen;
    QObject::connect(&field.edit, &AmountEdit::keyPress, &field.edit, [&](QChar& key) {
        seen += key;
        if (key == u'x')
            key = QChar();
        else if (key != u'\b')
            key = field.edit.kept(key);
    });

    QTest::keyClicks(&field.edit, QStringLiteral("1,5x"));
    QTest::keyClick(&field.edit, Qt::Key_Backspace);
    QTest::keyClick(&field.edit, Qt::Key_Return);
    QTest::keyClick(&field.edit, Qt::Key_Tab);
    QTest::keyClick(&field.edit, Qt::Key_A, Qt::ControlModifier);

    QCOMPARE(seen, QStringLiteral("1,5x\b"));
    QCOMPARE(field.edit.text(), QStringLiteral("1."));
}

QTEST_MAIN(TstAmountEdit)
#include "tst_amount_edit.moc"
