// SPDX-License-Identifier: MIT
// Every action of the three windows from the keyboard alone: the help menu
// through Alt+A and the arrows, every control reached by Tab in each state of
// a window, every button pressed by Space or Enter once it has the focus, and
// the direction chosen without the mouse. Mnemonics and the default button
// have their own tests in tst_present, tst_aplicc and tst_ayuda.
#include "modal_answerer.h"
#include "window_test.h"
#include "windows/aplicc.h"
#include "windows/m_ayuda.h"
#include "windows/present.h"

#include "platform/mask_edit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

QString focusName(QWidget* window)
{
    QWidget* const focus = window->focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// The names of the controls the focus visits, starting where it is, one
// Tab (or Shift+Tab) at a time, until it is back where it started. Stops
// after a few more rounds than controls if it never comes back.
QStringList tabCycle(QWidget* window, bool backwards = false)
{
    const QString start = focusName(window);
    QStringList visited{start};
    for (int step = 0; step < 30; ++step) {
        if (backwards)
            QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        const QString now = focusName(window);
        if (now == start)
            return visited;
        visited << now;
    }
    visited << QStringLiteral("(no way back)");
    return visited;
}

// Moves the focus forward by Tab to the named control, as a user would.
bool tabTo(QWidget* window, const char* name)
{
    for (int step = 0; step < 30 && focusName(window) != QLatin1String(name); ++step)
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    return focusName(window) == QLatin1String(name);
}

QStringList visibleMemos(QWidget* help)
{
    QStringList visible;
    for (const char* name : {"MemAutor", "MemGraf", "MemProg"}) {
        if (child(help, name)->isVisible())
            visible << QLatin1String(name);
    }
    return visible;
}

enum Direction { Pesetas = 0, Euros = 1 };

// The conversion window in its choice state, active, the way "Continuar"
// leaves it (focus on "Valor Euro o Salir").
std::unique_ptr<TFicha2> conversionWindow()
{
    auto window = makeConversionWindow();
    if (!showActive(*window))
        qWarning("the conversion window did not become active");
    return window;
}

// Chooses a direction with the keyboard only: Tab from "Valor Euro o Salir"
// to the first item of the group, then Space on it, or Down (which moves to
// the second item without choosing while nothing is chosen) and Space.
void chooseByKeyboard(QWidget* window, int direction)
{
    QVERIFY(tabTo(window, "RadioGrupo1_0"));
    if (direction == Euros) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Down);
        QCOMPARE(focusName(window), QStringLiteral("RadioGrupo1_1"));
    }
    QTest::keyClick(window->focusWidget(), Qt::Key_Space);
}

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }

    void helpMenuByAltAAndArrows_data();
    void helpMenuByAltAAndArrows();
    void presentationTabOrder();
    void presentationButtonsByFocusAndKey_data();
    void presentationButtonsByFocusAndKey();

    void helpWindowFromTheKeyboard();

    void conversionTabOrder_data();
    void conversionTabOrder();
    void directionChosenByKeyboard_data();
    void directionChosenByKeyboard();
    void arrowsMoveBetweenItemsWithoutChoosing();
    void conversionButtonsByFocusAndKey_data();
    void conversionButtonsByFocusAndKey();
};

// ---- Presentation window -----------------------------------------------------

// One case a line.
// clang-format off
void TstKeyboard::helpMenuByAltAAndArrows_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("memo");
    // Alt+A opens the menu on its first command.
    QTest::newRow("Sobre el autor: Alt+A, Enter") << 0 << "MemAutor";
    QTest::newRow("Sobre el programa: Alt+A, Down, Enter") << 1 << "MemProg";
    QTest::newRow("Modo Grafico: Alt+A, Down, Down, Enter") << 2 << "MemGraf";
    QTest::newRow("Modo Grafico: Alt+A, Up (wraps), Enter") << -1 << "MemGraf";
}
// clang-format on

void TstKeyboard::helpMenuByAltAAndArrows()
{
    QFETCH(int, downs);
    QFETCH(QString, memo);

    TFicha1 w;
    QVERIFY(showActive(w));
    auto* menu = child<QMenu>(&w, "Ayuda1");
    QStringList shown;
    ModalAnswerer answers({[&](QWidget* modal) {
        shown = visibleMemos(modal);
        ModalAnswerer::key(Qt::Key_Enter)(modal);
    }});

    QTest::keyClick(w.focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("Sobreelautor1"));
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    for (int i = 0; i > downs; --i)
        QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Return);

    QTRY_COMPARE(answers.seenNames(), QStringList{"Ayuda"});
    QCOMPARE(shown, QStringList{memo});
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
    QVERIFY(!menu->isVisible());
    // The field keeps the focus it had before the menu.
    QTRY_COMPARE(focusName(&w), QStringLiteral("MascEuro"));
}

void TstKeyboard::presentationTabOrder()
{
    TFicha1 w;
    QVERIFY(showActive(w));
    const QStringList order = {"MascEuro", "BSalir", "Memo1", "Memo2", "BContinua"};
    QCOMPARE(tabCycle(&w), order);
    QStringList backwards = order;
    std::reverse(backwards.begin() + 1, backwards.end());
    QCOMPARE(tabCycle(&w, true), backwards);
}

// One case a line.
// clang-format off
void TstKeyboard::presentationButtonsByFocusAndKey_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected"); // the first modal window it opens

    QTest::newRow("Salir, Space") << "BSalir" << int(Qt::Key_Space) << "ConfirmBox";
    QTest::newRow("Salir, Enter") << "BSalir" << int(Qt::Key_Return) << "ConfirmBox";
    QTest::newRow("Salir, keypad Enter") << "BSalir" << int(Qt::Key_Enter) << "ConfirmBox";
    QTest::newRow("Continuar, Space") << "BContinua" << int(Qt::Key_Space) << "Ficha2";
    QTest::newRow("Continuar, Enter") << "BContinua" << int(Qt::Key_Return) << "Ficha2";
    QTest::newRow("Continuar, keypad Enter") << "BContinua" << int(Qt::Key_Enter) << "Ficha2";
}
// clang-format on

// A button the user has tabbed to is pressed by Space and by Enter, as on
// any button with the focus; Enter in the rate field still presses nothing.
void TstKeyboard::presentationButtonsByFocusAndKey()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, expected);

    TFicha1 w;
    QVERIFY(showActive(w));
    // Cancel the exit question; leave the conversion window at once by
    // Enter on its focused "Valor Euro o Salir".
    ModalAnswerer answers({ModalAnswerer::key(expected == "ConfirmBox" ? Qt::Key_Escape : Qt::Key_Return)});

    QTest::keyClick(w.focusWidget(), Qt::Key(key));
    QVERIFY(postedEventsHandled());
    QCOMPARE(answers.seenNames(), QStringList());

    QVERIFY(tabTo(&w, qPrintable(button)));
    QTest::keyClick(w.focusWidget(), Qt::Key(key));
    QTRY_COMPARE(answers.seenNames(), QStringList{expected});
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
    QVERIFY(w.isVisible());
}

// ---- Help window -------------------------------------------------------------

// The notes are read to their last line without the mouse: Tab from "OK" to
// the memo, then the keys that scroll it; Tab again and Enter end the window.
void TstKeyboard::helpWindowFromTheKeyboard()
{
    TAyuda help;
    help.ui.MemProg->setVisible(true);
    QVERIFY(showActive(help));
    QCOMPARE(tabCycle(&help), (QStringList{"BotonOk", "MemProg"}));

    QVERIFY(tabTo(&help, "MemProg"));
    QScrollBar* bar = help.ui.MemProg->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(help.ui.MemProg, Qt::Key_Down);
    QCOMPARE(bar->value(), 1);
    QTest::keyClick(help.ui.MemProg, Qt::Key_PageDown);
    QVERIFY(bar->value() > 1);
    QTest::keyClick(help.ui.MemProg, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(help.ui.MemProg, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);

    QTest::keyClick(help.ui.MemProg, Qt::Key_Tab);
    QCOMPARE(focusName(&help), QStringLiteral("BotonOk"));
    QTest::keyClick(help.focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!help.isVisible());
    QCOMPARE(help.result(), int(platform::ModalResult::Ok));
}

// ---- Conversion window -------------------------------------------------------

// One case a line.
// clang-format off
void TstKeyboard::conversionTabOrder_data()
{
    QTest::addColumn<int>("direction"); // -1: the choice state
    QTest::addColumn<bool>("withResult");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("choice") << -1 << false << QStringList{"BOtrat", "BIniciar", "RadioGrupo1_0"};
    QTest::newRow("pesetas") << int(Pesetas) << false
                             << QStringList{"BOtrat", "BIniciar", "EPtascad", "Bver", "MemoInfo1"};
    QTest::newRow("euros") << int(Euros) << false
                           << QStringList{"BOtrat", "BIniciar", "Bver", "EEuroscad", "MemoInfo2"};
    QTest::newRow("pesetas, result shown")
        << int(Pesetas) << true << QStringList{"BOtrat", "BIniciar", "EPtascad", "Bver", "Label1", "MemoInfo1"};
    QTest::newRow("euros, result shown") << int(Euros) << true << QStringList{"BOtrat",    "BIniciar", "Bver",
                                                                              "EEuroscad", "Label1",   "MemoInfo2"};
}
// clang-format on

void TstKeyboard::conversionTabOrder()
{
    QFETCH(int, direction);
    QFETCH(bool, withResult);
    QFETCH(QStringList, order);

    const auto window = conversionWindow();
    QWidget* const w = window.get();
    if (direction >= 0)
        chooseByKeyboard(w, direction);
    if (withResult) {
        QTest::keyClicks(w->focusWidget(), "1");
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        QVERIFY(child(w, "Label1")->isVisible());
    }
    child(w, "BOtrat")->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabCycle(w), order);
}

// One case a line.
// clang-format off
void TstKeyboard::directionChosenByKeyboard_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("afterInicilizar");
    QTest::newRow("Pesetas a Euros, after opening") << int(Pesetas) << false;
    QTest::newRow("Euros a Pesetas, after opening") << int(Euros) << false;
    QTest::newRow("Pesetas a Euros, after Inicilizar") << int(Pesetas) << true;
    QTest::newRow("Euros a Pesetas, after Inicilizar") << int(Euros) << true;
}
// clang-format on

void TstKeyboard::directionChosenByKeyboard()
{
    QFETCH(int, direction);
    QFETCH(bool, afterInicilizar);

    const auto window = conversionWindow();
    QWidget* const w = window.get();
    if (afterInicilizar) {
        chooseByKeyboard(w, 1 - direction);
        QTest::keyClick(w->focusWidget(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(child(w, "RadioGrupo1")->isVisible());
        child(w, "BOtrat")->setFocus(Qt::TabFocusReason);
    }
    chooseByKeyboard(w, direction);

    const char* field = direction == Pesetas ? "EPtascad" : "EEuroscad";
    QCOMPARE(focusName(w), QLatin1String(field));
    QVERIFY(!child(w, "RadioGrupo1")->isVisible());
    QVERIFY(child(w, field)->isVisible());
    QVERIFY(child(w, direction == Pesetas ? "MemoInfo1" : "MemoInfo2")->isVisible());
    // The first digit replaces the "0" and Enter converts.
    QTest::keyClicks(w->focusWidget(), "2");
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    QVERIFY(child(w, "Label1")->isVisible());
    QCOMPARE(child<QLabel>(w, "Label1")->text(),
             direction == Pesetas ? QStringLiteral("0,012") : QStringLiteral("332,772"));
}

// Once an item is chosen the group hides, so the arrows only matter while
// nothing is chosen: they move between the items without choosing.
void TstKeyboard::arrowsMoveBetweenItemsWithoutChoosing()
{
    const auto window = conversionWindow();
    QWidget* const w = window.get();
    QVERIFY(tabTo(w, "RadioGrupo1_0"));
    QTest::keyClick(w->focusWidget(), Qt::Key_Down);
    QCOMPARE(focusName(w), QStringLiteral("RadioGrupo1_1"));
    QTest::keyClick(w->focusWidget(), Qt::Key_Up);
    QCOMPARE(focusName(w), QStringLiteral("RadioGrupo1_0"));
    QVERIFY(child(w, "RadioGrupo1")->isVisible());
    QVERIFY(!child<QRadioButton>(w, "RadioGrupo1_0")->isChecked());
    QVERIFY(!child<QRadioButton>(w, "RadioGrupo1_1")->isChecked());
}

// One case a line.
// clang-format off
void TstKeyboard::conversionButtonsByFocusAndKey_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");

    for (const char* name : {"Bver", "BIniciar", "BOtrat"}) {
        QTest::addRow("%s, Space", name) << name << int(Qt::Key_Space);
        QTest::addRow("%s, Enter", name) << name << int(Qt::Key_Return);
    }
}
// clang-format on

void TstKeyboard::conversionButtonsByFocusAndKey()
{
    QFETCH(QString, button);
    QFETCH(int, key);

    const auto window = conversionWindow();
    QWidget* const w = window.get();
    chooseByKeyboard(w, Pesetas);
    QTest::keyClicks(w->focusWidget(), "1000");
    int verPressed = 0;
    connect(child<QPushButton>(w, "Bver"), &QPushButton::clicked, [&] { ++verPressed; });

    QVERIFY(tabTo(w, qPrintable(button)));
    QTest::keyClick(w->focusWidget(), Qt::Key(key));

    if (button == "Bver") {
        QCOMPARE(verPressed, 1);
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("6,010"));
        QVERIFY(child(w, "Label1")->isVisible());
    } else if (button == "BIniciar") {
        QCOMPARE(verPressed, 0);
        QVERIFY(child(w, "RadioGrupo1")->isVisible());
        QVERIFY(!child(w, "EPtascad")->isVisible());
    } else {
        QCOMPARE(verPressed, 0);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(window->result(), int(platform::ModalResult::Retry));
    }
}

CAMBIX_WINDOW_TEST_MAIN_COMMA(TstKeyboard)

#include "tst_keyboard.moc"
