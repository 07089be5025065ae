// SPDX-License-Identifier: MIT
// The update of an amount with the IPC: the conversion window's result menu
// opens it with the amount typed; it updates as INE's calculator does, in the
// currency of the month updated to; months without figures, and a peseta
// amount after 2001, cannot be chosen; the user's file of newer figures is
// read from the folder cambix-convertir reads it from; and its justificante,
// read back with poppler-utils.
//
// main() sets the numeric locale to Spain's, so amounts read "23,36"; the
// user's data folder is a temporary one (XDG_DATA_HOME), so that no file of
// the user running the tests is read. One test sets Egypt's Arabic as the
// default locale instead, whose decimal separator, U+066B, lies outside
// Latin-1.

#include "modal_answerer.h"
#include "pdf_text.h"
#include "window_test.h"

#include "cli/ipc_data.h"
#include "windows/actualizacion.h"
#include "windows/ipc_source.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The values match the numbers of the conversion window's radio buttons, RadioGrupo1_0 for pesetas
// and RadioGrupo1_1 for euros. The data rows write int(Pesetas), not Pesetas, because their column
// is declared as int and QtTest wants each value to be of its column's exact type.
enum Currency { Pesetas = 0, Euros = 1 };

// "1985-01" as the window's month list and year field take it.
struct Chosen {
    int year;
    // Counted from 1, January, to 12, so the month list's item is this number less one.
    int month;
};

// Takes the first four characters and the two after the hyphen: "1985-01" gives {1985, 1}. The
// hyphen itself is not checked, and text that is not a number becomes 0.
Chosen monthOf(const QString& iso)
{
    return {iso.left(4).toInt(), iso.mid(5, 2).toInt()};
}

// The months chosen as a user chooses them, from the keyboard: the month
// list from its first item down, the year typed over the field's.
void chooseByKeyboard(QWidget* window, const QString& from, const QString& to)
{
    // Sets one month and its year. The focus is given first because the keys go to the widget as a
    // user's would, and it is left on the year field, where callers then press Enter through
    // focusWidget().
    const auto choose = [window](const char* monthName, const char* yearName, Chosen chosen) {
        auto* month = child<QComboBox>(window, monthName);
        month->setFocus(Qt::TabFocusReason);
        // Home goes to January whatever the list showed before, so the steps down can be counted
        // from a known item: September is eight presses of Down after it.
        QTest::keyClick(month, Qt::Key_Home);
        for (int i = 1; i < chosen.month; ++i)
            QTest::keyClick(month, Qt::Key_Down);
        auto* year = child<QSpinBox>(window, yearName);
        year->setFocus(Qt::TabFocusReason);
        // Ctrl+A selects the year already in the field, so that the digits typed replace it.
        // Without it they would be added to that year and the spin box would refuse them.
        QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(year, QString::number(chosen.year));
    };
    choose("CBMesDesde", "SEAnyoDesde", monthOf(from));
    choose("CBMesHasta", "SEAnyoHasta", monthOf(to));
}

// A hidden label gives a null string whatever text it still holds, so comparing with an empty
// string tests that nothing is shown, not that the text was cleared.
QString shown(QWidget* window, const char* name)
{
    auto* label = child<QLabel>(window, name);
    return label->isVisible() ? label->text() : QString();
}

// What the window shows of an update, one line each.
QStringList update(QWidget* window)
{
    // The order is fixed, as the tests compare the whole list: both indices, the variation, then
    // the amount in figures and in words. With no update shown it is five empty strings, which is
    // what the tests write as QStringList(5).
    return {shown(window, "LabIndiceDesde"), shown(window, "LabIndiceHasta"), shown(window, "LabVariacion"),
            shown(window, "LabResultado"), shown(window, "LabLetra")};
}

bool actionsEnabled(QWidget* window)
{
    // True only when all three buttons are enabled. Its negation says just that one of them is
    // disabled, so a test that needs all three disabled, as monthsRefused() does, asks each button
    // by itself.
    return child(window, "BCopiar")->isEnabled() && child(window, "BGuardar")->isEnabled()
           && child(window, "BImprimir")->isEnabled();
}

// The default argument is evaluated at each call, not once, so the figures are loaded when the
// window is made. A test that wants the user's ipc.csv read must therefore write and close the
// file before calling this.
std::unique_ptr<TActualizacion> makeUpdateWindow(int currency, const QString& typed, IpcSource data = loadIpcSource())
{
    return std::make_unique<TActualizacion>(typed, currency == Euros, ",", std::move(data));
}

// The default locale of one test, and the system's again after it.
class DefaultLocale {
public:
    // QLocale::setDefault() changes what a plain QLocale() gives from then on. The object has to
    // be declared before the windows of the test, so that they are built under the locale and
    // destroyed before it is put back.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // It goes back to the system's locale, whose comma initTestCase() has checked, and not to the
    // default found on construction. As a destructor it also runs when a failed QVERIFY returns
    // early, so later rows still see the comma.
    ~DefaultLocale() { QLocale::setDefault(QLocale::system()); }
    // A copy would put the system's locale back when it was destroyed, while the first object was
    // still meant to hold its own.
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;
};

// The result's menu of a conversion window showing a result, opened from
// the keyboard; nullptr when it does not open.
QMenu* openResultMenu(QWidget* conversion)
{
    QLabel* const result = child<QLabel>(conversion, "Label1");
    // The menu is the focused widget's, so the label takes the focus before the key is pressed.
    result->setFocus(Qt::TabFocusReason);
    // The key goes to the window's QWindow and not to the label: Qt then handles it as one coming
    // from the window system and passes it on to the widget with the focus.
    QTest::keyClick(conversion->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = child<QMenu>(conversion, "ResultMenu");
    // The menu may appear some time after the key, so this runs the event loop until it is visible
    // or qWaitFor() gives up. Callers check for nullptr before pressing a key in it.
    return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
}

} // namespace

// QtTest finds the tests as private slots and runs them in this order. A slot with the same name
// plus _data fills the table of its test, which then runs once for each row, with init() before
// and cleanup() after it, so the pairs of names must be kept together. As the class is declared in
// a .cpp with Q_OBJECT, moc's output has to be included at the end.
class TstActualizacion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // It runs after each row, also a failed one. The windows a test makes are held by unique_ptr
    // and are destroyed as the test returns, before this looks for any left.
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }

    void menuEntryOpensTheUpdate_data();
    void menuEntryOpensTheUpdate();
    void updatesAsIne_data();
    void updatesAsIne();
    void yearsNotOffered_data();
    void yearsNotOffered();
    void monthsRefused_data();
    void monthsRefused();
    void changedMonthHidesTheUpdate();
    void keyboard();
    void copyCopiesTheUpdatedAmount();
    void userFile_data();
    void userFile();
    void dataFolderIsTheBatchToolsOne_data();
    void dataFolderIsTheBatchToolsOne();
    void justificante_data();
    void justificante();
    void justificanteIsPdfA1bAndPrintsTheSame();
    void separatorOutsideLatin1_data();
    void separatorOutsideLatin1();

private:
    // Stands in for the user's data folder during the whole run; the only file the tests put in it
    // is Cambix/ipc.csv. Like the folder below, it is removed with its contents when the test
    // object is destroyed.
    QTemporaryDir dataHome;
    // Where the justificantes are saved and printed. It is not emptied between rows and the tests
    // wait for a file to exist, so each needs a name of its own: an old file would end the wait at
    // once.
    QTemporaryDir folder;
    // The answers given to the windows' file and print dialogs. Tests pass answers.dialogs() to a
    // window first and set the paths afterwards, even twice for one window, so the paths have to
    // be read when a dialog is asked for and not when it is handed over.
    DialogAnswers answers;
};

void TstActualizacion::initTestCase()
{
    // The amounts expected in the tables are written with a comma. Under another locale nearly
    // every row would fail, so the run stops here instead: QtTest runs no test when initTestCase()
    // fails.
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    QVERIFY(dataHome.isValid());
    QVERIFY(folder.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    // The folder must exist beforehand, as QFile creates a file but not the folders above it.
    QVERIFY(QDir().mkpath(dataHome.filePath(QStringLiteral("Cambix"))));
    // Makes sure the variable has taken effect before any test runs. init() removes the file
    // userIpcFile() names, and with the path still at the real data folder that would be the file
    // of the user running the tests.
    QCOMPARE(userIpcFile(), dataHome.filePath(QStringLiteral("Cambix/ipc.csv")));
}

void TstActualizacion::init()
{
    // Each row starts without a user file, whatever the one before wrote. When there is none,
    // remove() returns false, which does not matter here.
    QFile::remove(userIpcFile());
    // Empties the clipboard so that an amount copied by an earlier test cannot pass for one copied
    // by this one.
    QGuiApplication::clipboard()->clear();
    answers = DialogAnswers{};
}

// One case a line.
// clang-format off
void TstActualizacion::menuEntryOpensTheUpdate_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("amount");     // as the window shows it
    QTest::addColumn<QStringList>("months"); // as the window opens: the amount's, the one updated to
    QTest::addColumn<QString>("updated");

    QTest::newRow("1000 pesetas, from the last month of the peseta")
        << int(Pesetas) << "1000"
        << "1.000 pesetas" << QStringList{"diciembre 2001", "septiembre 2026"} << "10,82 euros";
    // The amount is typed with a point and shown with a comma. From January 2002 to September 2026
    // the variation is 78,8 %, the only one-decimal figure that gives this result: 12.50 × 1.788 =
    // 22.35.
    QTest::newRow("12.50 euros, from the first month of the euro")
        << int(Euros) << "12.50"
        << "12,50 euros" << QStringList{"enero 2002", "septiembre 2026"} << "22,35 euros";
}
// clang-format on

// "Actualizar con el IPC…", an entry of the result's menu, opens the update
// with the amount typed and its currency, and an update already shown.
void TstActualizacion::menuEntryOpensTheUpdate()
{
    QFETCH(int, currency);
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    QFETCH(QStringList, months);
    QFETCH(QString, updated);

    auto conversion = makeConversionWindow();
    QVERIFY(showActive(*conversion));
    // click() chooses the currency but does not move the focus by itself. The amount and Return go
    // to the widget that has the window's focus, which must be the amount's field.
    child<QRadioButton>(conversion.get(), currency == Pesetas ? "RadioGrupo1_0" : "RadioGrupo1_1")->click();
    QTest::keyClicks(conversion->focusWidget(), typed);
    QTest::keyClick(conversion->focusWidget(), Qt::Key_Return);
    QLabel* const result = child<QLabel>(conversion.get(), "Label1");
    QTRY_VERIFY(result->isVisible());
    result->setFocus(Qt::TabFocusReason);
    QTest::keyClick(conversion->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = child<QMenu>(conversion.get(), "ResultMenu");
    QTRY_VERIFY(menu->isVisible());

    QStringList seen;
    // The first function presses the menu entry's mnemonic, which opens the update as a modal
    // window; the second works in that window and has to close it, as it does with Alt+R. A
    // QVERIFY that fails in the second leaves only that function, so what it saw is collected in a
    // list and compared afterwards.
    QVERIFY(insideModal([&] { QTest::keyClick(menu, Qt::Key_A); },
                        [&](QWidget* modal) {
                            QTRY_VERIFY(modal->isActiveWindow());
                            seen << modal->windowTitle() << shown(modal, "LabImporteValor");
                            for (const auto& [month, year] :
                                 {std::pair{"CBMesDesde", "SEAnyoDesde"}, std::pair{"CBMesHasta", "SEAnyoHasta"}})
                                seen << QStringLiteral("%1 %2").arg(child<QComboBox>(modal, month)->currentText(),
                                                                    child<QSpinBox>(modal, year)->text());
                            // Nothing is shown before Actualizar is pressed.
                            seen << shown(modal, "LabResultado");
                            QTest::keyClick(modal, Qt::Key_A, Qt::AltModifier);
                            QTRY_VERIFY(child(modal, "LabResultado")->isVisible());
                            seen << shown(modal, "LabResultado");
                            QTest::keyClick(modal, Qt::Key_R, Qt::AltModifier);
                            QTRY_VERIFY(!modal->isVisible());
                        }));
    // Six strings are expected: the title, the amount, the two months with their years, an empty
    // string for the result before Actualizar is pressed, and the result after it.
    QCOMPARE(seen, (QStringList{"Actualización con el IPC", amount} + months + QStringList{QString(), updated}));
    QTRY_VERIFY(conversion->isActiveWindow());
    QVERIFY(result->isVisible());
}

// One case a line.
// clang-format off
void TstActualizacion::updatesAsIne_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("indices"); // as INE publishes them; across 2002-01, linked
    QTest::addColumn<QString>("variation");
    QTest::addColumn<QString>("updated");
    QTest::addColumn<QString>("words");

    // A figure of base 2025 is multiplied by its month's linking coefficient to compare it with
    // one of base 1992: 104.978 × 2.348744 = 246.566447632, kept here with all its decimals. It is
    // shared by the rows that go from before 2002 to this month.
    const QString september2026 =
        "Índice de septiembre de 2026: 104,978 (base 2025) × 2,348744 (coeficiente de enlace de septiembre) = 246,566447632";
    // 246.566447632 / 63.438 is 3.8867, a variation of 288.7 %. The amount is multiplied by the
    // rounded figure: 1000 × 3.887 = 3887 pesetas, and 3887 / 166.386 = 23.361, shown as 23,36
    // euros.
    QTest::newRow("1000 pesetas of 1985 are euros of 2026")
        << int(Pesetas) << "1000"
        << "1985-01"
        << "2026-09" << QStringList{"Índice de enero de 1985: 63,438 (base 1992)", september2026}
        << "IPC general, de enero de 1985 a septiembre de 2026: 288,7\u00a0%"
        << "23,36 euros"
        << "veintitrés euros con treinta y seis céntimos";
    // Both months are before 2002, so there is neither a coefficient nor a change of currency:
    // 120.869 / 74.399 = 1.6246 gives 62.5 %, and the result is written in whole pesetas.
    QTest::newRow("INE: 1987-04 to 1997-04, pesetas to pesetas")
        << int(Pesetas) << "1000"
        << "1987-04"
        << "1997-04"
        << QStringList{"Índice de abril de 1987: 74,399 (base 1992)", "Índice de abril de 1997: 120,869 (base 1992)"}
        << "IPC general, de abril de 1987 a abril de 1997: 62,5\u00a0%"
        << "1.625 pesetas"
        << "mil seiscientas veinticinco pesetas";
    // This row tells the rounded variation from the exact one. 196.045224759 / 135.624 is
    // 1.445506, which would give 1445.51 euros; rounded first to 44.6 % it gives 1446.00. Euros
    // typed for a month before 2002 stay euros when the month updated to is later.
    QTest::newRow("INE: 2001-05 to 2021-05, euros")
        << int(Euros) << "1000"
        << "2001-05"
        << "2021-05"
        << QStringList{"Índice de mayo de 2001: 135,624 (base 1992)",
                       "Índice de mayo de 2021: 84,087 (base 2025) × 2,331457 (coeficiente de enlace de mayo) = 196,045224759"}
        << "IPC general, de mayo de 2001 a mayo de 2021: 44,6\u00a0%"
        << "1.446,00 euros"
        << "mil cuatrocientos cuarenta y seis euros";
    // Both months have figures of base 2025, so they are divided as they are, without coefficient:
    // 61.827 / 60.030 = 1.0299, which rounds to 3.0 %. The variation keeps its decimal even when
    // it is zero.
    QTest::newRow("INE: 2002-08 to 2003-08, euros")
        << int(Euros) << "100"
        << "2002-08"
        << "2003-08"
        << QStringList{"Índice de agosto de 2002: 60,030 (base 2025)", "Índice de agosto de 2003: 61,827 (base 2025)"}
        << "IPC general, de agosto de 2002 a agosto de 2003: 3,0\u00a0%"
        << "103,00 euros"
        << "ciento tres euros";
    QTest::newRow("INE's monthly rate for March 2022, euros")
        << int(Euros) << "1000"
        << "2022-02"
        << "2022-03"
        << QStringList{"Índice de febrero de 2022: 88,167 (base 2025)", "Índice de marzo de 2022: 90,837 (base 2025)"}
        << "IPC general, de febrero de 2022 a marzo de 2022: 3,0\u00a0%"
        << "1.030,00 euros"
        << "mil treinta euros";
    // Going back, the variation is negative and the indices change places with the months: 135.624
    // / 196.045224759 = 0.6918, so -30.8 %. Then 1000 × 0.692 = 692 euros, and 692 × 166.386 =
    // 115139.11, written as 115.139 pesetas.
    QTest::newRow("back in time, euros of 2021 to pesetas of 2001")
        << int(Euros) << "1000"
        << "2021-05"
        << "2001-05"
        << QStringList{"Índice de mayo de 2021: 84,087 (base 2025) × 2,331457 (coeficiente de enlace de mayo) = 196,045224759",
                       "Índice de mayo de 2001: 135,624 (base 1992)"}
        << "IPC general, de mayo de 2021 a mayo de 2001: -30,8\u00a0%"
        << "115.139 pesetas"
        << "ciento quince mil ciento treinta y nueve pesetas";
    // The currency changes although both months are before 2002, because the amount was typed in
    // euros and the result is in the currency of the month updated to: 12.50 × 1.034 = 12.925
    // euros, and 12.925 × 166.386 = 2150.54, which rounds to 2151 pesetas.
    QTest::newRow("euros with decimals of 1999 to pesetas of 2000")
        << int(Euros) << "12.50"
        << "1999-06"
        << "2000-06"
        << QStringList{"Índice de junio de 1999: 126,225 (base 1992)", "Índice de junio de 2000: 130,553 (base 1992)"}
        << "IPC general, de junio de 1999 a junio de 2000: 3,4\u00a0%"
        << "2.151 pesetas"
        << "dos mil ciento cincuenta y una pesetas";
    // The largest amount with the longest span: 246.566447632 / 3.282 gives 7412.7 %, and
    // 9999999999 × 75.127 = 751269999924.873. The cents must still be right in a number of twelve
    // digits before the comma, and its words must reach the millions.
    QTest::newRow("the most euros over the whole series")
        << int(Euros) << "9999999999"
        << "1954-03"
        << "2026-09" << QStringList{"Índice de marzo de 1954: 3,282 (base 1992)", september2026}
        << "IPC general, de marzo de 1954 a septiembre de 2026: 7412,7\u00a0%"
        << "751.269.999.924,87 euros"
        << "setecientos cincuenta y un mil doscientos sesenta y nueve millones novecientos noventa y nueve mil "
           "novecientos veinticuatro euros con ochenta y siete céntimos";
}
// clang-format on

// The months chosen from the keyboard and Enter: both indices, the
// variation as INE writes it, and the amount updated as the batch tool
// updates it (cambix-convertir --ipc), in figures and in words.
void TstActualizacion::updatesAsIne()
{
    QFETCH(int, currency);
    QFETCH(QString, typed);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, indices);
    QFETCH(QString, variation);
    QFETCH(QString, updated);
    QFETCH(QString, words);

    auto w = makeUpdateWindow(currency, typed);
    QVERIFY(showActive(*w));
    // Made before the keys are pressed, so that an unexpected message box is answered instead of
    // holding up the test; the count at the end then makes the test fail for it.
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseByKeyboard(w.get(), from, to);
    // The focus is still on the second year field, where chooseByKeyboard() left it, so this also
    // tests that Enter there updates without the button.
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(child(w.get(), "LabResultado")->isVisible());

    QCOMPARE(update(w.get()), (indices + QStringList{variation, updated, words}));
    QVERIFY(actionsEnabled(w.get()));
    QCOMPARE(messages.seen().size(), 0);
}

// One case a line.
// clang-format off
void TstActualizacion::yearsNotOffered_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("typedYear");
    // What the first year field's maximum must be. It depends on the currency: 2001 for pesetas,
    // the year of the latest figure for euros. The second year field reaches 2026 in both cases.
    QTest::addColumn<int>("lastYear"); // of the amount's month
    QTest::newRow("pesetas: not after 2001") << int(Pesetas) << "2005" << 2001;
    QTest::newRow("euros: any year of the data") << int(Euros) << "2005" << 2026;
    QTest::newRow("euros: not after the data") << int(Euros) << "2027" << 2026;
    QTest::newRow("pesetas: not before the data") << int(Pesetas) << "1953" << 2001;
}
// clang-format on

// The year fields offer only the years there are figures for, and a peseta
// amount's no year after the peseta's last: a year typed outside is never
// taken.
void TstActualizacion::yearsNotOffered()
{
    QFETCH(int, currency);
    QFETCH(QString, typedYear);
    QFETCH(int, lastYear);

    auto w = makeUpdateWindow(currency, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    auto* year = child<QSpinBox>(w.get(), "SEAnyoDesde");
    QCOMPARE(year->minimum(), 1954);
    QCOMPARE(year->maximum(), lastYear);
    // The month updated to is not limited by the currency typed, since pesetas updated to a month
    // after 2001 come out in euros.
    QCOMPARE(child<QSpinBox>(w.get(), "SEAnyoHasta")->maximum(), 2026);
    year->setFocus(Qt::TabFocusReason);
    QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(year, typedYear);
    // Leaving the field makes the spin box settle what was typed, which may be only partly taken
    // until then.
    QTest::keyClick(year, Qt::Key_Tab);
    // Which year the field falls back to is left open; it has only to be one of those offered.
    QVERIFY(year->value() >= 1954 && year->value() <= lastYear);
    // The year typed is kept exactly when it is in range: 2005 must stay for euros, up to 2026,
    // and must not for pesetas, up to 2001.
    QCOMPARE(year->value() == typedYear.toInt(), typedYear.toInt() <= lastYear && typedYear.toInt() >= 1954);
}

// One case a line.
// clang-format off
void TstActualizacion::monthsRefused_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus"); // where the focus goes back to

    // The years are offered whole, but the figures start in March 1954, so January and February of
    // that year can be chosen and have to be refused. The same happens after September in 2026.
    QTest::newRow("before the first month")
        << int(Pesetas) << "1954-02"
        << "2026-09"
        << "No hay IPC de febrero de 1954: los meses van de marzo de 1954 a septiembre de 2026."
        << "CBMesDesde";
    QTest::newRow("after the latest month")
        << int(Pesetas) << "1985-01"
        << "2026-10"
        << "No hay IPC de octubre de 2026: los meses van de marzo de 1954 a septiembre de 2026."
        << "CBMesHasta";
    QTest::newRow("euros after the latest month")
        << int(Euros) << "2026-12"
        << "2002-01"
        << "No hay IPC de diciembre de 2026: los meses van de marzo de 1954 a septiembre de 2026."
        << "CBMesDesde";
}
// clang-format on

// A month without figures in a year offered is refused with a message when
// "Actualizar" is pressed; no update is shown, nothing can be copied, saved
// or printed, and the focus goes back to the month refused.
void TstActualizacion::monthsRefused()
{
    QFETCH(int, currency);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    auto w = makeUpdateWindow(currency, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    chooseByKeyboard(w.get(), from, to);
    {
        // The answerer lives only in this block, so it is gone before the focus is tested. It must
        // exist before Alt+A, because the message box is modal and has to be answered for the
        // window to go on.
        ModalAnswerer messages(ModalAnswerer::everyMessageBox);
        QTest::keyClick(w.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.problems(), QStringList());
    }
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(update(w.get()), QStringList(5));
    QVERIFY(!child(w.get(), "BCopiar")->isEnabled() && !child(w.get(), "BGuardar")->isEnabled()
            && !child(w.get(), "BImprimir")->isEnabled());
    // The focus comes back only once the window is active again after the message, hence the wait.
    QTRY_COMPARE(QApplication::focusWidget(), child(w.get(), qPrintable(focus)));
}

// An update shown is of the months chosen: changing one hides it until
// "Actualizar" is pressed again.
void TstActualizacion::changedMonthHidesTheUpdate()
{
    auto w = makeUpdateWindow(Pesetas, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    QCOMPARE(update(w.get()), QStringList(5));
    QVERIFY(!actionsEnabled(w.get()));
    // No month is chosen, so the update is of the months the window opens with, December 2001 to
    // September 2026.
    QTest::keyClick(w.get(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(shown(w.get(), "LabResultado"), QStringLiteral("10,82 euros"));
    auto* month = child<QComboBox>(w.get(), "CBMesHasta");
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_Up);
    // Compared at once, without waiting: the update must be gone by the time the key has been
    // handled. Up has moved the list from September to August.
    QCOMPARE(update(w.get()), QStringList(5));
    QVERIFY(!child(w.get(), "BCopiar")->isEnabled());
    QTest::keyClick(month, Qt::Key_Return);
    QTRY_COMPARE(shown(w.get(), "LabVariacion"),
                 QStringLiteral("IPC general, de diciembre de 2001 a agosto de 2026: 80,3\u00a0%"));
    QVERIFY(actionsEnabled(w.get()));
}

// Tab goes round every control in the order of the layout; the mnemonics
// reach the month lists and press the buttons.
void TstActualizacion::keyboard()
{
    auto w = makeUpdateWindow(Pesetas, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    QCOMPARE(QApplication::focusWidget(), child(w.get(), "CBMesDesde"));
    // The result and its actions take part once an update is shown.
    QTest::keyClick(w.get(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(actionsEnabled(w.get()));
    // Alt+A may have moved the focus, so the round starts from the first control by hand.
    child(w.get(), "CBMesDesde")->setFocus(Qt::TabFocusReason);
    // Where each Tab is expected to lead, beginning with the stop after CBMesDesde. CBMesDesde
    // itself comes last, which shows that the round closes. A control added to the window has to
    // be added here in its place.
    const QStringList order{"SEAnyoDesde", "CBMesHasta", "SEAnyoHasta", "BActualizar", "LabResultado", "MemoDatos",
                            "BCopiar",     "BGuardar",   "BImprimir",   "BCerrar",     "CBMesDesde"};
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A spin box's focus may be on its line edit.
        if (focus && qobject_cast<QAbstractSpinBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        visited << (focus ? focus->objectName() : QString());
    }
    QCOMPARE(visited, order);

    QTest::keyClick(w.get(), Qt::Key_Z, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), child(w.get(), "CBMesHasta"));
    QTest::keyClick(w.get(), Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), child(w.get(), "CBMesDesde"));
    QTest::keyClick(w.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("10,82"));
    QTest::keyClick(w.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!w->isVisible());
}

// "Copiar" copies the updated amount as the window writes it.
void TstActualizacion::copyCopiesTheUpdatedAmount()
{
    auto w = makeUpdateWindow(Euros, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    chooseByKeyboard(w.get(), QStringLiteral("2001-05"), QStringLiteral("2021-05"));
    QTest::mouseClick(child(w.get(), "BActualizar"), Qt::LeftButton);
    QTest::mouseClick(child(w.get(), "BCopiar"), Qt::LeftButton);
    // The label shows "1.446,00 euros", but the copy has neither the thousands' point nor the
    // currency.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1446,00"));
}

// One case a line.
// clang-format off
void TstActualizacion::userFile_data()
{
    QTest::addColumn<QByteArray>("contents"); // of ipc.csv in the user's data folder; empty: no file
    QTest::addColumn<int>("lastYear");
    QTest::addColumn<QString>("lastMonth"); // as the window opens on it
    QTest::addColumn<QStringList>("said");  // by the data memo

    const QString attribution = "«Elaboración propia con datos extraídos del sitio web del INE: www.ine.es»";
    // The path of the user's file appears in several rows. It is already the temporary one here,
    // since QtTest calls the _data functions after initTestCase().
    QTest::newRow("no file") << QByteArray() << 2026 << "septiembre"
                             << QStringList{"de marzo de 1954 a septiembre de 2026; los que trae Cambix.", attribution,
                                            "con el índice de septiembre de 2026 como último."};
    // The months carry on directly from September 2026, the last that Cambix brings, and the
    // window opens on the newest of them.
    QTest::newRow("two newer months")
        << QByteArray("mes,indice_base2025\n2026-10,105.5\n2026-11,105.9\n") << 2026 << "noviembre"
        << QStringList{"de marzo de 1954 a noviembre de 2026; los que trae Cambix hasta septiembre de 2026, y "
                       "después los de "
                           + QDir::toNativeSeparators(userIpcFile()) + ".",
                       attribution, "con el índice de noviembre de 2026 como último."};
    // A file that goes into another year must also raise the year field's maximum, to 2027, and
    // the window opens on January and no longer on the latest month of 2026.
    QTest::newRow("a newer year") << QByteArray("mes,indice_base2025\n2026-10,105.5\n2026-11,105.9\n2026-12,106.1\n"
                                                "2027-01,106.0\n")
                                  << 2027 << "enero"
                                  << QStringList{"a enero de 2027;", "con el índice de enero de 2027 como último."};
    QTest::newRow("a gap: refused whole")
        << QByteArray("mes,indice_base2025\n2026-10,105.5\n2026-12,105.9\n") << 2026 << "septiembre"
        << QStringList{
               "de marzo de 1954 a septiembre de 2026; los que trae Cambix.",
               "No se ha usado " + QDir::toNativeSeparators(userIpcFile())
                   + ": línea 3: falta noviembre de 2026, entre octubre y diciembre: los meses han de seguirse sin "
                     "huecos.",
               "con el índice de septiembre de 2026 como último."};
    // The 105.9 cut to 10 is still a number, so only the jump gives it away: from 105.5 to 10 is a
    // fall of 90.5 %. October is again dropped along with it.
    QTest::newRow("cut while written: refused whole")
        << QByteArray("mes,indice_base2025\n2026-10,105.5\n2026-11,10\n") << 2026 << "septiembre"
        << QStringList{"los que trae Cambix.",
                       "No se ha usado " + QDir::toNativeSeparators(userIpcFile())
                           + ": línea 3: de octubre a noviembre de 2026 el índice pasa de 105,5 a 10, un -90,5 %"};
    QTest::newRow("not an IPC file") << QByteArray("hola\n") << 2026 << "septiembre"
                                     << QStringList{"los que trae Cambix.", "No se ha usado",
                                                    "no es un fichero de IPC"};
}
// clang-format on

// ipc.csv in the user's data folder extends the figures when it is whole,
// and is refused whole, saying why, when it is not; the window says up to
// which month the data go and where they come from.
void TstActualizacion::userFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, lastYear);
    QFETCH(QString, lastMonth);
    QFETCH(QStringList, said);

    // The file is written before the window is made, as its figures are loaded then, and it is
    // closed at the end of this block, which puts its contents on disk.
    if (!contents.isEmpty()) {
        QFile file(userIpcFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }
    auto w = makeUpdateWindow(Euros, QStringLiteral("1000"));
    QVERIFY(showActive(*w));
    const QString memo = child<QPlainTextEdit>(w.get(), "MemoDatos")->toPlainText();
    for (const QString& part : said)
        QVERIFY2(memo.contains(part), qPrintable(QStringLiteral("\"%1\" not in: %2").arg(part, memo)));
    QCOMPARE(child<QSpinBox>(w.get(), "SEAnyoHasta")->maximum(), lastYear);
    QCOMPARE(child<QSpinBox>(w.get(), "SEAnyoHasta")->value(), lastYear);
    QCOMPARE(child<QComboBox>(w.get(), "CBMesHasta")->currentText(), lastMonth);
    // The update has to work in every row, also when the user's file was refused and only the
    // figures of Cambix are left.
    QTest::mouseClick(child(w.get(), "BActualizar"), Qt::LeftButton);
    QVERIFY(child(w.get(), "LabResultado")->isVisible());
}

// One case a line.
// clang-format off
void TstActualizacion::dataFolderIsTheBatchToolsOne_data()
{
    QTest::addColumn<QByteArray>("xdgDataHome"); // empty: unset
    QTest::newRow("XDG_DATA_HOME") << QByteArray("/tmp/datos de usuario");
    // The row does not say which folder a relative path leads to, only that the windows and the
    // batch tool must agree on it.
    QTest::newRow("a relative XDG_DATA_HOME") << QByteArray("datos");
    QTest::newRow("no XDG_DATA_HOME") << QByteArray();
}
// clang-format on

// The windows and cambix-convertir read the user's ipc.csv from the same
// folder: Qt's application data for "Cambix", cli::userDataFolder().
void TstActualizacion::dataFolderIsTheBatchToolsOne()
{
    QFETCH(QByteArray, xdgDataHome);
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    if (xdgDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdgDataHome);
    const std::optional<std::filesystem::path> batch = cli::userDataFolder();
    const QString file = userIpcFile();
    // The variable is put back before anything is checked. A QVERIFY that failed earlier would
    // return with it changed, and the next init() would remove ipc.csv in another folder. Both
    // paths are therefore taken first and only compared below; no file is created.
    qputenv("XDG_DATA_HOME", before);
    QVERIFY(batch);
    // The path is compared as UTF-8 text. u8string() gives char8_t in C++20, while
    // QString::fromUtf8() is called here with plain char, hence the cast.
    const std::u8string name = (*batch / cli::kUserIpcFile).u8string();
    QCOMPARE(file, QString::fromUtf8(reinterpret_cast<const char*>(name.data()), qsizetype(name.size())));
}

// One case a line.
// clang-format off
void TstActualizacion::justificante_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QByteArray>("userFile");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Text that the page carries in every row, whatever the months and the currency.
    const QStringList always{"Justificante de actualización con el IPC",
                             "Fecha y hora de la actualización",
                             "Elaboración propia con datos extraídos del sitio web del INE: www.ine.es",
                             "Como calcula el INE: la variación es",
                             "redondeada a un decimal",
                             "Cambix 1.0.0"};
    // Expected only where the amount changes currency. The rows without conversion list part of
    // it, such as 166,386, among what must be absent.
    const QStringList conversionBasis{"1 euro = 166,386 pesetas",
                                      "Reglamento (CE) n.º 2866/98",
                                      "Reglamento (CE) n.º 1103/97",
                                      "artículo 4",
                                      "Ley 46/1998",
                                      "artículo 11"};
    // The page's text is read back simplified: its no-break spaces are spaces.
    QTest::newRow("1000 pesetas of 1985 to euros of 2026")
        << int(Pesetas) << "1000"
        << "1985-01"
        << "2026-09" << QByteArray()
        << (always + conversionBasis
            + QStringList{"1.000 pesetas de enero de 1985", "Actualizado a septiembre de 2026", "63,438 (base 1992)",
                          "104,978 (base 2025) × 2,348744 (coeficiente de enlace de septiembre) = 246,566447632",
                          "a ambos lados de enero de 2002",
                          "IPC general, de enero de 1985 a septiembre de 2026: 288,7 %",
                          "(288,7 %), y el importe se multiplica por 1 + 288,7 / 100",
                          "se convierte a euros dividiéndolo por 166,386", "al céntimo", "23,36 euros",
                          "veintitrés euros con treinta y seis céntimos",
                          "Índice más reciente de los datos: septiembre de 2026", "al céntimo de euro más próximo"})
        << QStringList{"leído", "no se puede escribir en letra"};
    QTest::newRow("euros of 2001 to euros of 2021: no conversion")
        << int(Euros) << "1000"
        << "2001-05"
        << "2021-05" << QByteArray()
        << (always
            + QStringList{"1.000 euros de mayo de 2001", "Actualizado a mayo de 2021",
                          "IPC general, de mayo de 2001 a mayo de 2021: 44,6 %", "1.446,00 euros",
                          "mil cuatrocientos cuarenta y seis euros", "base 1992", "base 2025"})
        << QStringList{"166,386", "2866/98", "Base legal"};
    // The page explains the steps in the order they are taken: 1000 × 0.692 = 692 euros, then 692
    // × 166.386 = 115139.11, rounded to the peseta. The sentence for the opposite direction must
    // not appear.
    QTest::newRow("euros of 2021 back to pesetas of 2001")
        << int(Euros) << "1000"
        << "2021-05"
        << "2001-05" << QByteArray()
        << (always + conversionBasis
            + QStringList{"-30,8 %", "se convierte a pesetas multiplicándolo por 166,386", "115.139 pesetas",
                          "a la peseta más próxima"})
        << QStringList{"se convierte a euros"};
    // A large amount makes the rounding plain: 90.837 / 88.167 = 1.03028 would give 1030283 euros,
    // but the rounded 3.0 % gives 1030000. "sin coeficiente" is expected and "coeficiente de
    // enlace" is not, so the two strings must stay different.
    QTest::newRow("two months of base 2025: their own figures, no coefficient")
        << int(Euros) << "1000000"
        << "2022-02"
        << "2022-03" << QByteArray()
        << (always
            + QStringList{"1.000.000 euros de febrero de 2022", "88,167 (base 2025)", "90,837 (base 2025)",
                          "IPC general, de febrero de 2022 a marzo de 2022: 3,0 %", "1.030.000,00 euros",
                          "sin coeficiente", "El INE calcula con más decimales de los que publica"})
        << QStringList{"coeficiente de enlace", "166,386"};
    // Only the first digits of November's coefficient are expected. The sentence about figures
    // read from the user's file belongs to this case; the first row checks that "leído" is missing
    // without such a file.
    QTest::newRow("with the user's newer figures")
        << int(Pesetas) << "1000"
        << "1985-01"
        << "2026-11" << QByteArray("mes,indice_base2025\n2026-10,105.5\n2026-11,105.9\n")
        << (always
            + QStringList{"Actualizado a noviembre de 2026", "105,900 (base 2025) × 2,3",
                          "coeficiente de enlace de noviembre", "Índice más reciente de los datos: noviembre de 2026",
                          "Los índices posteriores a septiembre de 2026 se han leído del fichero"})
        << QStringList{};
}
// clang-format on

// "Guardar justificante…" saves the page of the update, which reads back
// with the months, both indices and their series, the variation and the
// method, the amount in figures and words, the conversion's legal basis
// where there is one, and INE's attribution with the latest month.
void TstActualizacion::justificante()
{
    QFETCH(int, currency);
    QFETCH(QString, typed);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QByteArray, userFile);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    if (!userFile.isEmpty()) {
        QFile file(userIpcFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(userFile), userFile.size());
    }
    auto w = makeUpdateWindow(currency, typed);
    w->setDialogs(answers.dialogs());
    QVERIFY(showActive(*w));
    chooseByKeyboard(w.get(), from, to);
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(actionsEnabled(w.get()));
    // The row's name becomes the file's name, so it must be unique in this table and hold no
    // slash.
    answers.savePath = folder.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QTest::keyClick(w.get(), Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(answers.savePath));

    const QString text = pageText(answers.savePath);
    QVERIFY(!text.isEmpty());
    for (const QString& expected : present)
        QVERIFY2(text.contains(expected), qPrintable(QStringLiteral("\"%1\" not in: %2").arg(expected, text)));
    for (const QString& unexpected : absent)
        QVERIFY2(!text.contains(unexpected), qPrintable(QStringLiteral("\"%1\" in: %2").arg(unexpected, text)));
    // Both indices as the window shows them.
    for (const char* index : {"LabIndiceDesde", "LabIndiceHasta"}) {
        // Drops "Índice de enero de 1985: " from the label and keeps what follows the first ": ",
        // such as "63,438 (base 1992)", as the page need not repeat the label's wording.
        const QString figure = shown(w.get(), index).section(QStringLiteral(": "), 1);
        QVERIFY2(text.contains(figure), qPrintable(figure));
    }
}

// The page is one A4 page of PDF/A-1b, its fonts embedded; "Imprimir
// justificante…" paints the same page on the printer.
void TstActualizacion::justificanteIsPdfA1bAndPrintsTheSame()
{
    auto w = makeUpdateWindow(Pesetas, QStringLiteral("1000"));
    w->setDialogs(answers.dialogs());
    QVERIFY(showActive(*w));
    answers.savePath = folder.filePath(QStringLiteral("guardado.pdf"));
    answers.printFile = folder.filePath(QStringLiteral("impreso.pdf"));
    QTest::mouseClick(child(w.get(), "BActualizar"), Qt::LeftButton);
    QTest::mouseClick(child(w.get(), "BGuardar"), Qt::LeftButton);
    QTest::mouseClick(child(w.get(), "BImprimir"), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(answers.savePath) && QFile::exists(answers.printFile));

    const std::optional<QString> metadata =
        poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), answers.savePath});
    QVERIFY(metadata);
    // The metadata may give the part as an attribute, part="1", or as an element, part>1, and both
    // are accepted. The \b keeps a number such as 10 from matching.
    QVERIFY2(metadata->contains(QRegularExpression(QStringLiteral("pdfaid:part(=\"|>)1\\b"))), qPrintable(*metadata));
    QVERIFY2(metadata->contains(QRegularExpression(QStringLiteral("pdfaid:conformance(=\"|>)B\\b"))),
             qPrintable(*metadata));
    const std::optional<QString> info = poppler(QStringLiteral("pdfinfo"), {answers.savePath});
    QVERIFY(info);
    QVERIFY2(info->contains(QRegularExpression(QStringLiteral("^Pages: +1$"), QRegularExpression::MultilineOption)),
             qPrintable(*info));
    QVERIFY2(info->contains(QStringLiteral("(A4)")), qPrintable(*info));
    QVERIFY2(info->contains(QRegularExpression(QStringLiteral("^Title: +Justificante de actualización con el IPC$"),
                                               QRegularExpression::MultilineOption)),
             qPrintable(*info));
    const std::optional<QString> fonts = poppler(QStringLiteral("pdffonts"), {answers.savePath});
    QVERIFY(fonts);
    // pdffonts prints a heading and a line of dashes before the fonts, one a line.
    const QStringList rows = fonts->split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY2(!rows.isEmpty(), qPrintable(*fonts));
    for (const QString& row : rows) {
        const QStringList columns = row.split(u' ', Qt::SkipEmptyParts);
        // Counted from the right, because a font's type may itself hold spaces. The last columns
        // are emb, sub, uni and the object's two numbers, so the fifth from the end says whether
        // the font is embedded. The size is tested first so that at() stays in range.
        QVERIFY2(columns.size() >= 7 && columns.at(columns.size() - 5) == QLatin1String("yes"), qPrintable(*fonts));
    }
    // The printed file may exist before it is complete, so the test waits until text can be read
    // from it and only then compares both pages.
    QTRY_VERIFY(!pageText(answers.printFile).isEmpty());
    QCOMPARE(pageText(answers.printFile), pageText(answers.savePath));
}

// One case a line.
// clang-format off
void TstActualizacion::separatorOutsideLatin1_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");             // the conversion window's
    QTest::addColumn<QStringList>("conversionPage"); // on its justificante
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Six strings: the amount, and then the five that update() returns, in its order.
    QTest::addColumn<QStringList>("lines");      // the update window's, its amount first
    QTest::addColumn<QStringList>("updatePage"); // on the update's justificante

    // The figures of the rows above and of tst_justificante, in the Arabic
    // separator; thousands grouped by a comma beside it. The variation is
    // INE's sentence, with INE's comma.
    QTest::newRow("1000 pesetas, to euros of 2026")
        << int(Pesetas) << "1000"
        << "6٫010"
        << QStringList{"1000 pesetas",
                       "1 euro = 166٫386 pesetas, el valor por defecto",
                       "6٫01012104383782 euros",
                       "6٫010 euros",
                       "6٫01 euros",
                       "seis euros con un céntimo"}
        << "1985-01"
        << "2026-09"
        << QStringList{"1,000 pesetas",
                       "Índice de enero de 1985: 63٫438 (base 1992)",
                       "Índice de septiembre de 2026: 104٫978 (base 2025) × 2٫348744 (coeficiente de enlace de septiembre) = 246٫566447632",
                       "IPC general, de enero de 1985 a septiembre de 2026: 288,7\u00a0%",
                       "23٫36 euros",
                       "veintitrés euros con treinta y seis céntimos"}
        << QStringList{"1,000 pesetas de enero de 1985",
                       "63٫438 (base 1992)",
                       "104٫978 (base 2025) × 2٫348744 (coeficiente de enlace de septiembre) = 246٫566447632",
                       "IPC general, de enero de 1985 a septiembre de 2026: 288,7 %",
                       "(288٫7 %), y el importe se multiplica por 1 + 288٫7 / 100",
                       "se convierte a euros dividiéndolo por 166٫386",
                       "1 euro = 166٫386 pesetas",
                       "23٫36 euros",
                       "veintitrés euros con treinta y seis céntimos"};
    // The conversion is 12.50 × 166.386 = 2079.825 pesetas, rounded to 2080 in whole pesetas. The
    // update of the same amount is another figure, 12.50 × 1.034 × 166.386 = 2150.54, so 2151,
    // here grouped with a comma, which is not a decimal separator in this locale.
    QTest::newRow("12.50 euros, to pesetas of 2000")
        << int(Euros) << "12.50"
        << "2079٫825" << QStringList{"12٫50 euros", "2079٫825 pesetas", "2080 pesetas", "dos mil ochenta pesetas"}
        << "1999-06"
        << "2000-06"
        << QStringList{"12٫50 euros",
                       "Índice de junio de 1999: 126٫225 (base 1992)",
                       "Índice de junio de 2000: 130٫553 (base 1992)",
                       "IPC general, de junio de 1999 a junio de 2000: 3,4\u00a0%",
                       "2,151 pesetas",
                       "dos mil ciento cincuenta y una pesetas"}
        << QStringList{"12٫50 euros de junio de 1999",
                       "126٫225 (base 1992)",
                       "130٫553 (base 1992)",
                       "(3٫4 %)",
                       "se convierte a pesetas multiplicándolo por 166٫386",
                       "2,151 pesetas"};
    // 9999999999 × 166.386 = 1663859999833.614, shown with two decimals and rounded to
    // 1663859999834 pesetas. The conversion's page writes its figures without grouping, while the
    // update groups them.
    QTest::newRow("the most euros over the whole series")
        << int(Euros) << "9999999999"
        << "1663859999833٫61" << QStringList{"9999999999 euros", "1663859999833٫61 pesetas", "1663859999834 pesetas"}
        << "1954-03"
        << "2026-09"
        << QStringList{"9,999,999,999 euros",
                       "Índice de marzo de 1954: 3٫282 (base 1992)",
                       "Índice de septiembre de 2026: 104٫978 (base 2025) × 2٫348744 (coeficiente de enlace de septiembre) = 246٫566447632",
                       "IPC general, de marzo de 1954 a septiembre de 2026: 7412,7\u00a0%",
                       "751,269,999,924٫87 euros",
                       "setecientos cincuenta y un mil doscientos sesenta y nueve millones novecientos noventa y nueve mil "
                       "novecientos veinticuatro euros con ochenta y siete céntimos"}
        << QStringList{"9,999,999,999 euros de marzo de 1954", "3٫282 (base 1992)", "(7412٫7 %)",
                       "751,269,999,924٫87 euros"};
}
// clang-format on

// Under a locale whose decimal separator lies outside Latin-1, every figure
// the windows write carries it whole, from the conversion window's result
// through the update of that amount to both justificantes, read back from
// the PDF.
void TstActualizacion::separatorOutsideLatin1()
{
    QFETCH(int, currency);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QStringList, conversionPage);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, updatePage);

    // Declared before the conversion window so that it outlives it: the windows are built, used
    // and destroyed under this locale.
    const DefaultLocale arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    // Makes sure the locale data in use really give U+066B for Egypt. With another separator the
    // rows would fail without showing why, or would not test a character outside Latin-1.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral("\u066b"));
    QVERIFY2(!QFontDatabase::families(QFontDatabase::Arabic).isEmpty(),
             "no font draws U+066B: tools/ensure-deps test installs fonts-dejavu-core");
    // A QVERIFY2 that fails in here returns from this function only, not from the test. That is
    // why the test asks currentTestFailed() after the first call; after the last one there is
    // nothing left to skip.
    const auto contains = [](const QString& text, const QStringList& expected) {
        for (const QString& part : expected)
            QVERIFY2(text.contains(part), qPrintable(QStringLiteral("\"%1\" not in: %2").arg(part, text)));
    };

    auto conversion = makeConversionWindow();
    conversion->setDialogs(answers.dialogs());
    QVERIFY(showActive(*conversion));
    child<QRadioButton>(conversion.get(), currency == Pesetas ? "RadioGrupo1_0" : "RadioGrupo1_1")->click();
    QTest::keyClicks(conversion->focusWidget(), typed);
    QTest::keyClick(conversion->focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(child(conversion.get(), "Label1")->isVisible());
    QCOMPARE(shown(conversion.get(), "Label1"), result);

    answers.savePath = folder.filePath(QStringLiteral("conversion %1.pdf").arg(QTest::currentDataTag()));
    QMenu* menu = openResultMenu(conversion.get());
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_G);
    QTRY_VERIFY(QFile::exists(answers.savePath));
    contains(pageText(answers.savePath), conversionPage);
    if (QTest::currentTestFailed())
        return;

    // The path is changed before the second save. With the first one kept, the wait for the file
    // would end at once on the conversion's page. The window has to be active again before its
    // menu is opened with a key.
    answers.savePath = folder.filePath(QStringLiteral("update %1.pdf").arg(QTest::currentDataTag()));
    QTRY_VERIFY(conversion->isActiveWindow());
    menu = openResultMenu(conversion.get());
    QVERIFY(menu);
    QStringList seen;
    // The update is opened from the conversion's menu and not made directly, so the amount goes
    // from one window to the other under the Arabic separator, and the dialogs given to the
    // conversion window have to serve the update as well.
    QVERIFY(insideModal([&] { QTest::keyClick(menu, Qt::Key_A); },
                        [&](QWidget* modal) {
                            QTRY_VERIFY(modal->isActiveWindow());
                            chooseByKeyboard(modal, from, to);
                            QTest::keyClick(modal, Qt::Key_A, Qt::AltModifier);
                            // The figures are read only after the actions are enabled, when the
                            // update is on show, and before the window is closed with Alt+R, since
                            // a hidden label would read as empty.
                            QTRY_VERIFY(actionsEnabled(modal));
                            seen << shown(modal, "LabImporteValor") << update(modal);
                            QTest::keyClick(modal, Qt::Key_G, Qt::AltModifier);
                            QTRY_VERIFY(QFile::exists(answers.savePath));
                            QTest::keyClick(modal, Qt::Key_R, Qt::AltModifier);
                            QTRY_VERIFY(!modal->isVisible());
                        }));
    QCOMPARE(seen, lines);
    contains(pageText(answers.savePath), updatePage);
}

CAMBIX_WINDOW_TEST_MAIN_COMMA(TstActualizacion)
#include "tst_actualizacion.moc"
