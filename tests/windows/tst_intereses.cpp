// SPDX-License-Identifier: MIT
// The interest on a debt: the conversion window's result menu opens it with
// the amount typed; the window asks the library (interest.h) and shows its
// answer, held here to the published figures the library's tests keep
// (tests/interest/fixtures/ejemplos.md names their sources); refusals are
// the library's messages, with the focus on the field refused; payments
// are listed and taken off again; and the liquidación, read back with
// poppler-utils.
//
// main() sets the numeric locale to Spain's, so amounts read "745,21".

#include "modal_answerer.h"
#include "pdf_text.h"
#include "window_test.h"

#include "windows/intereses.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The examples of the library's fixture: tag, kind, principal, currency,
// DESDE, HASTA, judgment, interest, currency of the liquidación, stretches.
QList<QStringList> exampleRows()
{
    QFile file(QStringLiteral(CAMBIX_INTEREST_FIXTURES "/ejemplos.csv"));
    QList<QStringList> rows;
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    file.readLine();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty())
            rows << line.split(u';');
    }
    return rows;
}

QDate day(const QString& iso)
{
    return QDate::fromString(iso, Qt::ISODate);
}

// A date set in its field, as its calendar sets it.
void typeDate(QWidget* window, const char* name, const QString& iso)
{
    child<QDateEdit>(window, name)->setDate(day(iso));
}

void chooseKind(QWidget* window, const QString& kind)
{
    const QStringList kinds{"legal", "demora", "procesal"};
    auto* list = child<QComboBox>(window, "CBClase");
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (qsizetype i = 0; i < kinds.indexOf(kind); ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

void addPayment(QWidget* window, const QString& iso, const QString& amount)
{
    typeDate(window, "DEPago", iso);
    auto* field = child<QLineEdit>(window, "EImportePago");
    QTest::keyClicks(field, amount);
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    // A mnemonic clicks later: the field is emptied once the payment is listed.
    QTRY_VERIFY(field->text().isEmpty());
}

QString shown(QWidget* window, const char* name)
{
    auto* label = child<QLabel>(window, name);
    return label->isVisible() ? label->text() : QString();
}

QStringList tableLines(QWidget* window, const char* name)
{
    auto* table = child<QTableWidget>(window, name);
    QStringList lines;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        lines << cells.join(u'|');
    }
    return lines;
}

bool actionsEnabled(QWidget* window)
{
    return child(window, "BCopiar")->isEnabled() && child(window, "BGuardar")->isEnabled()
           && child(window, "BImprimir")->isEnabled();
}

std::unique_ptr<TIntereses> makeWindow(bool euros, const QString& typed)
{
    return std::make_unique<TIntereses>(typed, euros, ",", QDate(2026, 12, 1));
}

bool calculate(QWidget* window)
{
    QTest::keyClick(window, Qt::Key_U, Qt::AltModifier);
    return QTest::qWaitFor([window] { return child(window, "LabResultado")->isVisible(); });
}

} // namespace

class TstIntereses : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }

    void menuEntryOpensTheWindow();
    void examples_data();
    void examples();
    void fieldsOfTheirKind();
    void paymentsListedAndTakenOff();
    void changedFieldHidesTheAnswer();
    void refusals_data();
    void refusals();
    void keyboard();
    void liquidacion();

private:
    QTemporaryDir folder;
    DialogAnswers answers;
};

void TstIntereses::initTestCase()
{
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    QVERIFY(folder.isValid());
    QVERIFY(!exampleRows().isEmpty());
}

void TstIntereses::init()
{
    QGuiApplication::clipboard()->clear();
    answers = DialogAnswers{};
}

// "Intereses…" in the result's menu opens the window with the amount typed,
// in its currency, and nothing calculated yet.
void TstIntereses::menuEntryOpensTheWindow()
{
    auto conversion = makeConversionWindow();
    QVERIFY(showActive(*conversion));
    child<QRadioButton>(conversion.get(), "RadioGrupo1_1")->click();
    QTest::keyClicks(conversion->focusWidget(), "20000");
    QTest::keyClick(conversion->focusWidget(), Qt::Key_Return);
    QLabel* const result = child<QLabel>(conversion.get(), "Label1");
    QTRY_VERIFY(result->isVisible());
    result->setFocus(Qt::TabFocusReason);
    QTest::keyClick(conversion->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = child<QMenu>(conversion.get(), "ResultMenu");
    QTRY_VERIFY(menu->isVisible());

    QStringList seen;
    QVERIFY(insideModal(
        [&] { QTest::keyClick(menu, Qt::Key_T); },
        [&](QWidget* modal) {
            QTRY_VERIFY(modal->isActiveWindow());
            seen << modal->windowTitle() << shown(modal, "LabImporteValor")
                 << child<QComboBox>(modal, "CBClase")->currentText()
                 << QString::number(
                        child<QDateEdit>(modal, "DEDesde")->date().daysTo(child<QDateEdit>(modal, "DEHasta")->date()))
                 << shown(modal, "LabResultado");
            QCOMPARE(child<QDateEdit>(modal, "DEHasta")->date(), QDate::currentDate());
            QVERIFY(!actionsEnabled(modal));
            QTest::keyClick(modal, Qt::Key_R, Qt::AltModifier);
            QTRY_VERIFY(!modal->isVisible());
        }));
    const QDate today = QDate::currentDate();
    QCOMPARE(seen, (QStringList{"Intereses", "20.000 euros", "interés legal del dinero",
                                QString::number(today.addYears(-1).daysTo(today)), QString()}));
    QTRY_VERIFY(conversion->isActiveWindow());
}

void TstIntereses::examples_data()
{
    QTest::addColumn<QStringList>("example");
    for (const QStringList& row : exampleRows())
        QTest::newRow(qPrintable(row.at(0))) << row;
}

// The library's examples through the window: P1 (745,21 €) and P2 (20,00 €)
// as published; E1 to E5 worked by whoever compiled the rates table, a
// second computation rather than a publisher's (ejemplos.md). The amount
// comes as the conversion window reads it: its digits, without grouping.
void TstIntereses::examples()
{
    QFETCH(QStringList, example);
    const QString kind = example.at(1);
    const QString principal = QString(example.at(2)).remove(u'.');
    const bool euros = example.at(3) == QLatin1String("EUR");

    auto w = makeWindow(euros, principal);
    QVERIFY(showActive(*w));
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseKind(w.get(), kind);
    typeDate(w.get(), "DEDesde", example.at(4));
    typeDate(w.get(), "DEHasta", example.at(5));
    if (kind == QLatin1String("procesal"))
        typeDate(w.get(), "DESentencia", example.at(6));
    QVERIFY(calculate(w.get()));
    QCOMPARE(messages.seen().size(), 0);

    const QString unit = example.at(8) == QLatin1String("EUR") ? QStringLiteral(" euros") : QStringLiteral(" pesetas");
    QCOMPARE(shown(w.get(), "LabResultado"), example.at(7) + unit);
    QVERIFY(!shown(w.get(), "LabLetra").isEmpty());
    const QStringList lines = tableLines(w.get(), "TablaIntereses");
    const QStringList stretches = example.at(9).split(u'|');
    QCOMPARE(lines.size(), stretches.size() + 1);
    for (qsizetype i = 0; i < stretches.size(); ++i)
        QCOMPARE(lines.at(i).split(u'|').at(6), stretches.at(i));
    QCOMPARE(lines.constLast().split(u'|').at(0), QStringLiteral("Total"));
    QCOMPARE(lines.constLast().split(u'|').at(6), example.at(7));
    if (example.at(0) == QLatin1String("P1")) {
        QCOMPARE(shown(w.get(), "LabLetra"),
                 QStringLiteral("setecientos cuarenta y cinco euros con veintiún céntimos"));
        QCOMPARE(shown(w.get(), "LabTotal"), QStringLiteral("20.745,21 euros"));
    }
}

// The judgment's date is asked for the mora procesal alone, and the rate of
// the first day for the demora alone.
void TstIntereses::fieldsOfTheirKind()
{
    auto w = makeWindow(true, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    QStringList seen;
    for (const char* kind : {"legal", "demora", "procesal"}) {
        chooseKind(w.get(), QString::fromLatin1(kind));
        seen << QStringLiteral("%1 %2 %3")
                    .arg(QLatin1String(kind))
                    .arg(child(w.get(), "DESentencia")->isEnabled())
                    .arg(child(w.get(), "CBTipoInicio")->isEnabled());
    }
    QCOMPARE(seen, (QStringList{"legal 0 0", "demora 0 1", "procesal 1 0"}));
}

// A payment goes to the list as typed; "Quitar pago" takes the one chosen
// off it. P1 with 1.000 € paid on 30 June 2009: the payment takes the 249,32
// € accrued to that day (20.000 × 5 × 91 / 36.500, by hand from the
// published example's rate) and 750,68 € off the principal.
void TstIntereses::paymentsListedAndTakenOff()
{
    auto w = makeWindow(true, QStringLiteral("20000"));
    QVERIFY(showActive(*w));
    QVERIFY(!child(w.get(), "BQuitarPago")->isEnabled());
    chooseKind(w.get(), QStringLiteral("demora"));
    typeDate(w.get(), "DEDesde", QStringLiteral("2009-03-31"));
    typeDate(w.get(), "DEHasta", QStringLiteral("2009-12-28"));
    addPayment(w.get(), QStringLiteral("2009-06-30"), QStringLiteral("1000,00"));
    addPayment(w.get(), QStringLiteral("2009-09-30"), QStringLiteral("5,00"));
    QCOMPARE(tableLines(w.get(), "TablaPagos"), (QStringList{"30/06/2009|1000,00", "30/09/2009|5,00"}));
    QVERIFY(child<QLineEdit>(w.get(), "EImportePago")->text().isEmpty());
    child<QTableWidget>(w.get(), "TablaPagos")->selectRow(1);
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::AltModifier);
    QTRY_COMPARE(tableLines(w.get(), "TablaPagos"), QStringList{"30/06/2009|1000,00"});
    QVERIFY(calculate(w.get()));
    const QStringList lines = tableLines(w.get(), "TablaIntereses");
    QCOMPARE(lines.value(0).split(u'|').mid(0, 7), (QStringList{"01/04/2009", "30/06/2009", "91", "365",
                                                                "5\u00a0% RDL 3/2009, art. 1", "20.000,00", "249,32"}));
    QCOMPARE(lines.value(1).split(u'|').mid(4, 3), (QStringList{"Pago de 1.000,00", "-750,68", "-249,32"}));
    QCOMPARE(lines.value(2).split(u'|').at(5), QStringLiteral("19.249,32"));
}

// Any change of a field, or of the payments, hides the answer shown.
void TstIntereses::changedFieldHidesTheAnswer()
{
    auto w = makeWindow(true, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    typeDate(w.get(), "DEDesde", QStringLiteral("2020-01-31"));
    const auto changes = std::initializer_list<std::function<void()>>{
        [&] { typeDate(w.get(), "DEHasta", QStringLiteral("2025-01-31")); },
        [&] { chooseKind(w.get(), QStringLiteral("demora")); },
        [&] { typeDate(w.get(), "DEDesde", QStringLiteral("2021-01-31")); },
        [&] { addPayment(w.get(), QStringLiteral("2022-01-31"), QStringLiteral("10")); },
        [&] { QTest::keyClick(w.get(), Qt::Key_Q, Qt::AltModifier); },
    };
    for (const auto& change : changes) {
        QVERIFY(calculate(w.get()));
        QVERIFY(actionsEnabled(w.get()));
        change();
        QTRY_VERIFY(!child(w.get(), "LabResultado")->isVisible());
        QVERIFY(!child(w.get(), "BCopiar")->isEnabled());
        QCOMPARE(tableLines(w.get(), "TablaIntereses"), QStringList());
    }
}

void TstIntereses::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("dates");   // DESDE, HASTA, the judgment's if any
    QTest::addColumn<QStringList>("payment"); // date and amount, if any
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    QTest::newRow("HASTA before DESDE")
        << "legal" << QStringList{"2020-06-30", "2020-01-31"} << QStringList()
        << "La fecha final (31 de enero de 2020) es anterior a la del vencimiento (30 de junio de 2020)."
        << "DEHasta";
    QTest::newRow("a day before the table")
        << "legal" << QStringList{"1984-06-30", "1990-01-31"} << QStringList()
        << "Los intereses correrían desde el 1 de julio de 1984, antes del 1 de enero de 1985, el primer día "
           "de la tabla de tipos."
        << "DEDesde";
    QTest::newRow("a judgment after HASTA")
        << "procesal" << QStringList{"2020-06-30", "2021-01-31", "2021-02-28"} << QStringList()
        << "La sentencia, del 28 de febrero de 2021, es posterior a la fecha final (31 de enero de 2021): no hay "
           "ningún día de interés procesal."
        << "DESentencia";
    QTest::newRow("a payment larger than what is owed")
        << "legal" << QStringList{"2020-06-30", "2021-01-31"} << QStringList{"2020-12-31", "5000"}
        << "El pago del 31 de diciembre de 2020, de 5000 euros, es mayor que todo lo debido ese día: 1.014,08 "
           "euros."
        << "TablaPagos";
    QTest::newRow("a payment that is not an amount")
        << "legal" << QStringList{"2020-06-30", "2021-01-31"} << QStringList{"2020-12-31", "diez"}
        << "«diez» no es un importe: escríbalo como 1.000.000 o 6.010,12."
        << "TablaPagos";
}

// A question the library refuses brings up its message, shows nothing, and
// puts the focus on the field refused; a payment refused is chosen in the
// list.
void TstIntereses::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, dates);
    QFETCH(QStringList, payment);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    auto w = makeWindow(true, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    chooseKind(w.get(), kind);
    typeDate(w.get(), "DEDesde", dates.at(0));
    typeDate(w.get(), "DEHasta", dates.at(1));
    if (dates.size() > 2)
        typeDate(w.get(), "DESentencia", dates.at(2));
    if (!payment.isEmpty()) {
        addPayment(w.get(), QStringLiteral("2020-07-31"), QStringLiteral("1"));
        addPayment(w.get(), payment.at(0), payment.at(1));
        child<QTableWidget>(w.get(), "TablaPagos")->selectRow(0);
    }
    {
        ModalAnswerer messages(ModalAnswerer::everyMessageBox);
        QTest::keyClick(w.get(), Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.problems(), QStringList());
    }
    QTRY_VERIFY(w->isActiveWindow());
    QVERIFY(!child(w.get(), "LabResultado")->isVisible());
    QVERIFY(!actionsEnabled(w.get()));
    QTRY_COMPARE(QApplication::focusWidget(), child(w.get(), qPrintable(focus)));
    if (!payment.isEmpty())
        QCOMPARE(child<QTableWidget>(w.get(), "TablaPagos")->currentRow(), 1);
}

// Tab goes round the fields in the order of the layout; the mnemonics reach
// them and press the buttons.
void TstIntereses::keyboard()
{
    auto w = makeWindow(true, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    QCOMPARE(QApplication::focusWidget(), child(w.get(), "CBClase"));
    chooseKind(w.get(), QStringLiteral("procesal"));
    addPayment(w.get(), QStringLiteral("2026-06-30"), QStringLiteral("1"));
    child(w.get(), "CBClase")->setFocus(Qt::TabFocusReason);
    const QStringList order{"DEDesde",     "DEHasta",    "DESentencia", "DEPago",         "EImportePago", "BAnadirPago",
                            "BQuitarPago", "TablaPagos", "BCalcular",   "TablaIntereses", "BCerrar",      "CBClase"};
    // A date field takes Tab from one of its parts to the next, as Qt's
    // date fields do: it is visited once.
    QStringList visited;
    for (int keys = 0; visited.size() < order.size() && keys < 4 * order.size(); ++keys) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus && qobject_cast<QAbstractSpinBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        const QString name = focus ? focus->objectName() : QString();
        if (visited.isEmpty() || visited.constLast() != name)
            visited << name;
    }
    QCOMPARE(visited, order);
    for (const auto& [key, field] :
         {std::pair{Qt::Key_D, "DEDesde"}, std::pair{Qt::Key_H, "DEHasta"}, std::pair{Qt::Key_S, "DESentencia"},
          std::pair{Qt::Key_E, "DEPago"}, std::pair{Qt::Key_O, "EImportePago"}, std::pair{Qt::Key_L, "CBClase"}}) {
        QTest::keyClick(w.get(), key, Qt::AltModifier);
        const auto focused = [&w, field = field] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == child(w.get(), field) || focus->parentWidget() == child(w.get(), field));
        };
        QTRY_VERIFY2(focused(), field);
    }
    QTest::keyClick(w.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!w->isVisible());
}

// "Guardar justificante…" saves the liquidación, every row of its table
// read back; "Imprimir justificante…" prints the same page.
void TstIntereses::liquidacion()
{
    auto w = makeWindow(true, QStringLiteral("20000"));
    w->setDialogs(answers.dialogs());
    QVERIFY(showActive(*w));
    chooseKind(w.get(), QStringLiteral("demora"));
    typeDate(w.get(), "DEDesde", QStringLiteral("2009-03-31"));
    typeDate(w.get(), "DEHasta", QStringLiteral("2009-12-28"));
    QVERIFY(calculate(w.get()));
    QTest::keyClick(w.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("745,21"));
    answers.savePath = folder.filePath(QStringLiteral("liquidacion.pdf"));
    answers.printFile = folder.filePath(QStringLiteral("liquidacion-impresa.pdf"));
    QTest::keyClick(w.get(), Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(answers.savePath));
    QTest::keyClick(w.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(answers.printFile));

    const QString text = laidOutText(answers.savePath);
    for (const char* expected : {"Liquidación de intereses", "interés de demora tributario", "20000 euros",
                                 "31 de marzo de 2009", "28 de diciembre de 2009", "745,21 euros", "20.745,21 euros",
                                 "Reglas aplicadas", "art. 1109", "Cambix 1.0.0"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)),
                 qPrintable(QStringLiteral("\"%1\" not in: %2").arg(QString::fromUtf8(expected), text)));
    for (const QString& line : tableLines(w.get(), "TablaIntereses"))
        QVERIFY2(text.contains(line.split(u'|', Qt::SkipEmptyParts).join(u' ').simplified()), qPrintable(line));
    QCOMPARE(pageCount(answers.savePath), 1);
    QTRY_COMPARE(pageText(answers.printFile), pageText(answers.savePath));
}

CAMBIX_WINDOW_TEST_MAIN_COMMA(TstIntereses)
#include "tst_intereses.moc"
