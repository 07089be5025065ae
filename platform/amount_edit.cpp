// SPDX-License-Identifier: MIT
#include "platform/amount_edit.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

namespace platform {
namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The rule for edits no event of the field's own sees, such as a screen
// reader's "set text": the field takes a text only when the rule keeps
// every character of it as it is, and otherwise undoes the edit.
class KeptValidator : public QValidator {
public:
    explicit KeptValidator(AmountEdit* field)
        : QValidator(field)
        , field(field)
    {}

    State validate(QString& input, int&) const override
    {
        const bool asItIs = std::all_of(input.cbegin(), input.cend(), [this](QChar c) { return field->kept(c) == c; });
        return asItIs ? Acceptable : Invalid;
    }

private:
    const AmountEdit* field;
};

// What the key filter gets to see: a typed character, Backspace or Escape.
// Enter and Tab belong to the window (default button, focus); chords with
// Ctrl, Alt or Meta are editing commands and accelerators, not characters.
bool isTypedCharacter(const QKeyEvent& event)
{
    if (event.text().isEmpty())
        return false;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return false;
    default: break;
    }
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

AmountEdit::AmountEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new KeptValidator(this));
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QChar AmountEdit::kept(QChar c) const
{
    if (isAsciiDigit(c))
        return c;
    if (notation_ == Notation::Decimal && (c == u'.' || c == u','))
        return u'.';
    return {};
}

QString AmountEdit::kept(QStringView text) const
{
    QString result;
    for (const QChar c : text) {
        if (const QChar k = kept(c); !k.isNull())
            result += k;
    }
    return result;
}

bool AmountEdit::mayPaste(QStringView text, Refusal* refusal, QString* named) const
{
    const bool decimalComma = std::adjacent_find(text.begin(), text.end(),
                                                 [](QChar c, QChar next) { return c == u',' && isAsciiDigit(next); })
                              != text.end();
    const bool pointAndComma = text.contains(u'.') && text.contains(u',');
    Refusal why;
    if (notation_ == Notation::Whole && decimalComma)
        why = Refusal::DecimalsInWhole;
    else if (notation_ == Notation::Decimal && pointAndComma)
        why = Refusal::TwoSeparators;
    else
        return true;
    if (refusal)
        *refusal = why;
    if (named) {
        // The text on one line, and a long one shortened: a message names
        // what was pasted, it does not show a whole clipboard.
        constexpr qsizetype kLongest = 30;
        *named = text.toString().simplified();
        if (named->size() > kLongest)
            *named = named->left(kLongest - 1) + u'…';
    }
    return false;
}

bool AmountEdit::insertPasted(const QString& text, Timing timing)
{
    Refusal refusal;
    QString named;
    if (!mayPaste(text, &refusal, &named)) {
        const auto refuse = [this, refusal, named] { emit pasteRefused(refusal, named); };
        if (timing == Timing::Now)
            refuse();
        else
            QMetaObject::invokeMethod(this, refuse, Qt::QueuedConnection);
        return false;
    }
    // insert() replaces the selection and stops at the field's maximum length.
    insert(kept(text));
    return true;
}

void AmountEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        insertPasted(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        return;
    }
    if (!isTypedCharacter(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    QString taken;
    for (QChar key : typed) {
        emit keyPress(key);
        if (!key.isNull())
            taken += key;
    }
    if (taken == typed) {
        QLineEdit::keyPressEvent(event); // typed (or deleted, for Backspace) as usual
        return;
    }
    if (!taken.isEmpty())
        insert(taken);
}

void AmountEdit::focusInEvent(QFocusEvent* event)
{
    // Coming back from a message box or from another window leaves the
    // selection as it was.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        selectAll();
    QLineEdit::focusInEvent(event);
}

void AmountEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* const menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu's Paste is wired to QLineEdit::paste; find it by that
    // wire (its caption may be translated) and keep to the rule instead. Qt
    // 6.4 wires it by name, later versions may not.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
            || disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
            connect(action, &QAction::triggered, this,
                    [this] { insertPasted(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
        }
    }
    menu->popup(event->globalPos());
}

void AmountEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    // The program the text came from waits for the drop's answer: a
    // refusal is said after it, and a refused drop is not taken, so a moved
    // text stays where it was.
    if (insertPasted(event->mimeData()->text(), Timing::AfterTheEvent))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AmountEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // X11's middle-button paste of the primary selection.
    QClipboard* const clipboard = QGuiApplication::clipboard();
    if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    deselect();
    insertPasted(clipboard->text(QClipboard::Selection));
}

} // namespace platform
