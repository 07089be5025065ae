// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QString>

namespace platform {

// A line edit with a digit mask, on QLineEdit's own input masks (which already
// overwrite as you type, jump to a literal typed ahead of it, and blank a
// position on Backspace and Delete). The mask is a Qt input mask of digit
// positions ("0") and literals with a blank character, such as "000.000;_";
// every digit position must be filled for the field to be complete. What it
// adds is what the windows rely on:
//
// - strippedText(): the text as displayed (displayText(), literals and
//   blanks included: "16_.3__") without the literals, trailing blanks
//   dropped and the other blanks turned into spaces ("16 3").
// - A character the mask refuses beeps and leaves the text alone; only ASCII
//   digits fill a digit position, however they come (typed, pasted, dropped).
// - Entering the field other than with the mouse selects all of it, so the
//   first character typed starts a new value; Escape puts back the text the
//   field had when it was entered.
// - Once the user has changed the text, moving the focus to another control
//   or pressing Enter runs validateEdit(): an incomplete field keeps the focus
//   and says why through invalidInput(), for the window to show.
// - changed() on every change of the text by the user (each key taken, even a
//   digit typed over the same digit; not a literal typed ahead of itself,
//   which only moves the cursor), and by setText().
class MaskEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskEdit(QWidget* parent = nullptr);

    QString strippedText() const;

    // True when every digit position is filled. Otherwise beeps, puts the
    // focus back in the field with the cursor on the first empty position,
    // emits invalidInput() and returns false.
    bool validateEdit();

signals:
    void changed();
    // "Invalid input value.  Use escape key to abandon changes" (two blanks
    // after the first point), emitted with the focus already back in the
    // field.
    void invalidInput(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Index into displayText() of the first digit position that holds the
    // blank, or -1.
    int firstEmptyPosition() const;

    QString entryText;             // shown text when the field was last entered
    bool entered = false;          // the focus came in and has not gone to another control
    bool reentering = false;       // validateEdit() is taking the focus back
    bool onlyMovingCursor = false; // a literal is being typed ahead of itself
};

} // namespace platform
