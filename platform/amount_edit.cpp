// SPDX-License-Identifier: MIT
#include "platform/amount_edit.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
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

// What the rule judges key by key: a typed character, Backspace or Escape.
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

class AmountEdit::Rule : public QValidator {
public:
    explicit Rule(QObject* parent)
        : QValidator(parent)
    {}

    Notation notation = Notation::Whole;

    // What the rule keeps of one character: the character, the point for a
    // comma in the Decimal notation, or the null character when refused.
    QChar kept(QChar c) const
    {
        if (isAsciiDigit(c))
            return c;
        if (notation == Notation::Decimal && (c == u'.' || c == u','))
            return u'.';
        return {};
    }

    // Whatever edit brings it, a text is taken only when the rule keeps
    // every character of it as it is; QLineEdit undoes any other edit.
    State validate(QString& input, int&) const override
    {
        const bool asItIs = std::all_of(input.cbegin(), input.cend(), [this](QChar c) { return kept(c) == c; });
        return asItIs ? Acceptable : Invalid;
    }

    // What the rule keeps of a text: the point for each comma in the Decimal
    // notation, and none of the characters it refuses.
    void fixup(QString& input) const override
    {
        QString result;
        for (const QChar c : std::as_const(input)) {
            if (const QChar k = kept(c); !k.isNull())
                result += k;
        }
        input = result;
    }
};

AmountEdit::AmountEdit(QWidget* parent)
    : QLineEdit(parent)
    , rule_(new Rule(this))
{
    setValidator(rule_);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

AmountEdit::Notation AmountEdit::notation() const
{
    return rule_->notation;
}

void AmountEdit::setNotation(Notation notation)
{
    rule_->notation = notation;
}

bool AmountEdit::mayPaste(QStringView text, Refusal* refusal, QString* named) const
{
    const bool decimalComma = std::adjacent_find(text.begin(), text.end(),
                                                 [](QChar c, QChar next) { return c == u',' && isAsciiDigit(next); })
                              != text.end();
    const bool pointAndComma = text.contains(u'.') && text.contains(u',');
    Refusal why;
    if (notation() == Notation::Whole && decimalComma)
        why = Refusal::DecimalsInWhole;
    else if (notation() == Notation::Decimal && pointAndComma)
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
    QString kept = text;
    rule_->fixup(kept);
    // insert() replaces the selection and stops at the field's maximum length.
    insert(kept);
    return true;
}

void AmountEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        insertPasted(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        return;
    }
    const QString typed = event->text();
    if (!isTypedCharacter(*event) || (backspaceDeletes_ && typed == u"\b")) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The validator sees texts, not keys: only here is it known which key
    // was typed, and Backspace and Escape add no text for it to see.
    QString taken;
    QList<std::pair<QChar, KeyVerdict>> overruled;
    for (const QChar c : typed) {
        const QChar k = rule_->kept(c);
        if (k != c)
            overruled.append({c, k.isNull() ? KeyVerdict::Refused : KeyVerdict::Replaced});
        if (!k.isNull())
            taken += k;
    }
    // Said before the field types what it keeps, as the window has always
    // said it: a comma's hint first, then the point.
    for (const auto& [c, verdict] : overruled)
        emit keyOverruled(c, verdict);
    if (taken == typed)
        QLineEdit::keyPressEvent(event);
    else if (!taken.isEmpty())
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
