// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Gives every QPlainTextEdit (the windows' memos) an accessible interface
// that tells assistive technologies where each character is on screen,
// scrolled or not, and which character is at a point.
//
// Qt's own interface for it (Qt 6.4, QAccessiblePlainTextEdit) places a
// character from its block's QTextLayout::position(), which a plain text
// edit leaves at (0, 0) for every block: it stacks the blocks itself as it
// paints. So every paragraph reports its first line at the height of the
// memo's first visible line. It then subtracts the vertical scroll bar's
// value, which a plain text edit counts in lines, not pixels; and it finds
// the character at a point through QPlainTextDocumentLayout::hitTest, which
// always answers -1. Everything else is answered as Qt's interface answers
// it. (QTextEdit's own interface is right: its layout places every block.)
//
// Call once the application object exists: Qt installs its own factory for
// widgets when the application starts, and the factory installed last is
// asked first.
void installMemoAccessibility();

} // namespace platform
