// SPDX-License-Identifier: MIT
// A seeded monkey: tens of thousands of random keys, clicks and pastes across
// every window of the program, with every message box answered as it comes,
// and after each step the program checked for what must always hold:
//
//  - exactly one window of ours takes input: the top modal window (the
//    others hidden or blocked by it), else the presentation window alone;
//    no window at all only after the exit question was answered OK and the
//    farewell shown, and then the presentation window must really be closed
//    (the monkey then starts the program afresh, as a relaunch);
//  - the conversion window's result labels show a number text and a unit,
//    never anything else, and the window is in one of its states;
//  - the rate is never zero while a conversion window is open, and the rate
//    field holds nothing but digits and blanks;
//  - every box closes on the Enter or Escape that answers it;
//  - Qt itself never warns.
//
// "Continuar", the help commands and the boxes run nested event loops, so the
// steps are a chain of single-shot timers: each step schedules the next, then
// acts, and the next step runs inside whatever loop the action opened.
//
// CAMBIX_MONKEY_SEED and CAMBIX_MONKEY_STEPS replay a run; a failure names
// its seed, its step and the last actions that led to it.

#include "window_test.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <random>

#include "platform/placement.h"
#include "shell/application.h"
#include "windows/aplicc.h"
#include "windows/m_ayuda.h"
#include "windows/present.h"

namespace {

// 1 January 2002, the euro's first day in the shops.
constexpr quint64 kDefaultSeed = 20020101;
constexpr int kDefaultSteps = 20000;
// Whatever the step count, a run stops acting after this long and closes its
// windows, well inside the test's timeout.
constexpr qint64 kWallTimeMs = 60'000;
// How many times a broken state is looked at again before it counts.
constexpr int kRechecks = 3;
// How many of the last actions a failure lists.
constexpr int kRecentActions = 16;

const QString kFarewell = QStringLiteral(" Ahora se cerrara la aplicación. ");

QtMessageHandler testlibHandler = nullptr;
// Warnings and worse that Qt or the program reported since the monkey last
// looked: a step that makes Qt complain is a step gone wrong.
QStringList complaints;

// The offscreen platform says, every time, that it cannot grab the keyboard
// for a menu or raise a box; tens of thousands of steps would drown the log
// in it. Everything else goes to Qt Test as usual.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type == QtWarningMsg || type == QtCriticalMsg)
        complaints << message;
    testlibHandler(type, context, message);
}

quint64 fromEnvironment(const char* name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).trimmed().toULongLong(&ok);
    return ok ? value : fallback;
}

// The engine is fully specified by the standard, and so is the draw below:
// a seed replays the same run with any compiler and library.
class Random {
public:
    explicit Random(quint64 seed)
        : engine(seed)
    {}

    int below(int n) { return int(engine() % quint64(n)); }
    bool percent(int p) { return below(100) < p; }
    template <typename T>
    const T& pick(const QList<T>& items)
    {
        return items.at(below(int(items.size())));
    }

private:
    std::mt19937_64 engine;
};

bool isOurWindow(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

QList<QWidget*> visibleWindows()
{
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (isOurWindow(w) && w->isVisible())
            windows << w;
    }
    return windows;
}

// Whether `window` is kept from input by the modal window `modal`, by Qt's
// rule: application-modal blocks everything but itself and its own
// (transient) children, window-modal blocks the windows it stands on.
bool blockedBy(const QWidget* window, const QWidget* modal)
{
    if (!modal || window == modal)
        return false;
    const QWindow* w = window->windowHandle();
    const QWindow* m = modal->windowHandle();
    if (!w || !m)
        return false;
    if (m->isAncestorOf(w, QWindow::IncludeTransients))
        return false;
    switch (modal->windowModality()) {
    case Qt::ApplicationModal: return true;
    case Qt::WindowModal: return w->isAncestorOf(m, QWindow::IncludeTransients);
    case Qt::NonModal: return false;
    }
    return false;
}

QString nameOf(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto* box = qobject_cast<const QMessageBox*>(w))
        name += QStringLiteral(" \"%1\"").arg(box->text());
    return name;
}

QString namesOf(const QList<QWidget*>& windows)
{
    QStringList names;
    for (const QWidget* w : windows)
        names << nameOf(w);
    return names.join(QStringLiteral(", "));
}

QString describeText(const QString& text)
{
    if (text.size() > 60)
        return QStringLiteral("\"%1...\" (%2 characters)").arg(text.left(40)).arg(text.size());
    return QLatin1Char('"') + text + QLatin1Char('"');
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text; // set for characters; empty: QTest's text for the key
    QString name;
};

Key character(QChar c)
{
    const QChar upper = c.toUpper();
    const auto key = upper.unicode() < 0x80 ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
    return {key, Qt::NoModifier, QString(c), QStringLiteral("'%1'").arg(c)};
}

Key special(Qt::Key key, const char* name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {key, modifiers, {}, QLatin1String(name)};
}

struct Stats {
    int conversionWindows = 0;
    int helpWindows = 0;
    int results = 0;
    int relaunches = 0;
    int activations = 0;
    int pastes = 0;
    QMap<QString, int> boxes;   // by object name and text
    QMap<QString, int> stepsIn; // by window
};

class Monkey : public QObject {
public:
    Monkey(quint64 seed, int steps)
        : random(seed)
        , seed(seed)
        , stepsWanted(steps)
    {}

    void start()
    {
        launch();
        clock.start();
        QTimer::singleShot(0, this, &Monkey::tick);
    }

    bool finished() const { return done; }
    const QString& failure() const { return fault; }
    int stepsDone() const { return step; }
    bool stoppedByTime() const { return outOfTime; }
    qint64 elapsedMs() const { return clock.elapsed(); }
    const Stats& stats() const { return seen; }

    // Ends the last run of the program: its window is hidden before it is
    // destroyed, as at the end of the program.
    void closeProgram()
    {
        if (presentation)
            presentation->hide();
        QCoreApplication::processEvents();
        presentation.reset();
    }

private:
    // ---- the chain -----------------------------------------------------

    void tick()
    {
        if (done)
            return;
        if (!fault.isEmpty()) {
            tearDown();
            return;
        }
        // A mnemonic presses its button after a short animation; nothing
        // else happens meanwhile, so the run does not depend on the clock.
        if (animatedClickPending()) {
            QTimer::singleShot(10, this, &Monkey::tick);
            return;
        }
        if (const QString problem = check(); !problem.isEmpty()) {
            // A window can end its nested event loop while a timer pass is
            // still running; until that loop returns, its opener has not
            // had the chance to show what comes next. Only a state that
            // outlasts a few passes of the loop is a fault.
            if (++rechecks <= kRechecks) {
                QTimer::singleShot(10, this, &Monkey::tick);
                return;
            }
            fail(problem);
            return;
        }
        rechecks = 0;
        if (!windingDown && (step >= stepsWanted || clock.elapsed() > kWallTimeMs)) {
            windingDown = true;
            outOfTime = step < stepsWanted;
        }
        if (windingDown) {
            if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget()) {
                done = true;
                return;
            }
            if (++windDownSteps > 200) {
                fail(QStringLiteral("the open windows could not be closed"));
                return;
            }
        }
        // Scheduled before acting: the action may run a nested event loop,
        // and the next step must run inside it.
        QTimer::singleShot(0, this, &Monkey::tick);
        if (activateInputWindow())
            return;
        if (!windingDown)
            ++step;
        act();
    }

    void fail(const QString& problem)
    {
        fault = QStringLiteral("seed %1, step %2: %3\n  replay with CAMBIX_MONKEY_SEED=%1 CAMBIX_MONKEY_STEPS=%2"
                               "\n  last actions:\n    %4")
                    .arg(seed)
                    .arg(step)
                    .arg(problem, recent.join(QStringLiteral("\n    ")));
        tearDown();
    }

    // After a failure: close whatever is open, from the top, so every nested
    // loop returns and the test can report.
    void tearDown()
    {
        if (++tearDownSteps > 100) {
            done = true;
            return;
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(0);
            else
                modal->close();
        } else {
            done = true;
            return;
        }
        QTimer::singleShot(0, this, &Monkey::tick);
    }

    void log(QWidget* window, const QString& what)
    {
        QWidget* focus = window ? window->focusWidget() : nullptr;
        QString where = nameOf(window);
        if (focus && focus != window)
            where += QLatin1Char('/') + nameOf(focus);
        recent << QStringLiteral("step %1 [%2] %3").arg(step).arg(where, what);
        if (recent.size() > kRecentActions)
            recent.removeFirst();
    }

    bool animatedClickPending() const
    {
        for (QWidget* window : visibleWindows()) {
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                // Qt's file and print dialogs (the justificante's, children of
                // the conversion window) are not ours: their view-mode tool
                // buttons stay down while checked.
                const QWidget* dialog = button->window();
                if (qobject_cast<const QFileDialog*>(dialog) || qobject_cast<const QPrintDialog*>(dialog))
                    continue;
                if (button->isDown() && button->isVisible())
                    return true;
            }
        }
        return false;
    }

    // ---- what must always hold -------------------------------------------

    QString check()
    {
        QWidget* const modal = QApplication::activeModalWidget();
        const QList<QWidget*> windows = visibleWindows();

        if (!complaints.isEmpty())
            return QStringLiteral("Qt complained: %1").arg(complaints.join(QStringLiteral("; ")));
        if (answeredBox && answeredBox == modal && answeredBox->isVisible())
            return QStringLiteral("%1 stayed open after %2").arg(nameOf(answeredBox), answeredWith);
        answeredBox = nullptr;

        QList<QWidget*> takers;
        for (QWidget* w : windows) {
            if (w->isEnabled() && !blockedBy(w, modal))
                takers << w;
        }
        if (modal && !modal->isVisible())
            return QStringLiteral("the active modal window %1 is hidden").arg(nameOf(modal));
        if (farewellShown) {
            if (presentation && presentation->isVisible())
                return QStringLiteral("the farewell was shown, but the presentation window stayed open");
            if (!windows.isEmpty())
                return QStringLiteral("the program ended, but windows stayed open: %1").arg(namesOf(windows));
        } else if (modal) {
            if (takers.size() != 1)
                return QStringLiteral("windows [%1] take input, of [%2]; only the modal %3 should")
                    .arg(namesOf(takers), namesOf(windows), nameOf(modal));
        } else if (takers.size() != 1 || takers.first() != presentation.get()) {
            return QStringLiteral("with no modal window, windows [%1] take input, of [%2]; only the "
                                  "presentation window should")
                .arg(namesOf(takers), namesOf(windows));
        }

        if (presentation) {
            // Six digit positions around the point, each a digit or blank.
            static const QRegularExpression rateText(QStringLiteral("^[0-9_]{3}\\.[0-9_]{3}$"));
            const auto* field = presentation->findChild<QLineEdit*>(QStringLiteral("MascEuro"));
            if (!rateText.match(field->displayText()).hasMatch())
                return QStringLiteral("the rate field holds \"%1\"").arg(field->displayText());
        }

        for (QWidget* w : windows) {
            if (auto* conversion = qobject_cast<TFicha2*>(w)) {
                if (const QString problem = checkConversion(conversion); !problem.isEmpty())
                    return problem;
            } else if (auto* help = qobject_cast<TAyuda*>(w)) {
                if (!help->isModal())
                    return QStringLiteral("a help window is open but not modal");
                if (help != lastHelp) {
                    lastHelp = help;
                    ++seen.helpWindows;
                }
            }
        }
        return {};
    }

    QString checkConversion(TFicha2* window)
    {
        if (!window->isModal() || !window->testAttribute(Qt::WA_ShowModal))
            return QStringLiteral("a conversion window is open but not modal");
        if (presentation && presentation->isVisible())
            return QStringLiteral("the presentation window is visible beside the conversion window");
        const qint64 rate = window->rate().digits;
        if (rate == 0)
            return QStringLiteral("the rate is zero while a conversion window is open");
        if (window != lastConversion) {
            lastConversion = window;
            lastResult.clear();
            ++seen.conversionWindows;
        }

        // The rate the window announces is the rate it converts with.
        static const QRegularExpression rateSentence(
            QStringLiteral("^ Valor actual del Euro: ([0-9]{3})[.,]([0-9]{3}) Ptas\\. $"));
        const QString sentence = window->findChild<QLabel*>(QStringLiteral("LabVactEuro"))->text();
        const QRegularExpressionMatch announced = rateSentence.match(sentence);
        if (!announced.hasMatch() || (announced.captured(1) + announced.captured(2)).toLongLong() != rate)
            return QStringLiteral("the conversion window announces \"%1\" but converts at %2 thousandths")
                .arg(sentence)
                .arg(rate);

        // The window is in one of its states: the choice of direction, or
        // the entry of one amount with "Ver" to convert it.
        const auto shown = [window](const char* name) {
            return window->findChild<QWidget*>(QLatin1String(name))->isVisible();
        };
        const bool choice = shown("RadioGrupo1") && shown("LabInfo1");
        const int fields = int(shown("EPtascad")) + int(shown("EEuroscad"));
        if (choice ? fields != 0 || shown("Bver") : fields != 1 || !shown("Bver"))
            return QStringLiteral("the conversion window is in no state of its own: direction choice %1, "
                                  "%2 amount fields, Ver %3")
                .arg(choice ? "shown" : "hidden")
                .arg(fields)
                .arg(shown("Bver") ? "shown" : "hidden");

        const auto* number = window->findChild<QLabel*>(QStringLiteral("Label1"));
        const auto* unit = window->findChild<QLabel*>(QStringLiteral("Label2"));
        if (number->isVisible() != unit->isVisible())
            return QStringLiteral("one result label is shown without the other: \"%1\" \"%2\"")
                .arg(number->text(), unit->text());
        if (!number->isVisible())
            return {};
        static const QRegularExpression numberText(
            QStringLiteral("^-?[0-9]+(%1[0-9]{1,3})?(E-?[0-9]+)?$")
                .arg(QRegularExpression::escape(QLocale::system().decimalPoint())));
        if (!numberText.match(number->text()).hasMatch())
            return QStringLiteral("the result label shows \"%1\", not a number").arg(number->text());
        if (unit->text() != QLatin1String(" EUROS ") && unit->text() != QLatin1String(" PTAS. "))
            return QStringLiteral("the unit label shows \"%1\"").arg(unit->text());
        const QString result = number->text() + unit->text();
        if (result != lastResult) {
            lastResult = result;
            ++seen.results;
        }
        return {};
    }

    // ---- the program's start and end -------------------------------------

    void launch()
    {
        // A fresh process: nothing of the last run survives.
        if (presentation)
            presentation.release()->deleteLater();
        presentation = std::make_unique<TFicha1>();
        platform::centreOnScreen(*presentation);
        presentation->show();
        farewellShown = false;
    }

    // ---- the steps -------------------------------------------------------

    // The window that takes input: the top modal one, else the presentation
    // window while it is shown.
    QWidget* inputWindow() const
    {
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        return presentation && presentation->isVisible() ? presentation.get() : nullptr;
    }

    // A window manager activates the window left to take input; the
    // offscreen platform does not, so the monkey does it, as a user's click
    // on the title bar would. Activation arrives when the platform delivers
    // it, which may take a turn of the event loop or not; so it is no step,
    // and the steps replay the same whatever the timing.
    bool activateInputWindow()
    {
        QWidget* const window = inputWindow();
        if (!window || QApplication::activePopupWidget() || QApplication::activeWindow() == window) {
            activationTries = 0;
            return false;
        }
        if (++activationTries > 20) {
            fail(QStringLiteral("%1 never becomes the active window").arg(nameOf(window)));
            return true;
        }
        log(window, QStringLiteral("activate"));
        ++seen.activations;
        window->activateWindow();
        return true;
    }

    void act()
    {
        QWidget* const popup = QApplication::activePopupWidget();
        QWidget* const window = inputWindow();

        if (!popup && !window) {
            // Only after a confirmed exit: check() fails every other way here.
            log(nullptr, QStringLiteral("relaunch after the farewell"));
            ++seen.relaunches;
            launch();
            return;
        }
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            actInMenu(menu);
            return;
        }
        if (popup) {
            log(popup, QStringLiteral("Escape to an unknown popup"));
            QTest::keyClick(popup, Qt::Key_Escape);
            return;
        }
        ++seen.stepsIn[window->objectName()];
        if (auto* box = qobject_cast<QMessageBox*>(window))
            answer(box);
        else if (auto* help = qobject_cast<TAyuda*>(window))
            actInHelp(help);
        else if (auto* conversion = qobject_cast<TFicha2*>(window))
            actInConversion(conversion);
        else if (window == presentation.get())
            actInPresentation();
        else {
            log(window, QStringLiteral("close request to an unknown window"));
            window->close();
        }
    }

    void answer(QMessageBox* box)
    {
        if (windingDown) {
            const bool cancel = box->objectName() == QLatin1String("ConfirmBox");
            press(box, cancel ? special(Qt::Key_Escape, "Escape") : special(Qt::Key_Return, "Enter"), true);
            return;
        }
        // The exit question mostly gets Cancel: a run should see the program
        // end now and then, not every few steps.
        const bool question = box->objectName() == QLatin1String("ConfirmBox");
        const int roll = random.below(100);
        if (roll < 4) {
            rememberAnswer(box, QStringLiteral("its close box"));
            log(box, QStringLiteral("close box"));
            box->windowHandle()->close();
        } else if (roll < (question ? 30 : 52)) {
            press(box, random.percent(80) ? special(Qt::Key_Return, "Enter") : special(Qt::Key_Enter, "keypad Enter"),
                  true);
        } else {
            press(box, special(Qt::Key_Escape, "Escape"), true);
        }
    }

    void rememberAnswer(QMessageBox* box, const QString& how)
    {
        if (box != answeredBox) {
            ++seen.boxes[box->objectName() + QLatin1Char(' ') + describeText(box->text())];
        }
        answeredBox = box;
        answeredWith = how;
        if (box->text() == kFarewell)
            farewellShown = true;
    }

    // One key, to the focused control of `window` as a keyboard sends it.
    void press(QWidget* window, const Key& key, bool answering = false)
    {
        log(window, QStringLiteral("key %1").arg(key.name));
        if (auto* box = qobject_cast<QMessageBox*>(window); box && answering)
            rememberAnswer(box, key.name);
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        if (key.text.isEmpty())
            QTest::keyClick(target, key.key, key.modifiers);
        else
            QTest::sendKeyEvent(QTest::Click, target, key.key, key.text, key.modifiers);
    }

    Key anyKey()
    {
        static const QString digits = QStringLiteral("0123456789");
        static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        static const QString signs = QStringLiteral("-+/eE$*'\"");
        static const QString foreign = QStringLiteral("ñÑ€º²٣５");
        static const QList<Key> editing = {
            special(Qt::Key_Tab, "Tab"),
            special(Qt::Key_Backtab, "Shift+Tab", Qt::ShiftModifier),
            special(Qt::Key_Return, "Enter"),
            special(Qt::Key_Enter, "keypad Enter", Qt::KeypadModifier),
            special(Qt::Key_Escape, "Escape"),
            special(Qt::Key_Backspace, "Backspace"),
            special(Qt::Key_Delete, "Delete"),
            special(Qt::Key_Left, "Left"),
            special(Qt::Key_Right, "Right"),
            special(Qt::Key_Up, "Up"),
            special(Qt::Key_Down, "Down"),
            special(Qt::Key_Home, "Home"),
            special(Qt::Key_End, "End"),
            special(Qt::Key_Left, "Shift+Left", Qt::ShiftModifier),
            special(Qt::Key_Home, "Shift+Home", Qt::ShiftModifier),
            special(Qt::Key_End, "Shift+End", Qt::ShiftModifier),
            special(Qt::Key_A, "Ctrl+A", Qt::ControlModifier),
            special(Qt::Key_Z, "Ctrl+Z", Qt::ControlModifier),
        };
        static const QList<Key> mnemonics = {
            special(Qt::Key_C, "Alt+C", Qt::AltModifier), special(Qt::Key_S, "Alt+S", Qt::AltModifier),
            special(Qt::Key_V, "Alt+V", Qt::AltModifier), special(Qt::Key_I, "Alt+I", Qt::AltModifier),
            special(Qt::Key_A, "Alt+A", Qt::AltModifier),
        };

        const int roll = random.below(1000);
        if (roll < 400)
            return character(digits.at(random.below(int(digits.size()))));
        if (roll < 460)
            return character(u'.');
        if (roll < 500)
            return character(u',');
        if (roll < 560)
            return character(letters.at(random.below(int(letters.size()))));
        if (roll < 590)
            return character(u' ');
        if (roll < 620)
            return character(signs.at(random.below(int(signs.size()))));
        if (roll < 630)
            return character(foreign.at(random.below(int(foreign.size()))));
        if (roll < 985)
            return editing.at(random.below(int(editing.size())));
        if (roll < 992)
            return mnemonics.at(random.below(int(mnemonics.size())));
        return special(Qt::Key_V, "Ctrl+V", Qt::ControlModifier);
    }

    QString anyText()
    {
        static const QStringList fixed = {
            "0",        "000000",    "000.000",    "166386", "166.386", "150500", "999999", "1",    "1000",
            "99999999", "123456789", "9999999999", "1..5",   "1.2.3",   "1e40",   "1E9999", "1e-7", "0.0000001",
            "$1F",      "-12",       "+5",         "-12x",   " 12",     "1,5",    ".5",     "5.",   ".",
            "",         "abc",       "٣٤٥",        "１２３", "²",       "12\n34", "\t7",    "0,01", "12.34",
        };
        static const QString mixed = QStringLiteral("0123456789.,-+eE $xñ");
        const int roll = random.below(100);
        if (roll < 45)
            return random.pick(fixed);
        QString text;
        const int length = roll < 75   ? 1 + random.below(12)
                           : roll < 92 ? 13 + random.below(60)
                                       : 200 + random.below(800);
        const bool digitsOnly = random.percent(50);
        for (int i = 0; i < length; ++i)
            text += digitsOnly ? QChar(u'0' + random.below(10)) : mixed.at(random.below(int(mixed.size())));
        return text;
    }

    void paste(QWidget* window)
    {
        const QString text = anyText();
        log(window, QStringLiteral("paste %1").arg(describeText(text)));
        ++seen.pastes;
        QGuiApplication::clipboard()->setText(text);
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }

    // The context-menu key: the focused control's menu, if it has one.
    void contextMenu(QWidget* window)
    {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        log(window, QStringLiteral("context-menu key"));
        const QPoint inside(target->width() / 2, target->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, inside, target->mapToGlobal(inside));
        QApplication::sendEvent(target, &event);
    }

    void closeRequest(QWidget* window)
    {
        log(window, QStringLiteral("close request from the window manager"));
        window->windowHandle()->close();
    }

    // A click somewhere on a visible, enabled control of `window`. Controls
    // that do something weigh more than labels and memos; the buttons that
    // leave a window weigh less, so a window is explored before it is left.
    void click(QWidget* window)
    {
        static const QStringList leaving = {"BSalir", "BOtrat"};
        QList<QWidget*> targets;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            int weight = 0;
            if (qobject_cast<QAbstractButton*>(w))
                weight = leaving.contains(w->objectName()) ? 1 : 4;
            else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QMenuBar*>(w))
                weight = 2;
            else if (qobject_cast<QLabel*>(w))
                weight = 1;
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                w = memo->viewport(), weight = 1;
            for (int i = 0; i < weight; ++i)
                targets << w;
        }
        if (targets.isEmpty()) {
            press(window, special(Qt::Key_Escape, "Escape"));
            return;
        }
        QWidget* target = random.pick(targets);
        if (auto* bar = qobject_cast<QMenuBar*>(target)) {
            QList<QAction*> items;
            for (QAction* a : bar->actions()) {
                if (a->isVisible() && a->isEnabled())
                    items << a;
            }
            if (!items.isEmpty()) {
                QAction* item = random.pick(items);
                log(window, QStringLiteral("click on the menu %1").arg(item->text()));
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(item).center());
                return;
            }
        }
        QPoint where = target->rect().center();
        if (qobject_cast<QRadioButton*>(target))
            where = QPoint(8, target->height() / 2); // on the round mark, which takes the click
        if (random.percent(30))
            where = QPoint(random.below(qMax(1, target->width())), random.below(qMax(1, target->height())));
        QWidget* named = qobject_cast<QPlainTextEdit*>(target->parentWidget()) ? target->parentWidget() : target;
        log(window, QStringLiteral("click on %1 at %2,%3").arg(nameOf(named)).arg(where.x()).arg(where.y()));
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, where);
    }

    void actInPresentation()
    {
        QWidget* const window = presentation.get();
        const int roll = random.below(1000);
        if (roll < 560)
            press(window, anyKey());
        else if (roll < 820)
            click(window);
        else if (roll < 950)
            paste(window);
        else if (roll < 965)
            press(window, special(Qt::Key_A, "Alt+A", Qt::AltModifier));
        else if (roll < 995)
            contextMenu(window);
        else
            closeRequest(window);
    }

    void actInConversion(TFicha2* window)
    {
        if (windingDown) {
            log(window, QStringLiteral("click on BOtrat"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("BOtrat")), Qt::LeftButton);
            return;
        }
        const int roll = random.below(1000);
        if (roll < 560)
            press(window, anyKey());
        else if (roll < 610)
            press(window, special(Qt::Key_Return, "Enter"));
        else if (roll < 840)
            click(window);
        else if (roll < 975)
            paste(window);
        else if (roll < 997)
            contextMenu(window);
        else
            closeRequest(window);
    }

    void actInHelp(TAyuda* window)
    {
        if (windingDown) {
            log(window, QStringLiteral("click on BotonOk"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("BotonOk")), Qt::LeftButton);
            return;
        }
        static const QList<Key> keys = {
            special(Qt::Key_Return, "Enter"),
            special(Qt::Key_Space, "Space"),
            special(Qt::Key_Escape, "Escape"),
            special(Qt::Key_Tab, "Tab"),
            special(Qt::Key_Backtab, "Shift+Tab", Qt::ShiftModifier),
            special(Qt::Key_Down, "Down"),
            special(Qt::Key_Up, "Up"),
            special(Qt::Key_PageDown, "PageDown"),
            special(Qt::Key_End, "End"),
            special(Qt::Key_C, "Ctrl+C", Qt::ControlModifier),
        };
        const int roll = random.below(100);
        if (roll < 30)
            press(window, random.pick(keys));
        else if (roll < 55)
            press(window, anyKey());
        else if (roll < 90)
            click(window);
        else if (roll < 95)
            contextMenu(window);
        else
            closeRequest(window);
    }

    void actInMenu(QMenu* menu)
    {
        if (windingDown) {
            log(menu, QStringLiteral("key Escape"));
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        static const QList<Key> keys = {
            special(Qt::Key_Down, "Down"),
            special(Qt::Key_Down, "Down"),
            special(Qt::Key_Up, "Up"),
            special(Qt::Key_Return, "Enter"),
            special(Qt::Key_Return, "Enter"),
            special(Qt::Key_Escape, "Escape"),
            special(Qt::Key_Left, "Left"),
            special(Qt::Key_Right, "Right"),
            character(u's'),
            character(u'm'),
        };
        QList<QAction*> items;
        for (QAction* a : menu->actions()) {
            if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !menu->actionGeometry(a).isEmpty())
                items << a;
        }
        const int roll = random.below(100);
        if (roll < 55 || items.isEmpty()) {
            const Key& key = random.pick(keys);
            log(menu, QStringLiteral("key %1").arg(key.name));
            if (key.text.isEmpty())
                QTest::keyClick(menu, key.key, key.modifiers);
            else
                QTest::sendKeyEvent(QTest::Click, menu, key.key, key.text, key.modifiers);
        } else if (roll < 90) {
            QAction* item = random.pick(items);
            log(menu, QStringLiteral("click on \"%1\"").arg(item->text()));
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        } else {
            log(menu, QStringLiteral("click outside the menu"));
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, QPoint(-8, -8));
        }
    }

    Random random;
    const quint64 seed;
    const int stepsWanted;
    QElapsedTimer clock;
    int step = 0;
    bool windingDown = false;
    int windDownSteps = 0;
    int tearDownSteps = 0;
    int activationTries = 0;
    int rechecks = 0;
    bool outOfTime = false;
    bool done = false;
    QString fault;
    QStringList recent;

    std::unique_ptr<TFicha1> presentation;
    QPointer<QMessageBox> answeredBox;
    QString answeredWith;
    bool farewellShown = false;
    QPointer<QWidget> lastConversion;
    QPointer<QWidget> lastHelp;
    QString lastResult;
    Stats seen;
};

} // namespace

class TstMonkey : public QObject {
    Q_OBJECT

private slots:
    // Qt Test installs its own message handler when it starts.
    void initTestCase() { testlibHandler = qInstallMessageHandler(quietOffscreen); }
    void cleanupTestCase() { qInstallMessageHandler(testlibHandler); }
    void randomSteps_data();
    void randomSteps();
};

// One case a line.
// clang-format off
void TstMonkey::randomSteps_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("steps");

    const quint64 seed = fromEnvironment("CAMBIX_MONKEY_SEED", kDefaultSeed);
    const int steps = int(fromEnvironment("CAMBIX_MONKEY_STEPS", kDefaultSteps));
    QTest::addRow("seed %llu", seed) << seed << steps;
}
// clang-format on

void TstMonkey::randomSteps()
{
    QFETCH(quint64, seed);
    QFETCH(int, steps);

    qInfo("monkey: seed %llu, %d steps (replay: CAMBIX_MONKEY_SEED=%llu CAMBIX_MONKEY_STEPS=%d)", seed, steps, seed,
          steps);
    QGuiApplication::clipboard()->clear();
    complaints.clear();
    Monkey monkey(seed, steps);
    monkey.start();
    QTRY_VERIFY_WITH_TIMEOUT(monkey.finished(), int(kWallTimeMs) + 60'000);

    const Stats& s = monkey.stats();
    qInfo("monkey: %d steps in %lld ms; %d conversion windows, %d results, %d help windows, %d relaunches, "
          "%d pastes, %d activations",
          monkey.stepsDone(), monkey.elapsedMs(), s.conversionWindows, s.results, s.helpWindows, s.relaunches, s.pastes,
          s.activations);
    for (auto it = s.stepsIn.cbegin(); it != s.stepsIn.cend(); ++it)
        qInfo("monkey:   %5d steps in %s", it.value(), qPrintable(it.key()));
    for (auto it = s.boxes.cbegin(); it != s.boxes.cend(); ++it)
        qInfo("monkey:   %5d x %s", it.value(), qPrintable(it.key()));
    if (monkey.stoppedByTime())
        qWarning("monkey: stopped by the wall-time bound after %d of %d steps", monkey.stepsDone(), steps);

    monkey.closeProgram();
    if (!monkey.failure().isEmpty())
        QFAIL(qPrintable(monkey.failure()));
}

CAMBIX_WINDOW_TEST_MAIN_COMMA(TstMonkey)

#include "tst_monkey.moc"
