// SPDX-License-Identifier: MIT
// The masked rate field: what typing does to its two texts, entering and
// leaving it, Escape, and the error it raises when left incomplete.
#include "modal_answerer.h"
#include "platform/mask_edit.h"
#include "shell/application.h"
#include "shell/message_boxes.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <variant>

using platform::MaskEdit;

namespace {

// Each 0 is a place for a digit, the point is fixed, and the character after the semicolon is
// shown for a blank. That makes seven shown positions: digits at 0 to 2 and 4 to 6, the point at
// 3, and a cursor that runs from 0 to 7.
constexpr char kMask[] = "000.000;_";
// Without a final full stop, as the invalidInput signal carries it; the error box shows it with
// one added.
const QString kInvalidInput = QStringLiteral("Invalid input value.  Use escape key to abandon changes");

// A window as the presentation window has it: the field between two
// buttons, and a label whose mnemonic gives it the focus.
struct Form {
    // Must stay the first member: the initializers below run in declaration order and pass its
    // address as parent. As their parent it also deletes the other widgets.
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("&Valor"), &window);
    QPushButton* before = new QPushButton(QStringLiteral("Antes"), &window);
    MaskEdit* edit = new MaskEdit(&window);
    QPushButton* after = new QPushButton(QStringLiteral("Después"), &window);

    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        // The casts give the braced list a single element type, without which the loop would not
        // compile.
        for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(before),
                                static_cast<QWidget*>(edit), static_cast<QWidget*>(after)})
            layout->addWidget(widget);
        // The buddy is what makes Alt+V on the label move the focus to the field.
        label->setBuddy(edit);
        // The mask has to be in place before setText below, which then lays the six digits out as
        // 166.386.
        edit->setInputMask(QLatin1String(kMask));
        // As the presentation window does: the error box says why.
        QObject::connect(edit, &MaskEdit::invalidInput, &shell::showError);
        edit->setText(QStringLiteral("166386"));
        // The focus starts outside the field, so each test decides for itself how the field is
        // entered.
        before->setFocus();
        window.show();
        // Activation may take a while, so tests that depend on the focus first wait with
        // qWaitForWindowActive.
        window.activateWindow();
    }
};

// Builds a key sequence from three kinds of item: a single key, a key with modifiers, or a string
// typed one character at a time. An empty list gives no events, as the "untouched" row needs.
QTestEventList keys(std::initializer_list<std::variant<Qt::Key, QKeyCombination, const char*>> items)
{
    QTestEventList list;
    for (const auto& item : items) {
        if (const auto* key = std::get_if<Qt::Key>(&item))
            list.addKeyClick(*key);
        else if (const auto* combination = std::get_if<QKeyCombination>(&item))
            list.addKeyClick(combination->key(), combination->keyboardModifiers());
        else
            list.addKeyClicks(QString::fromLatin1(std::get<const char*>(item)));
    }
    return list;
}

} // namespace

class TestMaskEdit : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and after every data row, so the check is made
    // row by row.
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }
    void typing_data();
    void typing();
    void changedFollowsSetText();
    void onlyAsciiDigits_data();
    void onlyAsciiDigits();
    void entering_data();
    void entering();
    void escapeRestoresTextOnEntry();
    void leavingIncomplete_data();
    void leavingIncomplete();
    void escapeAfterTheError();
    void validateEditTakesTheFocusBack();
    void accessibleEditing_data();
    void accessibleEditing();
    void accessibleCharacterPlaces();
};

// One case a line.
// clang-format off
void TestMaskEdit::typing_data()
{
    // The last two columns are the cursor's shown position, which counts the point, and how many
    // times changed is emitted for the whole key sequence.
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stripped");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("changes");

    const QKeyCombination selectAll(Qt::ControlModifier, Qt::Key_A);

    // The field starts as the layout loads it: 166.386.
    QTest::newRow("untouched") << keys({}) << "166.386"
                               << "166386" << 7 << 0;
    // Typed over itself, a digit still changes the field: a window told of
    // the change knows the user typed the value.
    QTest::newRow("digit over the same digit") << keys({Qt::Key_Home, "1"}) << "166.386"
                                               << "166386" << 1 << 1;
    // Digits replace what is under the cursor and nothing shifts: 2 and 5 take the places of 1 and
    // 6, with one change each.
    QTest::newRow("typing overwrites") << keys({Qt::Key_Home, "25"}) << "256.386"
                                       << "256386" << 2 << 2;
    // The 2 leaves the cursor at 1, the point moves it to 4, and the 9 replaces the 3 there.
    // Moving is not a change, so three keys give two changes.
    QTest::newRow("point jumps to the fourth digit") << keys({Qt::Key_Home, "2", ".", "9"}) << "266.986"
                                                     << "266986" << 5 << 2;
    QTest::newRow("point typed before the point") << keys({Qt::Key_Home, "27", ".", "9"}) << "276.986"
                                                  << "276986" << 5 << 3;
    // From 7, two steps left reach 5, already past the point, so there is nowhere to jump and the
    // cursor stays.
    QTest::newRow("point after the point refused") << keys({Qt::Key_End, Qt::Key_Left, Qt::Key_Left, "."}) << "166.386"
                                                   << "166386" << 5 << 0;
    QTest::newRow("letter refused") << keys({Qt::Key_Home, "a"}) << "166.386"
                                    << "166386" << 0 << 0;
    QTest::newRow("blank character refused") << keys({Qt::Key_Home, "_"}) << "166.386"
                                             << "166386" << 0 << 0;
    // A refused key must not clear the selection first: the value is still whole afterwards.
    QTest::newRow("letter over a selection refused") << keys({selectAll, "x"}) << "166.386"
                                                     << "166386" << 7 << 0;
    QTest::newRow("digit past the end refused") << keys({Qt::Key_End, "5"}) << "166.386"
                                                << "166386" << 7 << 0;
    // Clearing the selection and placing the digit count as one change, not two.
    QTest::newRow("first digit over a selection blanks the rest") << keys({selectAll, "5"}) << "5__.___"
                                                                  << "5" << 1 << 1;
    // After the third digit the cursor passes over the point by itself, so the six digits need no
    // point between them.
    QTest::newRow("a new value") << keys({selectAll, "150500"}) << "150.500"
                                 << "150500" << 7 << 6;
    // In the stripped text the point is dropped, a blank with digits after it becomes a space, and
    // trailing blanks vanish: 16_.3__ gives "16 3".
    QTest::newRow("blank inside the value") << keys({selectAll, "16", ".", "3"}) << "16_.3__"
                                            << "16 3" << 5 << 3;
    // The cursor is already at 4, beyond the point, once the third digit is in.
    QTest::newRow("trailing blanks dropped") << keys({selectAll, "166"}) << "166.___"
                                             << "166" << 4 << 3;
    QTest::newRow("all blank") << keys({selectAll, Qt::Key_Delete}) << "___.___"
                               << "" << 0 << 1;
    // Backspace blanks positions 6 and 5 in turn and moves the cursor onto each; the digits before
    // them stay.
    QTest::newRow("backspace blanks") << keys({Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace}) << "166.3__"
                                      << "1663" << 5 << 2;
    // Retyping 166 makes three changes and leaves the cursor at 4. Backspace then skips the point,
    // blanks position 2 and makes the fourth.
    QTest::newRow("backspace steps over the point") << keys({Qt::Key_Home, "166", Qt::Key_Backspace}) << "16_.386"
                                                    << "16 386" << 2 << 4;
    // Delete leaves the cursor where it is and pulls nothing in from the right. A leading blank is
    // kept as a space, so the other digits keep their places.
    QTest::newRow("delete blanks") << keys({Qt::Key_Home, Qt::Key_Delete}) << "_66.386"
                                   << " 66386" << 0 << 1;
}
// clang-format on

void TestMaskEdit::typing()
{
    // This local hides the keys() helper for the rest of the function.
    QFETCH(QTestEventList, keys);
    QFETCH(QString, shown);
    QFETCH(QString, stripped);
    QFETCH(int, cursor);
    QFETCH(int, changes);

    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // Entering with the mouse reason does not select the text; any other reason tried in
    // entering() would, and the rows that count on a bare cursor at 7 would fail.
    form.edit->setFocus(Qt::MouseFocusReason);
    // Created after the form is loaded and entered, so only the simulated keys are counted.
    QSignalSpy changed(form.edit, &MaskEdit::changed);

    keys.simulate(form.edit);

    QCOMPARE(form.edit->displayText(), shown);
    QCOMPARE(form.edit->strippedText(), stripped);
    QCOMPARE(form.edit->cursorPosition(), cursor);
    QCOMPARE(changed.count(), changes);

    // A screen reader is told the same: the shown text, blanks and point
    // included, and the caret at its place on screen.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form.edit);
    QCOMPARE(accessible->text(QAccessible::Value), shown);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), shown.size());
    QCOMPARE(text->text(0, text->characterCount()), shown);
    QCOMPARE(text->cursorPosition(), cursor);
}

void TestMaskEdit::changedFollowsSetText()
{
    Form form;
    QSignalSpy changed(form.edit, &MaskEdit::changed);
    form.edit->setText(QStringLiteral("150500"));
    QCOMPARE(changed.count(), 1);
    // Setting the text it already holds emits nothing, unlike a digit typed over itself.
    form.edit->setText(QStringLiteral("150500"));
    QCOMPARE(changed.count(), 1);
    // setText also takes the shown form, with point and blank characters, and reads it as typing
    // 16, point, 3 would.
    form.edit->setText(QStringLiteral("16_.3__"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(form.edit->strippedText(), QStringLiteral("16 3"));
}

// One case a line.
// clang-format off
void TestMaskEdit::onlyAsciiDigits_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("text");

    // Other scripts' digits are numbers to Unicode, but no rate reads them.
    for (const bool pasted : {false, true}) {
        const char* how = pasted ? "pasted" : "typed";
        QTest::addRow("%s Arabic-Indic three", how) << pasted << QStringLiteral("\u0663");
        QTest::addRow("%s fullwidth five", how) << pasted << QStringLiteral("\uFF15");
        QTest::addRow("%s superscript two", how) << pasted << QStringLiteral("\u00B2");
    }
    // Without the foreign digit this would be 150500, a full value. The field must stay unchanged,
    // so the paste is refused whole rather than filtered.
    QTest::newRow("pasted among ASCII digits") << true << QStringLiteral("15\u06630500");
}
// clang-format on

void TestMaskEdit::onlyAsciiDigits()
{
    QFETCH(bool, pasted);
    QFETCH(QString, text);

    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.edit->setFocus(Qt::MouseFocusReason);
    // At the end of the field even an ASCII digit is refused. From position 0 a refusal can only
    // be due to the character itself.
    QTest::keyClick(form.edit, Qt::Key_Home);
    QSignalSpy changed(form.edit, &MaskEdit::changed);

    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        // The event carries the character as its text with no known key code, since these
        // characters have no simple key to click.
        QTest::sendKeyEvent(QTest::Click, form.edit, Qt::Key_unknown, text, Qt::NoModifier);
    }

    QCOMPARE(form.edit->displayText(), QStringLiteral("166.386"));
    QCOMPARE(changed.count(), 0);
}

// One case a line.
// clang-format off
void TestMaskEdit::entering_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("selectsAll");

    QTest::newRow("tab") << "tab" << true;
    QTest::newRow("backtab") << "backtab" << true;
    QTest::newRow("mnemonic of its label") << "mnemonic" << true;
    QTest::newRow("from code") << "code" << true;
    QTest::newRow("mouse") << "mouse" << false;
}
// clang-format on

void TestMaskEdit::entering()
{
    QFETCH(QString, how);
    QFETCH(bool, selectsAll);

    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // Moves the cursor away from the end and leaves nothing selected, so a selection found later
    // was made by entering the field.
    form.edit->setCursorPosition(0);
    if (how == "tab") {
        QTest::keyClick(form.before, Qt::Key_Tab);
    } else if (how == "backtab") {
        form.after->setFocus();
        QTest::keyClick(form.after, Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (how == "mnemonic") {
        QTest::keyClick(&form.window, Qt::Key_V, Qt::AltModifier);
    } else if (how == "code") {
        form.edit->setFocus();
    } else {
        // Two pixels from the left edge and halfway down, so the press lands inside the field
        // whatever its size.
        QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(2, form.edit->height() / 2));
    }
    QVERIFY(form.edit->hasFocus());
    QCOMPARE(form.edit->selectedText(), selectsAll ? QStringLiteral("166.386") : QString());

    if (selectsAll) {
        // A digit typed right after entering replaces the whole value, because the selection is a
        // real one: 166.386 becomes 1__.___.
        QTest::keyClick(form.edit, Qt::Key_1);
        QCOMPARE(form.edit->displayText(), QStringLiteral("1__.___"));
    }
}

void TestMaskEdit::escapeRestoresTextOnEntry()
{
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // Set before the field is entered, so Escape has to bring back this text and not the 166.386
    // the form was built with.
    form.edit->setText(QStringLiteral("150500"));
    QTest::keyClick(form.before, Qt::Key_Tab);
    QTest::keyClicks(form.edit, QStringLiteral("12"));
    QCOMPARE(form.edit->displayText(), QStringLiteral("12_.___"));
    QSignalSpy changed(form.edit, &MaskEdit::changed);

    QTest::keyClick(form.edit, Qt::Key_Escape);
    QCOMPARE(form.edit->displayText(), QStringLiteral("150.500"));
    // Going back is reported as a single change, however many digits had been typed.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(form.edit->selectedText(), QStringLiteral("150.500"));

    // Back to the text it came in with, it leaves without a check.
    ModalAnswerer answerer(QList<ModalAnswerer::Answer>{});
    QTest::keyClick(form.edit, Qt::Key_Tab);
    QVERIFY(form.after->hasFocus());
    QVERIFY2(answerer.seen().isEmpty(), qPrintable(answerer.problems().join(u'\n')));
}

// One case a line.
// clang-format off
void TestMaskEdit::leavingIncomplete_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("refused");
    // A shown position, point included: 16_.3__ has its first blank at 2 and 166.5__ at 5. Rows
    // that are not refused return before it is read, hence -1.
    QTest::addColumn<int>("firstEmpty");

    QTest::newRow("tab, blank inside") << "16.3"
                                       << "tab" << true << 2;
    QTest::newRow("enter, blank inside") << "16.3"
                                         << "enter" << true << 2;
    QTest::newRow("mouse on a button, blank inside") << "16.3"
                                                     << "mouse" << true << 2;
    QTest::newRow("backtab, last digits blank") << "1665"
                                                << "backtab" << true << 5;
    QTest::newRow("tab, complete") << "150500"
                                   << "tab" << false << -1;
    QTest::newRow("mouse on a button, complete") << "150500"
                                                 << "mouse" << false << -1;
    // Incomplete but not changed by the user: nothing to check.
    QTest::newRow("tab, untouched") << ""
                                    << "tab" << false << -1;
}
// clang-format on

void TestMaskEdit::leavingIncomplete()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(bool, refused);
    QFETCH(int, firstEmpty);

    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // The blanks come from code, before the field is entered, so the user has changed nothing when
    // Tab is pressed.
    if (typed.isEmpty())
        form.edit->setText(QStringLiteral("16_.3__"));
    // Entering by Tab selects everything, so the typed text replaces the old value instead of
    // overwriting its first digits: 16.3 gives 16_.3__.
    QTest::keyClick(form.before, Qt::Key_Tab);
    QTest::keyClicks(form.edit, typed);
    const QString shown = form.edit->displayText();
    QSignalSpy clicked(form.after, &QPushButton::clicked);

    // Has to exist before the key that leaves the field, since that key is what brings up the box;
    // the answer closes it with Enter.
    ModalAnswerer answerer({ModalAnswerer::key(Qt::Key_Enter)});
    if (how == "tab")
        QTest::keyClick(form.edit, Qt::Key_Tab);
    else if (how == "backtab")
        QTest::keyClick(form.edit, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (how == "enter")
        QTest::keyClick(form.edit, Qt::Key_Enter);
    else
        QTest::mouseClick(form.after, Qt::LeftButton);

    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems().join(u'\n')));
    if (!refused) {
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(!form.edit->hasFocus());
        // Once the focus is let go, the same mouse press must also work the button.
        QCOMPARE(clicked.count(), how == "mouse" ? 1 : 0);
        return;
    }
    QCOMPARE(answerer.seen().size(), 1);
    const ModalAnswerer::Seen& box = answerer.seen().first();
    QCOMPARE(box.objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(box.title, QStringLiteral("Cambix"));
    QCOMPARE(box.text, kInvalidInput + u'.');

    // The field keeps the focus, its text, and the cursor on the first
    // blank; the press that tried to leave it went no further.
    QTRY_VERIFY(form.edit->hasFocus());
    QCOMPARE(QApplication::focusWidget(), form.edit);
    QCOMPARE(form.edit->displayText(), shown);
    QCOMPARE(form.edit->cursorPosition(), firstEmpty);
    QVERIFY(!form.edit->hasSelectedText());
    QCOMPARE(clicked.count(), 0);
    // A button that got the press but not the release would stay drawn as held down.
    QVERIFY(!form.after->isDown());

    // Filling the blank lets the focus go.
    ModalAnswerer none(QList<ModalAnswerer::Answer>{});
    // The cursor stands on the first blank, so typing fills it. 16_.3__ becomes 160.3__ and then
    // 160.000; 166.5__ is full after two zeros and the remaining two are refused at the end.
    QTest::keyClick(form.edit, Qt::Key_0);
    QTest::keyClicks(form.edit, QStringLiteral("000"));
    QVERIFY(!form.edit->displayText().contains(u'_'));
    QTest::keyClick(form.edit, Qt::Key_Tab);
    QVERIFY(!form.edit->hasFocus());
    QVERIFY2(none.seen().isEmpty(), qPrintable(none.problems().join(u'\n')));
}

void TestMaskEdit::escapeAfterTheError()
{
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QTest::keyClick(form.before, Qt::Key_Tab);
    QTest::keyClicks(form.edit, QStringLiteral("16.3"));
    {
        // The inner block ends this answerer's life before the next one is created below.
        ModalAnswerer answerer({ModalAnswerer::key(Qt::Key_Enter)});
        QTest::keyClick(form.edit, Qt::Key_Tab);
        QCOMPARE(answerer.seen().size(), 1);
    }
    QTRY_VERIFY(form.edit->hasFocus());

    // Taking the focus back was not a new entry: Escape goes back to the
    // text from before the typing, and then the focus may leave.
    QTest::keyClick(form.edit, Qt::Key_Escape);
    QCOMPARE(form.edit->displayText(), QStringLiteral("166.386"));
    ModalAnswerer none(QList<ModalAnswerer::Answer>{});
    QTest::keyClick(form.edit, Qt::Key_Tab);
    QVERIFY(form.after->hasFocus());
    QVERIFY(none.seen().isEmpty());
}

void TestMaskEdit::validateEditTakesTheFocusBack()
{
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // Set by code and not typed, so merely leaving the field would not complain; validateEdit
    // checks the text all the same.
    form.edit->setText(QStringLiteral("1_6.386"));
    form.after->setFocus();

    ModalAnswerer answerer({ModalAnswerer::key(Qt::Key_Enter)});
    // Connected after the form's own showError handler, and Qt calls handlers in connection order,
    // so the box has already come and gone when the signal is recorded.
    QSignalSpy invalid(form.edit, &MaskEdit::invalidInput);
    QVERIFY(!form.edit->validateEdit());
    QCOMPARE(invalid.size(), 1);
    QCOMPARE(invalid.first().first().toString(), kInvalidInput);
    QCOMPARE(answerer.seenNames(), QStringList{"ErrorBox"});
    QTRY_VERIFY(form.edit->hasFocus());
    // In 1_6.386 the first blank is at position 1.
    QCOMPARE(form.edit->cursorPosition(), 1);

    form.edit->setText(QStringLiteral("106386"));
    QVERIFY(form.edit->validateEdit());
    // A complete text passes without a further signal; the one counted is still the earlier
    // failure.
    QCOMPARE(invalid.size(), 1);
}

int main(int argc, char* argv[])
{
    // Must exist before any widget is created, and stands where QTEST_MAIN would have made a plain
    // QApplication.
    shell::Application application(argc, argv);
    TestMaskEdit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

// One case a line.
// clang-format off
void TestMaskEdit::accessibleEditing_data()
{
    QTest::addColumn<QString>("edit");
    // Shown positions with the end excluded, so 4 to 7 covers the three digits after the point.
    // The "value" row ignores both, and the "insert" rows use only the start.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("set the value") << "value" << 0 << 0 << "150500"
                                   << "150.500";
    QTest::newRow("replace it all") << "replace" << 0 << 7 << "150500"
                                    << "150.500";
    // The new text fills the range from its start and what is left over turns blank: 5 gives 5__.
    QTest::newRow("replace the decimals") << "replace" << 4 << 7 << "5"
                                          << "166.5__";
    // Deleting blanks the digit in place; the 6 after it does not move up.
    QTest::newRow("delete a digit") << "delete" << 1 << 2 << ""
                                    << "1_6.386";
    // The range covers positions 2, 3 and 4, but the point at 3 is part of the mask and stays.
    QTest::newRow("delete across the point") << "delete" << 2 << 5 << ""
                                             << "16_._86";
    QTest::newRow("insert overwrites") << "insert" << 4 << 4 << "9"
                                       << "166.986";
    QTest::newRow("a letter refused") << "insert" << 0 << 0 << "x"
                                      << "166.386";
}
// clang-format on

// A screen reader's edits go through the mask as typing does, in shown
// positions, and count as the user's change.
void TestMaskEdit::accessibleEditing()
{
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QSignalSpy changed(form.edit, &MaskEdit::changed);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form.edit);
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    QVERIFY(editable);
    if (edit == QLatin1String("value"))
        accessible->setText(QAccessible::Value, text);
    else if (edit == QLatin1String("replace"))
        editable->replaceText(start, end, text);
    else if (edit == QLatin1String("delete"))
        editable->deleteText(start, end);
    else
        editable->insertText(start, text);

    QCOMPARE(form.edit->displayText(), shown);
    QCOMPARE(accessible->text(QAccessible::Value), shown);
    // Derived from the expected text, which works as long as no row writes the starting value
    // back: that could count as a change with the same text shown.
    const bool edited = shown != QLatin1String("166.386");
    QCOMPARE(form.edit->isModified(), edited);
    // Only whether there was a change is checked, not how many signals one edit takes.
    QCOMPARE(changed.count() > 0, edited);
}

// Each character's place on screen, as the field's own hit test finds it.
void TestMaskEdit::accessibleCharacterPlaces()
{
    Form form;
    // Has blanks as well as digits and the point, so places are checked for all three.
    form.edit->setText(QStringLiteral("16_.3__"));
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(form.edit)->textInterface();
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect place = text->characterRect(offset);
        QVERIFY(!place.isEmpty());
        // characterRect answers in screen coordinates, so the corner is mapped back into the field
        // before the comparison.
        QVERIFY(form.edit->rect().contains(QRect(form.edit->mapFromGlobal(place.topLeft()), place.size())));
        // One pixel in from the left edge, to stay clear of the boundary with the previous
        // character.
        QCOMPARE(text->offsetAtPoint(QPoint(place.left() + 1, place.center().y())), offset);
    }
    // The offset just past the last character, 7, has no place and gives a null rectangle.
    QVERIFY(text->characterRect(text->characterCount()).isNull());
}

#include "tst_mask_edit.moc"
