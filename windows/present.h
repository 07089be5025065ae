// The presentation window: the program's main window. It greets the user,
// takes the value of one euro in pesetas in a six-digit masked field and, on
// "Continuar", fixes the program-wide rate ValorEuro before handing over to the
// conversion window. It also carries the help menu and asks before the
// program ends, however the window is closed.
#pragma once

#include "conversion/conversion.h"
#include "ui_present.h"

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
    void showHelp(QPlainTextEdit* Ui::TAyuda::*memo);
    void showSkyline();

    // Where the current rate came from, kept on the field itself as its "Tag"
    // property: 0 before the first "Continuar", then one of these.
    static constexpr int kTagTyped = 1;
    static constexpr int kTagDefault = 2;
    int mascEuroTag() const;
    void setMascEuroTag(int tag);

    Ui::TFicha1 ui;

    // Set once the session manager has been told the program may end: the
    // window then closes without asking again and without the farewell.
    bool sessionEnding = false;
};

// Pesetas per euro, exactly. Zero until the first "Continuar"; read by the
// conversion window.
extern conversion::Rate ValorEuro;
// The main window, created at start-up and living for the whole run.
extern TFicha1* Ficha1;
// The caption of LabEuro as it was at the last "Continuar".
extern QString CadEuro;
