// SPDX-License-Identifier: MIT
// The yearly updates of an amount: the conversion window's result menu opens
// them with the amount typed; the window asks the library (annual_update.h)
// and shows its answer, held here to the figures INE and the IRAV's worked
// examples publish (tests/annual_update/fixtures, whose README names their
// sources); refusals are the library's messages, with the focus on the field
// refused; and the justificante, read back with poppler-utils.
//
// main() sets the numeric locale to Spain's, so amounts read "1.022,00".

#include "modal_answerer.h"
#include "pdf_text.h"
#include "window_test.h"

#include "windows/anuales.h"
#include "windows/ipc_source.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The rows of a fixture, its header left out.
QList<QStringList> fixture(const char* name)
{
    QFile file(QStringLiteral(CAMBIX_ANNUAL_FIXTURES "/%1").arg(QLatin1String(name)));
    QList<QStringList> rows;
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    file.readLine();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty())
            rows << line.split(u',');
    }
    return rows;
}

// "2024-11" as a month list and a year field take it, chosen as a user
// chooses it: the list from its first item down, the year typed over.
void chooseMonth(QWidget* window, const char* prefix, const QString& iso)
{
    auto* month = child<QComboBox>(window, qPrintable(QStringLiteral("CBMes%1").arg(QLatin1String(prefix))));
    auto* year = child<QSpinBox>(window, qPrintable(QStringLiteral("SEAnyo%1").arg(QLatin1String(prefix))));
    year->setFocus(Qt::TabFocusReason);
    QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(year, iso.left(4));
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_Home);
    for (int i = 1; i < iso.mid(5, 2).toInt(); ++i)
        QTest::keyClick(month, Qt::Key_Down);
}

QString chosenMonth(QWidget* window, const char* prefix)
{
    return QStringLiteral("%1 %2").arg(
        child<QComboBox>(window, qPrintable(QStringLiteral("CBMes%1").arg(QLatin1String(prefix))))->currentText(),
        child<QSpinBox>(window, qPrintable(QStringLiteral("SEAnyo%1").arg(QLatin1String(prefix))))->text());
}

QString plusMonths(const QString& iso, int months)
{
    const int ordinal = iso.left(4).toInt() * 12 + iso.mid(5, 2).toInt() - 1 + months;
    return QStringLiteral("%1-%2").arg(ordinal / 12).arg(ordinal % 12 + 1, 2, 10, QLatin1Char('0'));
}

// A housing lease signed on 1 December 2023, as the IRAV's examples are.
void housingLease(QWidget* window)
{
    auto* document = child<QComboBox>(window, "CBDocumento");
    document->setFocus(Qt::TabFocusReason);
    QTest::keyClick(document, Qt::Key_Home);
    auto* signedOn = child<QDateEdit>(window, "DEFirma");
    signedOn->setDate(QDate(2023, 12, 1));
}

QString shown(QWidget* window, const char* name)
{
    auto* label = child<QLabel>(window, name);
    return label->isVisible() ? label->text() : QString();
}

// The table as the window shows it: its header, then its rows, each a line
// of its cells separated by "|".
QStringList tableLines(QWidget* window)
{
    auto* table = child<QTableWidget>(window, "TablaAnual");
    QStringList lines;
    QStringList header;
    for (int column = 0; column < table->columnCount(); ++column)
        header << table->horizontalHeaderItem(column)->text();
    if (!header.isEmpty())
        lines << header.join(u'|');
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

std::unique_ptr<TAnuales> makeWindow(bool euros, const QString& typed)
{
    return std::make_unique<TAnuales>(typed, euros, ",", IpcSource{});
}

// Presses "Calcular" with its mnemonic and waits for the answer.
bool calculate(QWidget* window)
{
    QTest::keyClick(window, Qt::Key_U, Qt::AltModifier);
    return QTest::qWaitFor([window] { return child(window, "LabResultado")->isVisible(); });
}

} // namespace

class TstAnuales : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }

    void menuEntryOpensTheWindow();
    void iravWorkedExamples_data();
    void iravWorkedExamples();
    void ineDecemberRatesYearByYear();
    void owedWithAFixedPayment();
    void followsTheFirstMonthUntilChosen();
    void housingAnswersOnlyForHousing();
    void changedFieldHidesTheAnswer();
    void refusals_data();
    void refusals();
    void keyboard();
    void justificante();

private:
    QTemporaryDir folder;
    DialogAnswers answers;
};

void TstAnuales::initTestCase()
{
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    QVERIFY(folder.isValid());
    QVERIFY(!fixture("irav_ejemplos.csv").isEmpty());
}

void TstAnuales::init()
{
    QGuiApplication::clipboard()->clear();
    answers = DialogAnswers{};
}

// "Actualizaciones anuales…" in the result's menu opens the window with the
// amount typed, in its currency, and nothing calculated yet.
void TstAnuales::menuEntryOpensTheWindow()
{
    auto conversion = makeConversionWindow();
    QVERIFY(showActive(*conversion));
    child<QRadioButton>(conversion.get(), "RadioGrupo1_0")->click();
    QTest::keyClicks(conversion->focusWidget(), "50000");
    QTest::keyClick(conversion->focusWidget(), Qt::Key_Return);
    QLabel* const result = child<QLabel>(conversion.get(), "Label1");
    QTRY_VERIFY(result->isVisible());
    result->setFocus(Qt::TabFocusReason);
    QTest::keyClick(conversion->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = child<QMenu>(conversion.get(), "ResultMenu");
    QTRY_VERIFY(menu->isVisible());

    QStringList seen;
    QVERIFY(insideModal([&] { QTest::keyClick(menu, Qt::Key_U); },
                        [&](QWidget* modal) {
                            QTRY_VERIFY(modal->isActiveWindow());
                            seen << modal->windowTitle() << shown(modal, "LabImporteValor")
                                 << chosenMonth(modal, "Inicio") << chosenMonth(modal, "Referencia")
                                 << chosenMonth(modal, "Hasta") << shown(modal, "LabResultado");
                            QVERIFY(!actionsEnabled(modal));
                            QTest::keyClick(modal, Qt::Key_R, Qt::AltModifier);
                            QTRY_VERIFY(!modal->isVisible());
                        }));
    QCOMPARE(seen, (QStringList{"Actualizaciones anuales", "50.000 pesetas", "diciembre 2001", "octubre 2001",
                                "septiembre 2026", QString()}));
    QTRY_VERIFY(conversion->isActiveWindow());
}

void TstAnuales::iravWorkedExamples_data()
{
    QTest::addColumn<QString>("rent");      // as the conversion window reads it
    QTest::addColumn<QString>("iravMonth"); // whose IRAV caps the update
    QTest::addColumn<QString>("irav");
    QTest::addColumn<QString>("updated");
    for (const QStringList& row : fixture("irav_ejemplos.csv")) {
        QTest::addRow("IRAV of %s", qPrintable(row.at(1))) << row.at(0) << row.at(1) << row.at(2) << row.at(3);
    }
}

// data/irav/README.md's worked examples through the window: a housing lease
// signed after 26 May 2023, first month ten months before the IRAV's, so
// that its reference month (the default, two months before) is a year
// before the IRAV's, updated once.
void TstAnuales::iravWorkedExamples()
{
    QFETCH(QString, rent);
    QFETCH(QString, iravMonth);
    QFETCH(QString, irav);
    QFETCH(QString, updated);

    auto w = makeWindow(true, rent);
    QVERIFY(showActive(*w));
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseMonth(w.get(), "Inicio", plusMonths(iravMonth, -10));
    chooseMonth(w.get(), "Hasta", plusMonths(iravMonth, 2));
    housingLease(w.get());
    QVERIFY(calculate(w.get()));
    QCOMPARE(messages.seen().size(), 0);

    // The published figure with its thousands grouped, as the window writes
    // every amount.
    QString published = updated;
    published.replace(u'.', u',');
    for (qsizetype at = published.indexOf(u',') - 3; at > 0; at -= 3)
        published.insert(at, u'.');
    QCOMPARE(shown(w.get(), "LabResultado"), published + QStringLiteral(" euros"));
    QVERIFY(!shown(w.get(), "LabLetra").isEmpty());
    QString cap = irav;
    cap.replace(u'.', u',');
    const QStringList lines = tableLines(w.get());
    QCOMPARE(lines.size(), 2);
    const QStringList cells = lines.at(1).split(u'|');
    QCOMPARE(cells.at(0), plusMonths(iravMonth, 2));
    QCOMPARE(cells.at(1), plusMonths(iravMonth, -12));
    QCOMPARE(cells.at(2), iravMonth);
    QCOMPARE(cells.at(4), QStringLiteral("IRAV %1 %").arg(cap));
    QCOMPARE(cells.at(5), cap);
    QVERIFY(actionsEnabled(w.get()));
    if (iravMonth == QLatin1String("2024-11"))
        QCOMPARE(shown(w.get(), "LabLetra"), QStringLiteral("mil veintidós euros"));
}

// INE's December-on-December rates of the general IPC, 2002 to 2024, as
// INE publishes them: a document of February 2002, its reference month
// December 2001 by default, updated every February to 2025, compares each
// December with the one before.
void TstAnuales::ineDecemberRatesYearByYear()
{
    auto w = makeWindow(true, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    chooseMonth(w.get(), "Inicio", QStringLiteral("2002-02"));
    chooseMonth(w.get(), "Hasta", QStringLiteral("2025-02"));
    QVERIFY(calculate(w.get()));
    const QStringList lines = tableLines(w.get());
    QCOMPARE(lines.value(0), QStringLiteral("Efecto|Desde|Hasta|Variación|Límite|Aplicada|Anterior|Nuevo|Moneda"));
    const QList<QStringList> rates = fixture("ine_diciembre.csv");
    QCOMPARE(lines.size(), rates.size() + 1);
    for (qsizetype i = 0; i < rates.size(); ++i) {
        const QStringList cells = lines.at(i + 1).split(u'|');
        const int year = rates.at(i).at(0).toInt();
        QString rate = rates.at(i).at(1);
        rate.replace(u'.', u',');
        QCOMPARE(cells.at(0), QStringLiteral("%1-02").arg(year + 1));
        QCOMPARE(cells.at(1), QStringLiteral("%1-12").arg(year - 1));
        QCOMPARE(cells.at(2), QStringLiteral("%1-12").arg(year));
        QCOMPARE(cells.at(3), rate);
        QCOMPARE(cells.at(5), rate);
        // Each year starts from the year before's new amount.
        if (i > 0)
            QCOMPARE(cells.at(6), lines.at(i).split(u'|').at(7));
    }
    QCOMPARE(shown(w.get(), "LabResultado"), lines.constLast().split(u'|').at(7) + QStringLiteral(" euros"));
}

// The first IRAV example with 1.000 € paid every month from its first: what
// is owed is the month of the update, 1.022,00 € due and 1.000,00 € paid
// (no publisher has this figure: it follows from the example's by hand).
void TstAnuales::owedWithAFixedPayment()
{
    auto w = makeWindow(true, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    chooseMonth(w.get(), "Inicio", QStringLiteral("2024-01"));
    chooseMonth(w.get(), "Hasta", QStringLiteral("2025-01"));
    housingLease(w.get());
    QVERIFY(!child(w.get(), "EPagado")->isEnabled());
    child<QCheckBox>(w.get(), "CBPagado")->click();
    QVERIFY(child(w.get(), "EPagado")->isEnabled());
    QCOMPARE(chosenMonth(w.get(), "Debido"), QStringLiteral("enero 2024"));
    QTest::keyClicks(child(w.get(), "EPagado"), "1000,00");
    QVERIFY(calculate(w.get()));
    QCOMPARE(shown(w.get(), "LabDebido"), QStringLiteral("22,00 euros"));
    QCOMPARE(shown(w.get(), "LabResultado"), QStringLiteral("1.022,00 euros"));
    const QString detail = child<QPlainTextEdit>(w.get(), "MemoDetalle")->toPlainText();
    QVERIFY2(detail.contains(QStringLiteral("art. 1966 del Código Civil")), qPrintable(detail));
}

// The reference month is two months before the first month, and the first
// month owed the first month, until the user chooses them; the stop is the
// data's last month.
void TstAnuales::followsTheFirstMonthUntilChosen()
{
    auto w = makeWindow(true, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    QCOMPARE(chosenMonth(w.get(), "Inicio"), QStringLiteral("enero 2002"));
    QCOMPARE(chosenMonth(w.get(), "Referencia"), QStringLiteral("noviembre 2001"));
    QCOMPARE(chosenMonth(w.get(), "Hasta"), QStringLiteral("septiembre 2026"));
    chooseMonth(w.get(), "Inicio", QStringLiteral("2010-03"));
    QCOMPARE(chosenMonth(w.get(), "Referencia"), QStringLiteral("enero 2010"));
    QCOMPARE(chosenMonth(w.get(), "Debido"), QStringLiteral("marzo 2010"));
    chooseMonth(w.get(), "Referencia", QStringLiteral("2009-12"));
    chooseMonth(w.get(), "Inicio", QStringLiteral("2011-03"));
    QCOMPARE(chosenMonth(w.get(), "Referencia"), QStringLiteral("diciembre 2009"));
    QCOMPARE(chosenMonth(w.get(), "Debido"), QStringLiteral("marzo 2011"));
    QCOMPARE(chosenMonth(w.get(), "Hasta"), QStringLiteral("septiembre 2026"));
}

// The signing date and the lease's three answers are asked for a housing
// lease alone.
void TstAnuales::housingAnswersOnlyForHousing()
{
    auto w = makeWindow(false, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    auto* document = child<QComboBox>(w.get(), "CBDocumento");
    const QStringList housing{"DEFirma", "CBGranTenedor", "CBPactado", "CBSobreLimite"};
    QStringList kinds;
    for (int i = 0; i < document->count(); ++i) {
        document->setCurrentIndex(i);
        kinds << document->currentText();
        for (const QString& field : housing)
            QCOMPARE(child(w.get(), qPrintable(field))->isEnabled(), i == 0);
    }
    QCOMPARE(kinds,
             (QStringList{"arrendamiento de vivienda", "arrendamiento de local u otro uso distinto del de vivienda",
                          "pensión", "otro documento"}));
    QCOMPARE(document->currentText(), QStringLiteral("otro documento"));
}

// Any change of a field hides the answer shown until "Calcular" again.
void TstAnuales::changedFieldHidesTheAnswer()
{
    auto w = makeWindow(true, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    chooseMonth(w.get(), "Inicio", QStringLiteral("2020-01"));
    const auto changes = std::initializer_list<std::function<void()>>{
        [&] { child<QCheckBox>(w.get(), "CBSoloAlza")->click(); },
        [&] { chooseMonth(w.get(), "Hasta", QStringLiteral("2025-01")); },
        [&] { chooseMonth(w.get(), "Referencia", QStringLiteral("2019-10")); },
        [&] { child<QComboBox>(w.get(), "CBDocumento")->setCurrentIndex(2); },
        [&] { child<QCheckBox>(w.get(), "CBPagado")->click(); },
    };
    for (const auto& change : changes) {
        QVERIFY(calculate(w.get()));
        QVERIFY(actionsEnabled(w.get()));
        QVERIFY(tableLines(w.get()).size() > 1);
        change();
        QVERIFY(!child(w.get(), "LabResultado")->isVisible());
        QVERIFY(!child(w.get(), "BCopiar")->isEnabled() && !child(w.get(), "BGuardar")->isEnabled());
        QCOMPARE(tableLines(w.get()), QStringList());
    }
}

void TstAnuales::refusals_data()
{
    QTest::addColumn<bool>("euros");
    QTest::addColumn<QStringList>("steps"); // "Prefix=AAAA-MM", "paid=TEXT", "housing"
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    QTest::newRow("a stop past the data")
        << true << QStringList{"Inicio=2020-01", "Hasta=2027-01"}
        << "La actualización de enero de 2027 necesita el IPC de noviembre de 2026, y los datos llegan a "
           "septiembre de 2026: pare antes de enero de 2027."
        << "CBMesHasta";
    QTest::newRow("a reference after the first month")
        << true << QStringList{"Inicio=2020-01", "Referencia=2020-03"}
        << "El mes de referencia, marzo de 2020, es posterior al primer mes del documento, enero de 2020: la "
           "primera actualización parte de un IPC ya publicado."
        << "CBMesReferencia";
    QTest::newRow("euros before the euro")
        << true << QStringList{"Inicio=1990-01"}
        << "Un documento de enero de 1990 no puede estar en euros: el euro existe desde enero de 1999."
        << "CBMesInicio";
    QTest::newRow("a payment that is not an amount")
        << false << QStringList{"Inicio=1995-06", "paid=mil"} << "El importe pagado, «mil»: no es un importe."
        << "EPagado";
}

// A question the library refuses brings up its message, shows nothing, and
// puts the focus on the field refused.
void TstAnuales::refusals()
{
    QFETCH(bool, euros);
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    auto w = makeWindow(euros, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    for (const QString& step : steps) {
        const QString what = step.section(u'=', 0, 0);
        const QString value = step.section(u'=', 1);
        if (what == QLatin1String("paid")) {
            child<QCheckBox>(w.get(), "CBPagado")->click();
            QTest::keyClicks(child(w.get(), "EPagado"), value);
        } else {
            chooseMonth(w.get(), qPrintable(what), value);
        }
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
}

// Tab goes round the fields in the order of the layout; the mnemonics reach
// the fields and press the buttons.
void TstAnuales::keyboard()
{
    auto w = makeWindow(false, QStringLiteral("50000"));
    QVERIFY(showActive(*w));
    QCOMPARE(QApplication::focusWidget(), child(w.get(), "CBMesInicio"));
    child<QComboBox>(w.get(), "CBDocumento")->setCurrentIndex(0);
    child<QCheckBox>(w.get(), "CBPagado")->click();
    child(w.get(), "CBMesInicio")->setFocus(Qt::TabFocusReason);
    const QStringList order{"SEAnyoInicio",  "CBMesReferencia", "SEAnyoReferencia", "CBMesHasta",    "SEAnyoHasta",
                            "CBSoloAlza",    "CBDocumento",     "DEFirma",          "CBGranTenedor", "CBPactado",
                            "CBSobreLimite", "CBPagado",        "EPagado",          "CBMesDebido",   "SEAnyoDebido",
                            "BCalcular",     "TablaAnual",      "BCerrar",          "CBMesInicio"};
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

    for (const auto& [key, field] : {std::pair{Qt::Key_N, "CBMesReferencia"}, std::pair{Qt::Key_H, "CBMesHasta"},
                                     std::pair{Qt::Key_D, "CBDocumento"}, std::pair{Qt::Key_F, "DEFirma"},
                                     std::pair{Qt::Key_B, "CBMesDebido"}, std::pair{Qt::Key_I, "CBMesInicio"}}) {
        QTest::keyClick(w.get(), key, Qt::AltModifier);
        // A date field's focus may be on its line edit.
        const auto focused = [&w, field = field] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == child(w.get(), field) || focus->parentWidget() == child(w.get(), field));
        };
        QTRY_VERIFY2(focused(), field);
    }
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(child<QCheckBox>(w.get(), "CBSoloAlza")->isChecked());
    QTest::keyClick(w.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!w->isVisible());
}

// "Guardar justificante…" saves the page of the answer, every row of its
// table read back; "Imprimir justificante…" prints the same page.
void TstAnuales::justificante()
{
    auto w = makeWindow(true, QStringLiteral("1000"));
    w->setDialogs(answers.dialogs());
    QVERIFY(showActive(*w));
    chooseMonth(w.get(), "Inicio", QStringLiteral("2024-01"));
    chooseMonth(w.get(), "Hasta", QStringLiteral("2025-01"));
    housingLease(w.get());
    QVERIFY(calculate(w.get()));
    QTest::keyClick(w.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1022,00"));
    answers.savePath = folder.filePath(QStringLiteral("anual.pdf"));
    answers.printFile = folder.filePath(QStringLiteral("anual-impreso.pdf"));
    QTest::keyClick(w.get(), Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(answers.savePath));
    QTest::keyClick(w.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(answers.printFile));

    const QString text = laidOutText(answers.savePath);
    for (const char* expected : {"Justificante de actualizaciones anuales con el IPC", "arrendamiento de vivienda",
                                 "1.000,00 euros", "enero de 2024", "1 de diciembre de 2023", "1.022,00 euros",
                                 "mil veintidós euros", "Límites legales aplicados", "IRAV 2,20 %",
                                 "Elaboración propia con datos extraídos del sitio web del INE", "Cambix 1.0.0"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)),
                 qPrintable(QStringLiteral("\"%1\" not in: %2").arg(QString::fromUtf8(expected), text)));
    for (const QString& line : tableLines(w.get()))
        QVERIFY2(text.contains(line.split(u'|', Qt::SkipEmptyParts).join(u' ').simplified()), qPrintable(line));
    const int pages = pageCount(answers.savePath);
    QVERIFY(pages >= 1);
    QCOMPARE(text.contains(QStringLiteral("Página %1 de %1").arg(pages)), pages > 1);
    QTRY_COMPARE(pageText(answers.printFile), pageText(answers.savePath));
}

CAMBIX_WINDOW_TEST_MAIN_COMMA(TstAnuales)
#include "tst_anuales.moc"
