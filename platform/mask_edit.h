#pragma once

#include <QLineEdit>
#include <QString>

#include <vector>

namespace platform {

// A line edit with an edit mask, on QLineEdit's own input masks (which already
// overwrite as you type, jump to a literal typed ahead of it, and blank a
// position on Backspace and Delete). What it adds is what the windows rely on:
//
// - shownText(): the text as displayed, literals and blanks included
//   ("16_.3__"); strippedText(): the same without the literals, trailing
//   blanks dropped and the other blanks turned into spaces ("16 3").
// - A character the mask refuses beeps and leaves the text alone.
// - Entering the field other than with the mouse selects all of it, so the
//   first character typed starts a new value; Escape puts back the text the
//   field had when it was entered.
// - Once the user has changed the text, moving the focus to another control
//   or pressing Enter runs validateEdit(), whose error the application object
//   shows; the field keeps the focus.
// - changed() on every change of the text by the user (each key taken, even a
//   digit typed over the same digit; not a literal typed ahead of itself,
//   which only moves the cursor), and by setText().
class MaskEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskEdit(QWidget* parent = nullptr);

    // Takes the layouts' three-field masks, "000.000;0;_" (the edit mask,
    // then whether literals are kept in the text, then the blank character),
    // where "0" is a digit that must be given and "9" one that may be left
    // out; or a Qt input mask ("edit;blank"), used as it is. Hides
    // QLineEdit::setInputMask: the code uic generates for a promoted field,
    // and the windows' own calls, come through this class.
    void setInputMask(const QString& mask);

    QString shownText() const;
    QString strippedText() const;

    // Does nothing when every position that must be given is filled.
    // Otherwise beeps, puts the focus back in the field with the cursor on the
    // first empty position and throws platform::Error("Invalid input value.
    // Use escape key to abandon changes") (two blanks after the first point).
    void validateEdit();

signals:
    void changed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Index into shownText() of the first position that must be given and
    // holds the blank, or -1.
    int firstEmptyPosition() const;
    void checkInOwnEvent();

    QString entryText;                   // shown text when the field was last entered
    bool entered = false;                // the focus came in and has not gone to another control
    bool reentering = false;             // validateEdit() is taking the focus back
    bool onlyMovingCursor = false;       // a literal is being typed ahead of itself
    std::vector<bool> requiredPositions; // from a layout mask, by shown position
};

} // namespace platform
