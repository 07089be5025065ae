// SPDX-License-Identifier: MIT
#pragma once

#include "platform/modal_result.h"

#include <QString>

// The program's three message boxes. Each is modal, centred on the screen and
// word-wrapped to at most half the screen's width; each has a fixed
// objectName so that a test can tell which one is open:
//   "MessageBox"  showMessage()
//   "ConfirmBox"  confirm()
//   "ErrorBox"    showError()
namespace shell {

// Informative box: caption "Cambix", no icon, one "OK" answering Enter,
// Escape and the close box.
void showMessage(const QString& text);

// Confirmation box: caption "Confirm", question icon, "OK" (the default,
// Enter) then "Cancel" (Escape, the close box). Returns Ok or Cancel.
platform::ModalResult confirm(const QString& text);

// Error box: caption "Cambix", stop icon, one "OK"; the text is followed by
// a point, added even when the text already ends with one.
void showError(const QString& text);

} // namespace shell
