// SPDX-License-Identifier: MIT
// What Qt hands to a screen reader about each window, in every state a user
// can bring it to: every control that takes the focus has a name to speak
// (without the "&" of its mnemonic) and every hint is its description. The
// AT-SPI check (tests/accessibility) reads the same through the real bus;
// this one needs no bus and also covers the help window.
#include "modal_answerer.h"
#include "window_test.h"
#include "windows/actualizacion.h"
#include "windows/anuales.h"
#include "windows/aplicc.h"
#include "windows/intereses.h"
#include "windows/ipc_source.h"
#include "windows/m_ayuda.h"
#include "windows/present.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One line per focusable control: "name|role|description".
QStringList focusableControls(QAccessibleInterface* root)
{
    QStringList found;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        const QAccessible::State state = node->state();
        if (node != root && state.focusable && !state.invisible)
            found << QStringLiteral("%1|%2|%3")
                         .arg(node->text(QAccessible::Name))
                         .arg(node->role())
                         .arg(node->text(QAccessible::Description));
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i))
                walk(child);
        }
    };
    walk(root);
    return found;
}

QString line(const char* name, QAccessible::Role role, const char* description = "")
{
    return QStringLiteral("%1|%2|%3").arg(QString::fromUtf8(name)).arg(role).arg(QString::fromUtf8(description));
}

const QAccessible::Role kField = QAccessible::EditableText;
const QAccessible::Role kButton = QAccessible::Button;

} // namespace

class TstAccessible : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }
    void presentation();
    void help_data();
    void help();
    void conversion_data();
    void conversion();
    void update();
    void yearly();
    void interest();
};

void TstAccessible::presentation()
{
    TFicha1 w;
    QVERIFY(showActive(w));
    QCOMPARE(focusableControls(QAccessible::queryAccessibleInterface(&w)),
             (QStringList{
                 line("Valor del Euro en pesetas", kField, "Seis cifras: tres enteras y tres decimales"),
                 line("Salir", kButton, " Pulsar para Salir del programa"),
                 line("Versión del programa", kField),
                 line("Instrucciones", kField),
                 line("Continuar", kButton, " Pulsar para hacer la transformación"),
             }));
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(w.findChild<QWidget*>("Image1"));
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Silueta de una ciudad de noche"));
    QCOMPARE(picture->role(), QAccessible::Graphic);
}

// One case a line.
// clang-format off
void TstAccessible::help_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("name");
    QTest::newRow("Sobre el autor") << "MemAutor"
                                    << "Sobre el autor";
    QTest::newRow("Modo Grafico") << "MemGraf"
                                  << "Modo Grafico";
    QTest::newRow("Sobre el programa") << "MemProg"
                                       << "Sobre el programa";
}
// clang-format on

void TstAccessible::help()
{
    QFETCH(QString, memo);
    QFETCH(QString, name);

    TAyuda help;
    help.findChild<QWidget*>(memo)->setVisible(true);
    QVERIFY(showActive(help));
    QCOMPARE(focusableControls(QAccessible::queryAccessibleInterface(&help)),
             (QStringList{line(qPrintable(name), kField), line("OK", kButton)}));
}

// One case a line.
// clang-format off
void TstAccessible::conversion_data()
{
    QTest::addColumn<QString>("direction"); // the item chosen, if any
    QTest::addColumn<QStringList>("controls");

    const QString bottom[] = {
        line("Valor Euro o Salir", kButton, " Pulsar cambiar el valor para el Euro o para \" Salir \"."),
        line("Inicilizar", kButton, "Pulsar para hacer otra transformación. "),
    };
    const QString ver = line("Ver", kButton, " Pulse para ver la transformación  o pulse \" Intro \".");
    QTest::newRow("choice") << QString()
                            << QStringList{bottom[0], bottom[1], line("Pesetas a Euros", QAccessible::RadioButton),
                                           line("Euros a Pesetas", QAccessible::RadioButton)};
    QTest::newRow("pesetas") << "RadioGrupo1_0"
                             << QStringList{bottom[0], bottom[1], line("Cantidad en pesetas", kField), ver,
                                            line("Instrucciones", kField)};
    QTest::newRow("euros") << "RadioGrupo1_1"
                           << QStringList{bottom[0], bottom[1], ver, line("Cantidad en euros", kField),
                                          line("Instrucciones", kField)};
}
// clang-format on

void TstAccessible::conversion()
{
    QFETCH(QString, direction);
    QFETCH(QStringList, controls);

    TFicha2 w(conversion::kDefaultRate, justificante::RateSource::Default,
              QStringLiteral(" Valor actual del Euro: 166,386 Ptas. "));
    QVERIFY(showActive(w));
    // The item is chosen the way a screen reader chooses it: its toggle
    // action, which checks it without a click.
    if (!direction.isEmpty()) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(w.findChild<QRadioButton*>(direction));
        QVERIFY(item->actionInterface());
        QVERIFY(item->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    // The order of creation, as a screen reader walks the window: the
    // bottom panel's buttons first.
    QCOMPARE(focusableControls(QAccessible::queryAccessibleInterface(&w)), controls);
}

// The update window in the order of creation: the months, "Actualizar", the
// result read as its figure and unit, the data, and the bottom buttons. A
// month list is named by its label, through the relation a screen reader
// follows; on Linux Qt gives the list's own name to the month chosen. (Its
// hidden popup's items are left out.)
void TstAccessible::update()
{
    TActualizacion w(QStringLiteral("1000"), false, ".", IpcSource{});
    QVERIFY(showActive(w));
    // The result and its actions are there once an update is shown.
    w.findChild<QPushButton*>(QStringLiteral("BActualizar"))->click();
    QStringList controls = focusableControls(QAccessible::queryAccessibleInterface(&w));
    controls.removeIf(
        [](const QString& control) { return control.section(u'|', 1, 1).toInt() == QAccessible::ListItem; });
#ifdef Q_OS_UNIX
    const char* months[] = {"diciembre", "septiembre"};
#else
    const char* months[] = {"Mes del importe", "Mes al que se actualiza"};
#endif
    QCOMPARE(controls,
             (QStringList{
                 line(months[0], QAccessible::ComboBox),
                 line("Año del importe", QAccessible::SpinBox),
                 line(months[1], QAccessible::ComboBox),
                 line("Año al que se actualiza", QAccessible::SpinBox),
                 line("Actualizar", kButton, "Pulsar para actualizar el importe o pulse \" Intro \"."),
                 line("10.82 euros", QAccessible::StaticText, "Importe actualizado"),
                 line("Datos del IPC", kField),
                 line("Copiar", kButton, "Copiar el importe actualizado."),
                 line("Guardar justificante…", kButton, "Guardar el justificante de la actualización en PDF."),
                 line("Imprimir justificante…", kButton, "Imprimir el justificante de la actualización."),
                 line("Cerrar", kButton, "Volver a la conversión."),
             }));
    for (const auto& [list, label] :
         {std::pair{"CBMesDesde", "Mes del importe:"}, std::pair{"CBMesHasta", "Actualizar a:"}}) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(w.findChild<QWidget*>(list));
        const auto labels = control->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name), QString::fromUtf8(label));
    }
}

// The controls of a window in the order of creation, the items of a list's
// hidden popup and a table's cells and headers (the table's model, read as
// the table) left out.
QStringList controlsOf(QWidget& window)
{
    QStringList controls = focusableControls(QAccessible::queryAccessibleInterface(&window));
    controls.removeIf([](const QString& control) {
        const int role = control.section(u'|', 1, 1).toInt();
        return role == QAccessible::ListItem || role == QAccessible::Cell || role == QAccessible::ColumnHeader
               || role == QAccessible::RowHeader;
    });
    return controls;
}

// The name a screen reader gives a list: on Linux Qt gives the list's own
// name to the item chosen.
QString listName(const char* chosen, const char* name)
{
#ifdef Q_OS_UNIX
    Q_UNUSED(name);
    return line(chosen, QAccessible::ComboBox);
#else
    Q_UNUSED(chosen);
    return line(name, QAccessible::ComboBox);
#endif
}

// The yearly updates with every field enabled and an answer shown: each
// field named by its label or its own name, the table and the result.
void TstAccessible::yearly()
{
    TAnuales w(QStringLiteral("1000"), true, ".", IpcSource{});
    QVERIFY(showActive(w));
    w.findChild<QComboBox*>(QStringLiteral("CBDocumento"))->setCurrentIndex(0);
    w.findChild<QDateEdit*>(QStringLiteral("DEFirma"))->setDate(QDate(2001, 12, 1));
    w.findChild<QCheckBox*>(QStringLiteral("CBPagado"))->click();
    w.findChild<QLineEdit*>(QStringLiteral("EPagado"))->setText(QStringLiteral("10"));
    w.findChild<QPushButton*>(QStringLiteral("BCalcular"))->click();
    QVERIFY(w.findChild<QWidget*>(QStringLiteral("LabResultado"))->isVisible());
    QCOMPARE(controlsOf(w),
             (QStringList{
                 listName("enero", "Mes de inicio"),
                 line("Año de inicio", QAccessible::SpinBox),
                 listName("noviembre", "Mes de referencia"),
                 line("Año de referencia", QAccessible::SpinBox),
                 listName("septiembre", "Mes hasta el que se actualiza"),
                 line("Año hasta el que se actualiza", QAccessible::SpinBox),
                 line("Solo al alza", QAccessible::CheckBox, "Una variación negativa no baja el importe."),
                 listName("arrendamiento de vivienda", "Documento"),
                 line("Fecha de firma", QAccessible::SpinBox),
                 line("Arrendador gran tenedor", QAccessible::CheckBox),
                 line("Actualización pactada", QAccessible::CheckBox),
                 line("Renta sobre el límite de referencia", QAccessible::CheckBox),
                 line("Pagado al mes:", QAccessible::CheckBox, "Lo pagado cada mes, para calcular lo debido."),
                 line("Pagado al mes", kField),
                 listName("enero", "Mes desde el que se debe"),
                 line("Año desde el que se debe", QAccessible::SpinBox),
                 line("Calcular", kButton, "Pulsar para calcular las actualizaciones o pulse \" Intro \"."),
                 line("Actualizaciones", QAccessible::Table),
                 line("1,638.85 euros", QAccessible::StaticText, "Importe actualizado"),
                 line("Detalle", kField),
                 line("Copiar", kButton, "Copiar el importe actualizado."),
                 line("Guardar justificante…", kButton, "Guardar el justificante de las actualizaciones en PDF."),
                 line("Imprimir justificante…", kButton, "Imprimir el justificante de las actualizaciones."),
                 line("Cerrar", kButton, "Volver a la conversión."),
             }));
}

// The interest window with every field enabled, a payment listed and an
// answer shown.
void TstAccessible::interest()
{
    TIntereses w(QStringLiteral("1000"), true, ".", QDate(2026, 12, 1));
    QVERIFY(showActive(w));
    w.findChild<QComboBox*>(QStringLiteral("CBClase"))->setCurrentIndex(2);
    w.findChild<QLineEdit*>(QStringLiteral("EImportePago"))->setText(QStringLiteral("1"));
    w.findChild<QPushButton*>(QStringLiteral("BAnadirPago"))->click();
    w.findChild<QPushButton*>(QStringLiteral("BCalcular"))->click();
    QVERIFY(w.findChild<QWidget*>(QStringLiteral("LabResultado"))->isVisible());
    QCOMPARE(controlsOf(w),
             (QStringList{
                 listName("interés procesal (mora procesal)", "Clase de interés"),
                 line("Desde", QAccessible::SpinBox),
                 line("Hasta", QAccessible::SpinBox),
                 line("Fecha de la sentencia", QAccessible::SpinBox),
                 line("Tipo del día inicial (art. 58.2 LGT 1963)", QAccessible::CheckBox),
                 line("Fecha del pago", QAccessible::SpinBox),
                 line("Importe del pago", kField),
                 line("Añadir pago", kButton, "Añadir el pago a la lista."),
                 line("Pagos", QAccessible::Table),
                 line("Quitar pago", kButton, "Quitar de la lista el pago elegido."),
                 line("Calcular", kButton, "Pulsar para calcular los intereses o pulse \" Intro \"."),
                 line("Tramos y pagos", QAccessible::Table),
                 line("32.50 euros", QAccessible::StaticText, "Intereses"),
                 line("Detalle", kField),
                 line("Copiar", kButton, "Copiar los intereses."),
                 line("Guardar justificante…", kButton, "Guardar el justificante de la liquidación en PDF."),
                 line("Imprimir justificante…", kButton, "Imprimir el justificante de la liquidación."),
                 line("Cerrar", kButton, "Volver a la conversión."),
             }));
}

CAMBIX_WINDOW_TEST_MAIN(TstAccessible)
#include "tst_accessible.moc"
