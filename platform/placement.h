// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace platform {

// Moves a top-level window, not yet shown, to the centre of the available
// area of its screen. Every fresh window of the program opens there.
void centreOnScreen(QWidget& window);

} // namespace platform
