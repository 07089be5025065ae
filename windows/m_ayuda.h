// SPDX-License-Identifier: MIT
// The help window: one of three fixed texts (the contact, the display mode,
// notes on use) per opening. It has no behaviour of its own beyond closing:
// the help menu of the presentation window creates it, makes one memo
// visible, shows it modally and destroys it.
#pragma once

#include "ui_m_ayuda.h"

#include <QDialog>

class QKeyEvent;

class TAyuda : public QDialog {
    Q_OBJECT

public:
    explicit TAyuda(QWidget* parent = nullptr);

    // Public, like the controls of every secondary window: the opener picks
    // the memo to show before the modal show.
    Ui::TAyuda ui;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
