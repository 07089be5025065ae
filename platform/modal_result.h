// SPDX-License-Identifier: MIT
#pragma once

class QDialog;

namespace platform {

// The codes a modal window ends with; the numbers are those the windows'
// buttons are documented with, and are what QDialog::exec() returns.
enum class ModalResult : int { None = 0, Ok = 1, Cancel = 2, Retry = 4, Ignore = 5 };

// Centres the dialog on its screen, runs it modally and returns the code it
// ended with. A close request (close box, Alt+F4, Escape through reject())
// ends a QDialog with 0, which is answered as Cancel.
ModalResult showModal(QDialog& dialog);

} // namespace platform
