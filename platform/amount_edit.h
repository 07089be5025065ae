// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringView>

namespace platform {

// A line edit that holds an amount in figures: ASCII digits and, in the
// Decimal notation, the point, with a comma taken as the point, the only
// decimal separator the amount is read with. The rule lives on the field,
// however text comes in:
//
// - Typed characters (and Backspace and Escape, which carry a text too) go
//   one by one through keyPress(), where the window's key filter may replace
//   a character or set it to the null character to discard it; the field
//   types what is left. Enter, Tab, Delete and chords with Ctrl, Alt or Meta
//   are not characters and pass as QLineEdit takes them.
// - Pasted text (the Paste key, the context menu's Paste, X11's middle
//   button) and dropped text keep what kept() keeps, without the key filter:
//   one paste is one action, and what was kept is there to see. A text the
//   field would misread is refused whole (refusalOfPasted) and the field
//   keeps what it had: pasteRefused() says why, with the focus back in the
//   field; for a drop, once the drop has been answered.
// - Any other edit (a screen reader's "set text") is held by a validator:
//   the field takes a text only when kept() keeps every character as it is.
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

    Notation notation() const { return notation_; }
    void setNotation(Notation notation) { notation_ = notation; }

    // What the field keeps of one character: the character, the point for a
    // comma in the Decimal notation, or the null character when refused.
    QChar kept(QChar c) const;
    QString kept(QStringView text) const;

    // Whether a text may be pasted whole; when not, why (refusal) and the
    // text as a message may name it (named: on one line, a long one
    // shortened).
    bool mayPaste(QStringView text, Refusal* refusal = nullptr, QString* named = nullptr) const;

signals:
    // One typed character, which a connected filter may replace or set to
    // the null character. Connect it directly: the filter writes into `key`.
    void keyPress(QChar& key);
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
    // When a refusal is said: at once, or once the event that brought the
    // text (a drop) has been answered.
    enum class Timing { Now, AfterTheEvent };
    // Inserts what the rule keeps of a pasted text; false when refused.
    bool insertPasted(const QString& text, Timing timing = Timing::Now);

    Notation notation_ = Notation::Whole;
};

} // namespace platform
