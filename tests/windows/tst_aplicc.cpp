// SPDX-License-Identifier: MIT
// The conversion window driven as a user drives it: clicks, typed keys,
// accelerators, pastes and drops, with every message box answered from inside
// its own event loop. The arithmetic has its own tests in conversion/; here a
// few amounts only check that the window shows what the conversions return.
//
// Results are written with the system locale's decimal separator, and the
// window asks the default QLocale, the system's, for it. main() below sets
// the numeric locale of this process to Spain's before the application
// starts, so the results read "6,010" as a user in Spain sees them. Qt takes
// the separator from its own locale data, so es_ES need not be installed on
// the machine.

#include "modal_answerer.h"
#include "window_test.h"
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "conversion/conversion.h"
#include "platform/mask_edit.h"
#include "shell/application.h"
#include "windows/aplicc.h"
#include "windows/present.h"

namespace {

const QString kTypeAValuePesetas = QStringLiteral(" Tiene que introducir un valor. ");
const QString kTypeAValueEuros = QStringLiteral("Tiene que introducir un valor. ");
const QString kTypeSomeValue = QStringLiteral("Tiene que introducir algun valor.");
const QString kRepeatedPoint = QStringLiteral(" Ha repetido el punto separador, suprima uno.");
const QString kInvalidCharacter = QStringLiteral(" Ha introducido un caracter no valido.");
const QString kSeparatorIsPoint = QStringLiteral(" El separador decimal es el Punto \".\" ");

enum Direction { Pesetas = 0, Euros = 1 };

const char kOpenedAndLeft[] = "the conversion window did not open, or the steps in it did not close it";

// The ways out of the conversion window.
enum class Leave { Click, EnterAtOnce, EnterAfterResult, AltVChoice, AltVEuros, AltVResult, CloseRequest };

QLineEdit* amountField(QWidget* window, int direction)
{
    return child<QLineEdit>(window, direction == Pesetas ? "EPtascad" : "EEuroscad");
}

QString shown(QWidget* window, const char* label)
{
    return child<QLabel>(window, label)->text();
}

bool resultShown(QWidget* window)
{
    return child<QLabel>(window, "Label1")->isVisible() && child<QLabel>(window, "Label2")->isVisible();
}

void chooseDirection(QWidget* window, int direction)
{
    auto* item = child<QRadioButton>(window, direction == Pesetas ? "RadioGrupo1_0" : "RadioGrupo1_1");
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(8, item->height() / 2));
}

// Each key to whatever has the focus, as a keyboard would send it. "\b" is
// Backspace, "\x1b" Escape, "\t" Tab, "\r" Enter; other characters are typed.
void typeKeys(QWidget* window, const QString& keys)
{
    for (const QChar key : keys) {
        QWidget* const target = window->focusWidget() ? window->focusWidget() : window;
        switch (key.unicode()) {
        case u'\b': QTest::keyClick(target, Qt::Key_Backspace); break;
        case u'\x1b': QTest::keyClick(target, Qt::Key_Escape); break;
        case u'\t': QTest::keyClick(target, Qt::Key_Tab); break;
        case u'\r': QTest::keyClick(target, Qt::Key_Return); break;
        default:
            if (key.unicode() < 0x80)
                QTest::keyClick(target, char(key.unicode()));
            else // keyClick is ASCII-only
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key.toUpper().unicode()), QString(key),
                                    Qt::NoModifier);
            break;
        }
    }
}

// A drag from another program arrives over the middle of the field and drops
// there; true when the field took both.
bool dropOnto(QLineEdit* field, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint inside = field->rect().center();
    QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// Puts `text` into the field one of the ways a user pastes or drops it:
// "Ctrl+V", "Shift+Insert", "menu" (the field's context menu, Paste) or
// "drop". False when the way failed, or the field did not take the drop.
bool pasteInto(QLineEdit* field, const QString& how, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    if (how == QLatin1String("Ctrl+V")) {
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("Shift+Insert")) {
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (how == QLatin1String("menu")) {
        const QPoint inside = field->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
        QApplication::sendEvent(field, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        }
        if (!paste || !paste->isEnabled())
            return false;
        menu->close();
        paste->trigger();
    } else {
        return dropOnto(field, text);
    }
    return true;
}

// The presentation window as the program starts with it, and the way from
// it into the conversion window.
struct Presentation {
    Presentation() { window->show(); }

    platform::MaskEdit* rateField() const { return child<platform::MaskEdit>(window.get(), "MascEuro"); }
    QPushButton* continuar() const { return child<QPushButton>(window.get(), "BContinua"); }

    // Presses "Continuar" and runs `scenario` in the conversion window it opens.
    bool convert(const std::function<void(QWidget*)>& scenario) const
    {
        return insideModal([this] { QTest::mouseClick(continuar(), Qt::LeftButton); },
                           [&](QWidget* modal) {
                               QVERIFY(qobject_cast<TFicha2*>(modal));
                               scenario(modal);
                           });
    }

    std::unique_ptr<TFicha1> window = std::make_unique<TFicha1>();
};

} // namespace

class TstAplicc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }

    void roadOfOneConversion_data();
    void roadOfOneConversion();
    void waysBackToThePresentation_data();
    void waysBackToThePresentation();
    void freshWindowOnEveryOpening();

    void conversions_data();
    void conversions();
    void refusals_data();
    void refusals();
    void refusalLeavesEarlierResult_data();
    void refusalLeavesEarlierResult();
    void zeroAfterInicilizarIsNotNothingTyped();

    void keyFilters_data();
    void keyFilters();
    void enterAndTabNeverReachTheFilters();
    void enterInAFieldPressesVerBeforeActivation();
    void pasteAndDropAreFiltered_data();
    void pasteAndDropAreFiltered();
    void pastedSeparatorsReadAsWritten_data();
    void pastedSeparatorsReadAsWritten();
    void oneRuleForEveryWayIn_data();
    void oneRuleForEveryWayIn();

    void inicilizarBackToTheChoice_data();
    void inicilizarBackToTheChoice();

private:
    // A conversion window on its own, opened the way the program opens it
    // (without the presentation window) and active, so accelerators work.
    std::unique_ptr<TFicha2> openWindow();
};

void TstAplicc::initTestCase()
{
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
}

void TstAplicc::init()
{
    QGuiApplication::clipboard()->clear();
}

std::unique_ptr<TFicha2> TstAplicc::openWindow()
{
    auto window = makeConversionWindow();
    if (!showActive(*window))
        qWarning("the conversion window did not become active");
    return window;
}

// ---- From the presentation window and back ----------------------------------

// One case a line.
// clang-format off
void TstAplicc::roadOfOneConversion_data()
{
    QTest::addColumn<QString>("rateKeys");
    QTest::addColumn<QString>("rateSentence");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("unit");

    QTest::newRow("default rate, 1000 pesetas")
        << QString() << " Valor actual del Euro: 166,386 Ptas. " << int(Pesetas) << "1000"
        << "6,010"
        << " EUROS ";
    QTest::newRow("default rate, 1 euro") << QString() << " Valor actual del Euro: 166,386 Ptas. " << int(Euros) << "1"
                                          << "166,386"
                                          << " PTAS. ";
    QTest::newRow("typed rate 150.500, 1505 pesetas")
        << "150500"
        << " Valor actual del Euro: 150.500 Ptas. " << int(Pesetas) << "1505"
        << "10"
        << " EUROS ";
}
// clang-format on

// Start-up, "Continuar", a direction, an amount, Enter, the result, and back.
void TstAplicc::roadOfOneConversion()
{
    QFETCH(QString, rateKeys);
    QFETCH(QString, rateSentence);
    QFETCH(int, direction);
    QFETCH(QString, amount);
    QFETCH(QString, result);
    QFETCH(QString, unit);

    Presentation presentation;
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    if (!rateKeys.isEmpty())
        QTest::keyClicks(presentation.rateField(), rateKeys);

    QPointer<QWidget> conversionWindow;
    QVERIFY2(presentation.convert([&](QWidget* window) {
        conversionWindow = window;
        QVERIFY(!presentation.window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Aplicación"));
        QCOMPARE(shown(window, "LabVactEuro"), rateSentence);
        QCOMPARE(window->focusWidget(), child<QWidget>(window, "BOtrat"));

        chooseDirection(window, direction);
        QCOMPARE(window->focusWidget(), amountField(window, direction));
        typeKeys(window, amount + QLatin1Char('\r'));
        QCOMPARE(shown(window, "Label1"), result);
        QCOMPARE(shown(window, "Label2"), unit);
        QVERIFY(resultShown(window));

        QTest::mouseClick(child<QPushButton>(window, "BOtrat"), Qt::LeftButton);
    }),
             kOpenedAndLeft);

    QVERIFY(conversionWindow.isNull());
    QVERIFY(presentation.window->isVisible());
    QCOMPARE(presentation.window->focusWidget(), presentation.rateField());
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(messages.problems(), QStringList());
}

// One case a line.
// clang-format off
void TstAplicc::waysBackToThePresentation_data()
{
    QTest::addColumn<int>("way");

    QTest::newRow("Valor Euro o Salir clicked") << int(Leave::Click);
    QTest::newRow("Enter right after opening") << int(Leave::EnterAtOnce);
    QTest::newRow("Enter on Valor Euro o Salir after a conversion") << int(Leave::EnterAfterResult);
    QTest::newRow("Alt+V in the choice state") << int(Leave::AltVChoice);
    // "Ver" shows an underlined V too, but Alt+V must not convert.
    QTest::newRow("Alt+V in the euro state") << int(Leave::AltVEuros);
    QTest::newRow("Alt+V with a result shown") << int(Leave::AltVResult);
    QTest::newRow("close request (Alt+F4, window manager)") << int(Leave::CloseRequest);
}
// clang-format on

// However the conversion window is left, the presentation window comes back
// with the focus in the rate field, and the conversion window is gone.
void TstAplicc::waysBackToThePresentation()
{
    QFETCH(int, way);

    Presentation presentation;
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    QPointer<QWidget> conversionWindow;
    int verPressed = 0;
    QVERIFY2(presentation.convert([&](QWidget* window) {
        conversionWindow = window;
        QVERIFY(QTest::qWaitForWindowActive(window));
        QObject::connect(child<QPushButton>(window, "Bver"), &QPushButton::clicked, [&] { ++verPressed; });
        const auto altV = [window] { QTest::keyClick(window->focusWidget(), Qt::Key_V, Qt::AltModifier); };

        switch (Leave(way)) {
        case Leave::Click: QTest::mouseClick(child<QPushButton>(window, "BOtrat"), Qt::LeftButton); break;
        case Leave::EnterAtOnce:
            QCOMPARE(window->focusWidget(), child<QWidget>(window, "BOtrat"));
            QTest::keyClick(window->focusWidget(), Qt::Key_Return);
            break;
        case Leave::EnterAfterResult:
            chooseDirection(window, Pesetas);
            typeKeys(window, QStringLiteral("1000\r"));
            QCOMPARE(verPressed, 1);
            verPressed = 0;
            child<QWidget>(window, "BOtrat")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window->focusWidget(), Qt::Key_Return);
            break;
        case Leave::AltVChoice: altV(); break;
        case Leave::AltVEuros:
            chooseDirection(window, Euros);
            typeKeys(window, QStringLiteral("5"));
            altV();
            break;
        case Leave::AltVResult:
            chooseDirection(window, Euros);
            typeKeys(window, QStringLiteral("5\r"));
            QCOMPARE(verPressed, 1);
            verPressed = 0;
            altV();
            break;
        case Leave::CloseRequest: window->close(); break;
        }
        // Accelerators press their button a moment later.
        QTRY_VERIFY(conversionWindow.isNull() || !conversionWindow->isVisible());
    }),
             kOpenedAndLeft);

    QCOMPARE(verPressed, 0);
    QVERIFY(conversionWindow.isNull());
    QVERIFY(presentation.window->isVisible());
    QCOMPARE(presentation.window->focusWidget(), presentation.rateField());
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(messages.problems(), QStringList());
}

// Nothing of one opening survives into the next: typed text, the chosen
// direction and the "nada" of Lab_EPtas start over.
void TstAplicc::freshWindowOnEveryOpening()
{
    Presentation presentation;
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);

    QPointer<QWidget> first;
    QVERIFY2(presentation.convert([&](QWidget* window) {
        first = window;
        chooseDirection(window, Pesetas);
        typeKeys(window, QStringLiteral("1234\r"));
        QVERIFY(resultShown(window));
        QTest::mouseClick(child<QPushButton>(window, "BOtrat"), Qt::LeftButton);
    }),
             kOpenedAndLeft);
    QVERIFY(first.isNull());

    QVERIFY2(presentation.convert([&](QWidget* window) {
        QVERIFY(child<QWidget>(window, "RadioGrupo1")->isVisible());
        QVERIFY(!child<QRadioButton>(window, "RadioGrupo1_0")->isChecked());
        QVERIFY(!child<QRadioButton>(window, "RadioGrupo1_1")->isChecked());
        QVERIFY(!amountField(window, Pesetas)->isVisible());
        QCOMPARE(amountField(window, Pesetas)->text(), QStringLiteral("0"));
        QCOMPARE(shown(window, "Lab_EPtas"), QStringLiteral("nada"));
        QVERIFY(!resultShown(window));

        // So Enter at once after choosing is "nothing typed", not a refusal of 1234.
        chooseDirection(window, Pesetas);
        typeKeys(window, QStringLiteral("\r"));
        QCOMPARE(messages.texts(), QStringList{kTypeAValuePesetas});
        QVERIFY(!resultShown(window));
        QTest::mouseClick(child<QPushButton>(window, "BOtrat"), Qt::LeftButton);
    }),
             kOpenedAndLeft);
    QCOMPARE(messages.problems(), QStringList());
}

// ---- Conversions and refusals ------------------------------------------------

// One case a line.
// clang-format off
void TstAplicc::conversions_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("clickVer"); // else Enter in the field
    QTest::addColumn<QString>("result");

    QTest::newRow("1 peseta") << int(Pesetas) << "1" << false << "0,006";
    QTest::newRow("100 pesetas, Ver clicked") << int(Pesetas) << "100" << true << "0,601";
    QTest::newRow("166386 pesetas") << int(Pesetas) << "166386" << false << "1000";
    QTest::newRow("99999999 pesetas") << int(Pesetas) << "99999999" << false << "601012,098";
    QTest::newRow("10 euros") << int(Euros) << "10" << false << "1663,86";
    QTest::newRow("0.01 euros, Ver clicked") << int(Euros) << "0.01" << true << "1,663";
    QTest::newRow("12.34 euros") << int(Euros) << "12.34" << false << "2053,203";
    QTest::newRow("9999999999 euros") << int(Euros) << "9999999999" << false << "1663859999833,61";
    QTest::newRow("0.000001 euros") << int(Euros) << "0.000001" << false << "0,000";
    QTest::newRow("5. euros") << int(Euros) << "5." << false << "831,93";
}
// clang-format on

void TstAplicc::conversions()
{
    QFETCH(int, direction);
    QFETCH(QString, amount);
    QFETCH(bool, clickVer);
    QFETCH(QString, result);

    const auto window = openWindow();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseDirection(window.get(), direction);
    typeKeys(window.get(), amount);
    QCOMPARE(amountField(window.get(), direction)->text(), amount);
    QCOMPARE(shown(window.get(), "Lab_EPtas"), amount);
    if (clickVer)
        QTest::mouseClick(child<QPushButton>(window.get(), "Bver"), Qt::LeftButton);
    else
        typeKeys(window.get(), QStringLiteral("\r"));

    QCOMPARE(shown(window.get(), "Label1"), result);
    QCOMPARE(shown(window.get(), "Label2"),
             direction == Pesetas ? QStringLiteral(" EUROS ") : QStringLiteral(" PTAS. "));
    QVERIFY(resultShown(window.get()));
    QCOMPARE(messages.texts(), QStringList());
}

// One case a line.
// clang-format off
void TstAplicc::refusals_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("amount"); // typed after choosing; empty: nothing typed
    QTest::addColumn<QString>("message");

    QTest::newRow("pesetas, nothing typed") << int(Pesetas) << "" << kTypeAValuePesetas;
    QTest::newRow("pesetas, 0 typed") << int(Pesetas) << "0" << kTypeAValuePesetas;
    QTest::newRow("pesetas, 000 typed") << int(Pesetas) << "000" << kTypeAValuePesetas;
    QTest::newRow("euros, nothing typed") << int(Euros) << "" << kTypeAValueEuros;
    QTest::newRow("euros, 0 typed") << int(Euros) << "0" << kTypeSomeValue;
    QTest::newRow("euros, 0.000 typed") << int(Euros) << "0.000" << kTypeSomeValue;
    QTest::newRow("euros, a lone point") << int(Euros) << "." << kTypeSomeValue;
    // Not converted as 1 or as 12: refused.
    QTest::newRow("euros, 1..5") << int(Euros) << "1..5" << kRepeatedPoint;
    QTest::newRow("euros, 1.2.3") << int(Euros) << "1.2.3" << kRepeatedPoint;
    QTest::newRow("euros, ..") << int(Euros) << ".." << kRepeatedPoint;
}
// clang-format on

// One message, the focus back in the field, and no result.
void TstAplicc::refusals()
{
    QFETCH(int, direction);
    QFETCH(QString, amount);
    QFETCH(QString, message);

    const auto window = openWindow();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseDirection(window.get(), direction);
    typeKeys(window.get(), amount + QLatin1Char('\r'));

    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.problems(), QStringList());
    QCOMPARE(window->focusWidget(), amountField(window.get(), direction));
    QVERIFY(!resultShown(window.get()));
}

// One case a line.
// clang-format off
void TstAplicc::refusalLeavesEarlierResult_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");

    QTest::newRow("pesetas, then 0") << int(Pesetas) << "1000"
                                     << "6,010"
                                     << "0" << kTypeAValuePesetas;
    QTest::newRow("euros, then 0") << int(Euros) << "1"
                                   << "166,386"
                                   << "0" << kTypeSomeValue;
    QTest::newRow("euros, then 1..5") << int(Euros) << "1"
                                      << "166,386"
                                      << "1..5" << kRepeatedPoint;
}
// clang-format on

void TstAplicc::refusalLeavesEarlierResult()
{
    QFETCH(int, direction);
    QFETCH(QString, first);
    QFETCH(QString, result);
    QFETCH(QString, second);
    QFETCH(QString, message);

    const auto window = openWindow();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseDirection(window.get(), direction);
    typeKeys(window.get(), first + QLatin1Char('\r'));
    QCOMPARE(shown(window.get(), "Label1"), result);

    QTest::keyClick(window->focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeKeys(window.get(), second + QLatin1Char('\r'));
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(shown(window.get(), "Label1"), result);
    QVERIFY(resultShown(window.get()));
}

// After "Inicilizar", Lab_EPtas holds the "0" the field was reset to, so the
// other direction refuses a zero instead of saying nothing was typed.
void TstAplicc::zeroAfterInicilizarIsNotNothingTyped()
{
    const auto window = openWindow();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseDirection(window.get(), Pesetas);
    typeKeys(window.get(), QStringLiteral("1000\r"));
    QVERIFY(resultShown(window.get()));

    QTest::mouseClick(child<QPushButton>(window.get(), "BIniciar"), Qt::LeftButton);
    QCOMPARE(shown(window.get(), "Lab_EPtas"), QStringLiteral("0"));
    chooseDirection(window.get(), Euros);
    typeKeys(window.get(), QStringLiteral("\r"));
    QCOMPARE(messages.texts(), QStringList{kTypeSomeValue});
}

// ---- What may be typed, pasted or dropped ------------------------------------

// One case a line.
// clang-format off
void TstAplicc::keyFilters_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("keys"); // typed over the selected "0"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("pesetas: digits") << int(Pesetas) << "1234"
                                     << "1234" << QStringList();
    QTest::newRow("pesetas: signs, letters, points dropped silently") << int(Pesetas) << "1-a.,+$ 2"
                                                                      << "12" << QStringList();
    QTest::newRow("pesetas: Backspace deletes") << int(Pesetas) << "123\b"
                                                << "12" << QStringList();
    QTest::newRow("pesetas: Escape dropped") << int(Pesetas) << "12\x1b"
                                             << "12" << QStringList();
    QTest::newRow("pesetas: n with tilde dropped") << int(Pesetas) << "1ñ2"
                                                   << "12" << QStringList();
    QTest::newRow("pesetas: eight digits at most") << int(Pesetas) << "123456789"
                                                   << "12345678" << QStringList();

    QTest::newRow("euros: digits and point") << int(Euros) << "12.5"
                                             << "12.5" << QStringList();
    QTest::newRow("euros: comma becomes point") << int(Euros) << "1,5"
                                                << "1.5" << QStringList{kSeparatorIsPoint};
    QTest::newRow("euros: comma over the selected 0") << int(Euros) << ",5"
                                                      << ".5" << QStringList{kSeparatorIsPoint};
    QTest::newRow("euros: Backspace refused") << int(Euros) << "12\b"
                                              << "12" << QStringList{kInvalidCharacter};
    QTest::newRow("euros: Escape refused") << int(Euros) << "1\x1b"
                                           << "1" << QStringList{kInvalidCharacter};
    QTest::newRow("euros: letter refused") << int(Euros) << "1a"
                                           << "1" << QStringList{kInvalidCharacter};
    QTest::newRow("euros: blank refused") << int(Euros) << "1 2"
                                          << "12" << QStringList{kInvalidCharacter};
    QTest::newRow("euros: n with tilde refused") << int(Euros) << "1ñ"
                                                 << "1" << QStringList{kInvalidCharacter};
    QTest::newRow("euros: plus refused") << int(Euros) << "+1"
                                         << "1" << QStringList{kInvalidCharacter};
    QTest::newRow("euros: slash and minus dropped silently") << int(Euros) << "-1/2"
                                                             << "12" << QStringList();
    QTest::newRow("euros: ten characters at most") << int(Euros) << "12345678.01"
                                                   << "12345678.0" << QStringList();
}
// clang-format on

void TstAplicc::keyFilters()
{
    QFETCH(int, direction);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QStringList, messages);

    const auto window = openWindow();
    ModalAnswerer catcher(ModalAnswerer::everyMessageBox);
    chooseDirection(window.get(), direction);
    QLineEdit* const field = amountField(window.get(), direction);
    typeKeys(window.get(), keys);

    QCOMPARE(field->text(), text);
    QCOMPARE(shown(window.get(), "Lab_EPtas"), text);
    QCOMPARE(catcher.texts(), messages);
    QCOMPARE(catcher.problems(), QStringList());
    QCOMPARE(window->focusWidget(), field);
    QVERIFY(window->isVisible()); // Escape closes nothing
}

// Enter and Tab belong to the window: had either reached the euro field's
// filter, it would have been refused as a character below ",".
void TstAplicc::enterAndTabNeverReachTheFilters()
{
    const auto window = openWindow();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseDirection(window.get(), Euros);
    QLineEdit* const field = amountField(window.get(), Euros);

    typeKeys(window.get(), QStringLiteral("7\t"));
    QCOMPARE(window->focusWidget(), child<QWidget>(window.get(), "MemoInfo2"));
    QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(window->focusWidget(), field);
    // Entering the field selected its text: "2" replaces the "7".
    typeKeys(window.get(), QStringLiteral("2\r"));

    QCOMPARE(field->text(), QStringLiteral("2"));
    QCOMPARE(shown(window.get(), "Label1"), QStringLiteral("332,772"));
    QCOMPARE(messages.texts(), QStringList());
}

// A dialog shown while another window is active makes its first focused
// button, "Valor Euro o Salir", the default button before it has the focus,
// and Qt keeps it so if the focus moves on before the window is activated.
// Enter in a field must still press "Ver".
void TstAplicc::enterInAFieldPressesVerBeforeActivation()
{
    QWidget other;
    QVERIFY(showActive(other));
    TFicha2 window(conversion::kDefaultRate, justificante::RateSource::Default, QString());
    window.show();
    // No event is processed until the direction is chosen, so the window
    // is not active yet.
    child<QRadioButton>(&window, "RadioGrupo1_0")->click();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    typeKeys(&window, QStringLiteral("1000\r"));

    QVERIFY(window.isVisible());
    QCOMPARE(shown(&window, "Label1"), QStringLiteral("6,010"));
    QCOMPARE(messages.texts(), QStringList());
}

// One case a line.
// clang-format off
void TstAplicc::pasteAndDropAreFiltered_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("typed"); // before the paste; empty: the "0" stays selected
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");

    QTest::newRow("pesetas, Ctrl+V") << int(Pesetas) << ""
                                     << "Ctrl+V"
                                     << "1.234 ptas"
                                     << "1234";
    QTest::newRow("pesetas, Shift+Insert, no sign or hexadecimal") << int(Pesetas) << ""
                                                                   << "Shift+Insert"
                                                                   << "-$1F"
                                                                   << "1";
    QTest::newRow("pesetas, eight digits at most") << int(Pesetas) << ""
                                                   << "Ctrl+V"
                                                   << "123456789012"
                                                   << "12345678";
    QTest::newRow("pesetas, after typed digits") << int(Pesetas) << "12"
                                                 << "Ctrl+V"
                                                 << "345678901"
                                                 << "12345678";
    QTest::newRow("pesetas, dropped after a 5") << int(Pesetas) << "5"
                                                << "drop"
                                                << "1 000"
                                                << "51000";
    QTest::newRow("euros, Ctrl+V, comma becomes point") << int(Euros) << ""
                                                        << "Ctrl+V"
                                                        << "12,50 €"
                                                        << "12.50";
    QTest::newRow("euros, Ctrl+V, sign and exponent dropped") << int(Euros) << ""
                                                              << "Ctrl+V"
                                                              << "-1.5e3"
                                                              << "1.53";
    QTest::newRow("euros, ten characters at most") << int(Euros) << ""
                                                   << "Ctrl+V"
                                                   << "1234567890123"
                                                   << "1234567890";
    QTest::newRow("euros, context menu Paste") << int(Euros) << ""
                                               << "menu"
                                               << "7,5"
                                               << "7.5";
    QTest::newRow("euros, dropped after a 5") << int(Euros) << "5"
                                              << "drop"
                                              << "x9,9y"
                                              << "59.9";
}
// clang-format on

// Pasted and dropped text is kept or dropped character by character as the
// key filters would, silently: the field shows what was kept.
void TstAplicc::pasteAndDropAreFiltered()
{
    QFETCH(int, direction);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, pasted);
    QFETCH(QString, text);

    const auto window = openWindow();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseDirection(window.get(), direction);
    QLineEdit* const field = amountField(window.get(), direction);
    typeKeys(window.get(), typed);
    QVERIFY(pasteInto(field, how, pasted));

    QCOMPARE(field->text(), text);
    QCOMPARE(shown(window.get(), "Lab_EPtas"), text);
    QVERIFY(postedEventsHandled());
    QCOMPARE(messages.texts(), QStringList());
}

// One case a line.
// clang-format off
void TstAplicc::pastedSeparatorsReadAsWritten_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("typed"); // before the paste; empty: the "0" stays selected
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");    // the field's text afterwards
    QTest::addColumn<QString>("message"); // the box shown; empty: none

    const QString noDecimals = QStringLiteral(" No se puede pegar «%1»: las pesetas no llevan decimales.");
    const QString oneSeparator =
        QStringLiteral(" No se puede pegar «%1»: los euros llevan un solo separador, el decimal.");

    QTest::newRow("pesetas, grouped with decimals, Ctrl+V") << int(Pesetas) << ""
                                                            << "Ctrl+V"
                                                            << "125.000,00"
                                                            << "0" << noDecimals.arg("125.000,00");
    QTest::newRow("pesetas, decimal comma, Shift+Insert") << int(Pesetas) << "7"
                                                          << "Shift+Insert"
                                                          << "1,5"
                                                          << "7" << noDecimals.arg("1,5");
    QTest::newRow("pesetas, ,00, context menu Paste") << int(Pesetas) << "12"
                                                      << "menu"
                                                      << "1270,00"
                                                      << "12" << noDecimals.arg("1270,00");
    QTest::newRow("pesetas, decimals dropped") << int(Pesetas) << "5"
                                               << "drop"
                                               << "3,25 ptas"
                                               << "5" << noDecimals.arg("3,25 ptas");
    QTest::newRow("pesetas, a long text named short") << int(Pesetas) << ""
                                                      << "Ctrl+V"
                                                      << "Total:\n125.000,00 pesetas, IVA incluido"
                                                      << "0" << noDecimals.arg("Total: 125.000,00 pesetas, IV…");
    QTest::newRow("pesetas, grouping points, Ctrl+V") << int(Pesetas) << ""
                                                      << "Ctrl+V"
                                                      << "1.270.000"
                                                      << "1270000"
                                                      << "";
    QTest::newRow("pesetas, grouping points, dropped after a 5") << int(Pesetas) << "5"
                                                                 << "drop"
                                                                 << "1.270.000"
                                                                 << "51270000"
                                                                 << "";
    QTest::newRow("pesetas, a comma with no decimals") << int(Pesetas) << ""
                                                       << "Ctrl+V"
                                                       << "1.000, "
                                                       << "1000"
                                                       << "";
    QTest::newRow("euros, Spanish notation, Ctrl+V") << int(Euros) << ""
                                                     << "Ctrl+V"
                                                     << "1.234,56"
                                                     << "0" << oneSeparator.arg("1.234,56");
    QTest::newRow("euros, English notation, context menu Paste") << int(Euros) << "3"
                                                                 << "menu"
                                                                 << "1,234.56"
                                                                 << "3" << oneSeparator.arg("1,234.56");
    QTest::newRow("euros, both dropped") << int(Euros) << "5"
                                         << "drop"
                                         << "2.500,75 €"
                                         << "5" << oneSeparator.arg("2.500,75 €");
    QTest::newRow("euros, decimal comma, Ctrl+V") << int(Euros) << ""
                                                  << "Ctrl+V"
                                                  << "1,5"
                                                  << "1.5"
                                                  << "";
    QTest::newRow("euros, decimal point, Shift+Insert") << int(Euros) << ""
                                                        << "Shift+Insert"
                                                        << "1.234"
                                                        << "1.234"
                                                        << "";
}
// clang-format on

// Pasted or dropped, an amount is read as a Spanish reader writes it (points
// group thousands, a comma marks the decimals). What the field would misread
// is refused whole with a message, and the field keeps what it had; the
// rest is taken as the key filters would take it, silently.
void TstAplicc::pastedSeparatorsReadAsWritten()
{
    QFETCH(int, direction);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(QString, message);

    const auto window = openWindow();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseDirection(window.get(), direction);
    QLineEdit* const field = amountField(window.get(), direction);
    typeKeys(window.get(), typed);
    const QString amountBefore = shown(window.get(), "Lab_EPtas");
    const bool taken = pasteInto(field, how, pasted);

    const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message};
    QTRY_COMPARE(messages.texts(), expected);
    QVERIFY(postedEventsHandled());
    QCOMPARE(messages.texts(), expected);
    QCOMPARE(messages.problems(), QStringList());
    QCOMPARE(field->text(), text);
    QCOMPARE(shown(window.get(), "Lab_EPtas"), message.isEmpty() ? text : amountBefore);
    // A refused drop is not taken: text moved from another program stays there.
    QCOMPARE(taken, message.isEmpty() || how != QLatin1String("drop"));
    QTRY_VERIFY(window->isActiveWindow());
    QCOMPARE(window->focusWidget(), field);
}

// One case a line.
// clang-format off
void TstAplicc::oneRuleForEveryWayIn_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text"); // what arrives
    QTest::addColumn<QString>("kept"); // what the field keeps of it

    QTest::newRow("pesetas, digits") << int(Pesetas) << "1234"
                                     << "1234";
    QTest::newRow("pesetas, points and a comma") << int(Pesetas) << "1.2.3,"
                                                 << "123";
    QTest::newRow("pesetas, sign, slash, blank, letter") << int(Pesetas) << "-1/2 a"
                                                         << "12";
    QTest::newRow("pesetas, digits of other scripts") << int(Pesetas)
                                                      << "\u0663\uFF15"
                                                         "7"
                                                      << "7";
    QTest::newRow("euros, digits and point") << int(Euros) << "12.5"
                                             << "12.5";
    QTest::newRow("euros, comma as point") << int(Euros) << "1,5"
                                           << "1.5";
    QTest::newRow("euros, sign, slash, blank, euro sign") << int(Euros) << "-1/2 \u20AC"
                                                          << "12";
    QTest::newRow("euros, digits of other scripts") << int(Euros)
                                                    << "\u0663.\uFF15"
                                                       "7"
                                                    << ".7";
}
// clang-format on

// Typed, pasted, dropped or written by a screen reader, an amount keeps the
// same characters: the rule is one. A screen reader's text is taken whole or
// not at all, as a validator takes it.
void TstAplicc::oneRuleForEveryWayIn()
{
    QFETCH(int, direction);
    QFETCH(QString, text);
    QFETCH(QString, kept);

    const auto window = openWindow();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseDirection(window.get(), direction);
    QLineEdit* const field = amountField(window.get(), direction);
    const auto fromEmpty = [&](const std::function<void()>& way) {
        field->clear();
        way();
        return field->text();
    };

    QCOMPARE(fromEmpty([&] { typeKeys(window.get(), text); }), kept);
    QGuiApplication::clipboard()->setText(text);
    QCOMPARE(fromEmpty([&] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); }), kept);
    bool dropped = false;
    QCOMPARE(fromEmpty([&] { dropped = dropOnto(field, text); }), kept);
    QVERIFY(dropped);

    // A screen reader's "set text contents".
    QAccessibleInterface* const screenReader = QAccessible::queryAccessibleInterface(field);
    QCOMPARE(fromEmpty([&] { screenReader->setText(QAccessible::Value, text); }), text == kept ? kept : QString());
    QCOMPARE(fromEmpty([&] { screenReader->setText(QAccessible::Value, kept); }), kept);
    QCOMPARE(shown(window.get(), "Lab_EPtas"), kept);
    QCOMPARE(messages.problems(), QStringList());
}

// ---- Back to the choice ------------------------------------------------------

// One case a line.
// clang-format off
void TstAplicc::inicilizarBackToTheChoice_data()
{
    QTest::addColumn<bool>("useAltI"); // else the button is clicked

    QTest::newRow("Inicilizar clicked") << false;
    QTest::newRow("Alt+I") << true;
}
// clang-format on

void TstAplicc::inicilizarBackToTheChoice()
{
    QFETCH(bool, useAltI);

    const auto window = openWindow();
    QWidget* const w = window.get();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    chooseDirection(w, Euros);
    typeKeys(w, QStringLiteral("3\r"));
    QVERIFY(resultShown(w));

    if (useAltI)
        QTest::keyClick(w->focusWidget(), Qt::Key_I, Qt::AltModifier);
    else
        QTest::mouseClick(child<QPushButton>(w, "BIniciar"), Qt::LeftButton);

    QTRY_VERIFY(child<QWidget>(w, "RadioGrupo1")->isVisible());
    QVERIFY(!child<QRadioButton>(w, "RadioGrupo1_0")->isChecked());
    QVERIFY(!child<QRadioButton>(w, "RadioGrupo1_1")->isChecked());
    QVERIFY(child<QWidget>(w, "RadioGrupo1")->isAncestorOf(w->focusWidget()));
    QVERIFY(child<QWidget>(w, "LabInfo1")->isVisible());
    QVERIFY(!child<QWidget>(w, "MemoInfo1")->isVisible());
    QVERIFY(!child<QWidget>(w, "MemoInfo2")->isVisible());
    QVERIFY(!child<QWidget>(w, "Bver")->isVisible());
    QVERIFY(!resultShown(w));
    for (int direction : {Pesetas, Euros}) {
        QVERIFY(!amountField(w, direction)->isVisible());
        QCOMPARE(amountField(w, direction)->text(), QStringLiteral("0"));
    }

    // The choice works again from the keyboard: Space on the focused item.
    QTest::keyClick(w->focusWidget(), Qt::Key_Space);
    QCOMPARE(w->focusWidget(), amountField(w, Pesetas));
    QVERIFY(child<QWidget>(w, "MemoInfo1")->isVisible());
    QVERIFY(!child<QWidget>(w, "RadioGrupo1")->isVisible());
    QCOMPARE(messages.texts(), QStringList());
}

CAMBIX_WINDOW_TEST_MAIN_COMMA(TstAplicc)

#include "tst_aplicc.moc"
