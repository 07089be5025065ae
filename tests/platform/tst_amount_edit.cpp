// SPDX-License-Identifier: MIT
// The amount field's own rule, without a window: what it types of each key
// and what it keeps of pasted and dropped text, with nothing connected to it
// but a spy, and the verdicts it gives (values, never messages) for a key it
// refused or replaced and a text it refused whole. The window's messages for
// these verdicts are tested with the window (tests/windows/tst_aplicc.cpp).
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

    explicit Field(AmountEdit::Notation notation, bool backspaceDeletes = true)
    {
        edit.setNotation(notation);
        edit.setBackspaceDeletes(backspaceDeletes);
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

// Each key to the field, as a keyboard would send it. "\b" is Backspace,
// "\x1b" Escape, "\t" Tab, "\r" Enter, "\x01" Ctrl+A (select all); other
// characters are typed.
void typeKeys(QWidget* field, const QString& keys)
{
    for (const QChar key : keys) {
        switch (key.unicode()) {
        case u'\b': QTest::keyClick(field, Qt::Key_Backspace); break;
        case u'\x1b': QTest::keyClick(field, Qt::Key_Escape); break;
        case u'\t': QTest::keyClick(field, Qt::Key_Tab); break;
        case u'\r': QTest::keyClick(field, Qt::Key_Return); break;
        case u'\x01': QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); break;
        default:
            if (key.unicode() < 0x80)
                QTest::keyClick(field, char(key.unicode()));
            else // keyClick is ASCII-only
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key.toUpper().unicode()), QString(key),
                                    Qt::NoModifier);
            break;
        }
    }
}

// What keyOverruled said, one line a key: "refused a", "replaced ,", a
// control character by its code ("refused U+0008").
QStringList verdicts(const QSignalSpy& spy)
{
    QStringList said;
    for (const QList<QVariant>& arguments : spy) {
        const QChar typed = arguments.at(0).value<QChar>();
        const auto verdict = arguments.at(1).value<AmountEdit::KeyVerdict>();
        const QString shown = typed.isPrint()
                                  ? QString(typed)
                                  : QStringLiteral("U+%1").arg(QString::number(typed.unicode(), 16).toUpper(), 4, u'0');
        said << (verdict == AmountEdit::KeyVerdict::Refused ? QStringLiteral("refused ") : QStringLiteral("replaced "))
                    + shown;
    }
    return said;
}

} // namespace

class TstAmountEdit : public QObject {
    Q_OBJECT

private slots:
    void typedKeys_data();
    void typedKeys();
    void hintComesBeforeThePoint();
    void pastedTextKeptOrRefusedWhole_data();
    void pastedTextKeptOrRefusedWhole();
    void refusedDropIsSaidAfterTheDrop();
};

// One case a line.
// clang-format off
void TstAmountEdit::typedKeys_data()
{
    QTest::addColumn<AmountEdit::Notation>("notation");
    QTest::addColumn<bool>("backspaceDeletes");
    QTest::addColumn<QString>("keys");          // typed over the selected "0"
    QTest::addColumn<QString>("text");          // the field's text afterwards
    QTest::addColumn<QStringList>("overruled"); // what keyOverruled said, in order

    const auto whole = AmountEdit::Notation::Whole;
    const auto decimal = AmountEdit::Notation::Decimal;

    QTest::newRow("decimal, digits and point as typed") << decimal << true << "12.50"
                                                        << "12.50" << QStringList();
    QTest::newRow("decimal, comma typed as the point") << decimal << true << "1,5"
                                                       << "1.5" << QStringList{"replaced ,"};
    QTest::newRow("decimal, comma over the selected 0") << decimal << true << ","
                                                        << "." << QStringList{"replaced ,"};
    QTest::newRow("decimal, letter refused") << decimal << true << "1a5"
                                             << "15" << QStringList{"refused a"};
    QTest::newRow("decimal, letter over the selected 0 keeps it") << decimal << true << "x"
                                                                  << "0" << QStringList{"refused x"};
    QTest::newRow("decimal, signs, slash and blank refused")
        << decimal << true << "-1/2 +"
        << "12" << QStringList{"refused -", "refused /", "refused  ", "refused +"};
    QTest::newRow("decimal, n with tilde refused") << decimal << true << "1ñ"
                                                   << "1" << QStringList{"refused ñ"};
    QTest::newRow("decimal, digit of another script refused") << decimal << true << "1\u0663"
                                                              << "1" << QStringList{"refused \u0663"};
    QTest::newRow("decimal, Backspace deletes") << decimal << true << "12\b"
                                                << "1" << QStringList();
    QTest::newRow("decimal, Backspace refused") << decimal << false << "12\b"
                                                << "12" << QStringList{"refused U+0008"};
    QTest::newRow("decimal, Escape refused") << decimal << true << "1\x1b"
                                             << "1" << QStringList{"refused U+001B"};
    QTest::newRow("decimal, comma at the maximum") << decimal << true << "1234567890,"
                                                   << "1234567890" << QStringList{"replaced ,"};
    QTest::newRow("whole, digits as typed") << whole << true << "1234"
                                            << "1234" << QStringList();
    QTest::newRow("whole, comma and point refused") << whole << true << "1,2.3"
                                                    << "123" << QStringList{"refused ,", "refused ."};
    QTest::newRow("whole, Backspace deletes") << whole << true << "12\b"
                                              << "1" << QStringList();
    QTest::newRow("whole, Escape refused") << whole << true << "12\x1b"
                                           << "12" << QStringList{"refused U+001B"};
    QTest::newRow("Enter and Tab are not characters") << decimal << false << "1\r\t2"
                                                      << "12" << QStringList();
    QTest::newRow("Ctrl+A is not a character") << decimal << false
                                               << "12\x01"
                                                  "3"
                                               << "3" << QStringList();
}
// clang-format on

// With nothing connected but a spy, the field types what the rule keeps of
// each key and refuses the rest; the signal only says, afterwards, which
// keys it did not type as they came.
void TstAmountEdit::typedKeys()
{
    QFETCH(AmountEdit::Notation, notation);
    QFETCH(bool, backspaceDeletes);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QStringList, overruled);

    Field field(notation, backspaceDeletes);
    QSignalSpy said(&field.edit, &AmountEdit::keyOverruled);
    typeKeys(&field.edit, keys);

    QCOMPARE(field.edit.text(), text);
    QCOMPARE(verdicts(said), overruled);
}

// A receiver that shows the comma's hint sees the field as it was: the
// point is typed once it returns, as a key filter had it.
void TstAmountEdit::hintComesBeforeThePoint()
{
    Field field(AmountEdit::Notation::Decimal);
    QStringList seen;
    QObject::connect(&field.edit, &AmountEdit::keyOverruled, &field.edit,
                     [&](QChar, AmountEdit::KeyVerdict) { seen << field.edit.text(); });
    typeKeys(&field.edit, QStringLiteral("12,5"));
    QCOMPARE(seen, QStringList{QStringLiteral("12")});
    QCOMPARE(field.edit.text(), QStringLiteral("12.5"));
}

// One case a line.
// clang-format off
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
    QSignalSpy keysSaid(&field.edit, &AmountEdit::keyOverruled);
    QSignalSpy refused(&field.edit, &AmountEdit::pasteRefused);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&field.edit, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(field.edit.text(), text);
    QCOMPARE(keysSaid.count(), 0);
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

QTEST_MAIN(TstAmountEdit)
#include "tst_amount_edit.moc"
