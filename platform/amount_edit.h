// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringView>

namespace platform {

// A line edit that holds an amount in figures: ASCII digits and, in the
// Decimal notation, the point, with a comma taken as the point, the only
// decimal separator the amount is read with. The rule is the field's own,
// its validator, and holds however text comes in; the signals only say
// what the field did, for a window to tell the user:
//
// - A typed character is typed as the rule keeps it: the point for a comma
//   in the Decimal notation, nothing for a character the rule refuses. Each
//   key not typed as it came is told by keyOverruled(), just before the
//   field types what it keeps of it (a comma's hint, then the point). Backspace and Escape carry a character too, but add no
//   text a validator could see: Escape and the other control characters are
//   refused, and Backspace deletes unless setBackspaceDeletes(false) makes
//   it a refused character like them. Enter, Tab, Delete and chords with
//   Ctrl, Alt or Meta are not characters and pass as QLineEdit takes them.
// - Pasted text (the Paste key, the context menu's Paste, X11's middle
//   button) and dropped text keep what the rule keeps (the validator's
//   fixup), without a keyOverruled() for each character: one paste is one
//   action, and what was kept is there to see. A text the field would
//   misread is refused whole (mayPaste) and the field keeps what it had:
//   pasteRefused() says why; for a drop, once the drop has been answered.
// - Any other edit (a screen reader's "set text") is held by the validator
//   alone: the field takes a text only when the rule keeps every character
//   of it as it is.
// - Input methods are off (digits need none), and entering the field other
//   than from a popup or another window selects its text, so the first digit
//   typed replaces what was there.
class AmountEdit : public QLineEdit {
    Q_OBJECT

public:
    enum class Notation {
        Whole,   // digits only
        Decimal, // digits and the decimal point; a comma is the point
    };

    // What became of a typed character the field did not type as it came.
    enum class KeyVerdict {
        Refused,  // nothing typed
        Replaced, // the point typed for a comma (Decimal)
    };
    Q_ENUM(KeyVerdict)

    // Why a pasted or dropped text was refused. Pasted text is read as a
    // Spanish reader writes an amount: points group thousands, a comma marks
    // the decimals.
    enum class Refusal {
        // Whole: a comma followed by a digit ("125.000,00", "1,5"): dropping
        // the comma would make the amount a hundred times more. Points alone
        // group thousands and go ("1.270.000" is 1270000).
        DecimalsInWhole,
        // Decimal: both a point and a comma ("1.234,56"): the field's only
        // separator is the decimal one, and either reading of the point would
        // be a guess. A comma alone is the decimal comma and becomes the
        // point; a point alone is the field's own.
        TwoSeparators,
    };
    Q_ENUM(Refusal)

    explicit AmountEdit(QWidget* parent = nullptr);

    Notation notation() const;
    void setNotation(Notation notation);

    // Whether Backspace deletes, as in any line edit (the default), or is
    // refused and told like any character outside the rule.
    bool backspaceDeletes() const { return backspaceDeletes_; }
    void setBackspaceDeletes(bool deletes) { backspaceDeletes_ = deletes; }

    // Whether a text may be pasted whole; when not, why (refusal) and the
    // text as a message may name it (named: on one line, a long one
    // shortened).
    bool mayPaste(QStringView text, Refusal* refusal = nullptr, QString* named = nullptr) const;

signals:
    // A typed character was refused or replaced; the field types what it
    // keeps of it (the point for a comma) once the receivers return.
    void keyOverruled(QChar typed, platform::AmountEdit::KeyVerdict verdict);
    // A pasted or dropped text was refused; `named` is the text as a message
    // names it.
    void pasteRefused(platform::AmountEdit::Refusal refusal, const QString& named);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Rule; // the validator

    // When a refusal is said: at once, or once the event that brought the
    // text (a drop) has been answered.
    enum class Timing { Now, AfterTheEvent };
    // Inserts what the rule keeps of a pasted text; false when refused.
    bool insertPasted(const QString& text, Timing timing = Timing::Now);

    Rule* rule_; // a child of the field
    bool backspaceDeletes_ = true;
};

} // namespace platform
