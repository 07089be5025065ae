// SPDX-License-Identifier: MIT
// The presentation window: the program's main window. It greets the user,
// takes the value of one euro in pesetas in a six-digit masked field and, on
// "Continuar", fixes the rate ValorEuro and hands it to a fresh conversion
// window. It also carries the help menu and asks before the program ends,
// however the window is closed.
#pragma once

#include "conversion/conversion.h"
#include "ui_present.h"
#include "windows/justificante.h"

#include <QMainWindow>
#include <QString>

class QCloseEvent;
class QKeyEvent;
class QPlainTextEdit;
class QSessionManager;
namespace Ui {
class TAyuda;
}

class TFicha1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TFicha1(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void MascEuroChange();
    void BContinuaClick();
    void Sobreelautor1Click();
    void Sobreelprograma1Click();
    void ModoGrafico1Click();
    void SessionCommitData(QSessionManager& manager);

private:
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void showRate();
    void openConversionWindow();
    void showHelp(QPlainTextEdit* Ui::TAyuda::*memo);
    void showSkyline();

    Ui::TFicha1 ui;

    // The rate field's digits as the user last left them ("166386", or "16 3"
    // while incomplete), and whether the user has changed the field at all:
    // an untouched field means the default rate. The hidden label LabEuro
    // shows the digits, or "LabEuro" until the first change (showRate).
    QString rateDigits;
    bool rateChanged = false;

    // Pesetas per euro, exactly, as the last "Continuar" set it; zero before.
    conversion::Rate ValorEuro;
    // Where the rate of the last "Continuar" came from.
    justificante::RateSource rateSource = justificante::RateSource::Default;

    // Set once the session manager has been told the program may end: the
    // window then closes without asking again and without the farewell.
    bool sessionEnding = false;
};
