// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

namespace platform {

// Our .ui files write each font as it was designed: a family, and in
// <pointsize> the character height in pixels. Called after setupUi(), this
// turns the form's font and every font set explicitly on one of its children
// into what Qt should draw:
// - the size becomes a pixel size (QFont::setPixelSize);
// - a child's font is whole: what its <font> leaves unsaid comes from the
//   form's font as designed, and nothing from the form's font as drawn (a
//   child's font is not bold because "System" is drawn bold);
// - "System", the layouts' one bold system font, is "Liberation Sans" bold
//   at 13 pixels, its character height, whatever size the layout asks for
//   (2, 3 or 6 mean "the system font"). Not the desktop's font: the
//   layouts fix every size in pixels, and a desktop font wider than the one
//   they were drawn for (Cantarell, DejaVu Sans) cuts their texts. Arial's
//   metrics at 13 pixels fit every line the layouts hold, with room to
//   spare, and fonts-liberation is already a dependency. On Windows, which
//   has Arial, it is Arial itself, and so for "MS Sans Serif" below;
// - "MS Sans Serif" is drawn with "Liberation Sans"; "Times New Roman" is
//   left to fontconfig, which gives "Liberation Serif", with the same
//   metrics, where it is missing.
// Menu bars keep the desktop's menu font: menus do not take the form's.
// Each designed font is turned once per process; applying it twice changes
// nothing.
void applyLayoutFonts(QWidget* form);

// Builds a form with `setupUi` (uic's), then applies its layout fonts as
// above. Each control's own font is turned as the layout sets it, so the
// control never lays a text out in the font as designed: that would load a
// font engine for a font nothing is drawn with. (A control inside another
// control that names a font takes what its font leaves unsaid from that
// control's font as drawn; no layout of ours nests fonts so.)
void setUpLayout(QWidget* form, const std::function<void()>& setupUi);

} // namespace platform
