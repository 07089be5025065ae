// SPDX-License-Identifier: MIT
#include "platform/modal_result.h"

#include "platform/placement.h"

#include <QDialog>

namespace platform {

// Centres before exec(), which blocks until the dialog closes; Rejected, 0, becomes Cancel, 2, and
// other codes keep their number.
ModalResult showModal(QDialog& dialog)
{
    centreOnScreen(dialog);
    const int code = dialog.exec();
    return code == QDialog::Rejected ? ModalResult::Cancel : static_cast<ModalResult>(code);
}

} // namespace platform
