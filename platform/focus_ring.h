// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// A ring two pixels wide drawn around whichever control of a window has the
// keyboard focus, however the focus came there. Qt's own styles mark the
// focus only once the window has seen Tab or a shortcut move it
// (Qt::WA_KeyboardFocusChange): a focus the program gives with setFocus()
// after a click, such as the direction items after "Inicilizar", shows
// nothing, and read-only memos never show it, as they draw no cursor. The
// layouts expect the focus to be seen wherever it is.
//
// The ring is the desktop's highlight colour, or its window text colour where
// the highlight is too close to the window's background to be seen (a
// contrast ratio below 3:1). It lies outside the control, on top of
// everything else in the window, and takes no mouse events. It shows only
// while the control really has the focus: not while a message box or another
// window has it, nor on the menu bar, which marks its own item.
class FocusRing : public QWidget {
    Q_OBJECT

public:
    // Made a child of `window`, and kept by it.
    explicit FocusRing(QWidget* window);

    static constexpr int kWidth = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focus);
    void place();

    QPointer<QWidget> followed;
};

// Gives `window` its focus ring.
void keepFocusVisible(QWidget* window);

} // namespace platform
