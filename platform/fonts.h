#pragma once

class QWidget;

namespace platform {

// Our .ui files write each font as it was designed: a family, and in
// <pointsize> the character height in pixels. Called after setupUi(), this
// turns the form's font and every font set explicitly on one of its children
// into what Qt should draw:
// - the size becomes a pixel size (QFont::setPixelSize);
// - a child's font is whole, as a control's own font was: what its <font>
//   leaves unsaid comes from the form's font as designed, and nothing from
//   the form's font as drawn (a child's font is not bold because "System"
//   is drawn bold);
// - "System" (the old platform's system font, asked for at 2, 3 or 6 pixels
//   to mean "the system font") is the desktop's general font, bold, at its
//   own size, whatever size the layout asked for;
// - "MS Sans Serif" is drawn with "Liberation Sans"; "Times New Roman" is
//   left to fontconfig, which gives "Liberation Serif" where it is missing.
// Menu bars keep the desktop's menu font, as menus never took the form's.
// Applying it twice changes nothing.
void applyLayoutFonts(QWidget* form);

} // namespace platform
