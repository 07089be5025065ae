// The conversion window: the user picks a direction, types an amount and
// sees it in the other currency. It is opened modally from the presentation
// window's "Continuar" with the rate already fixed in ValorEuro, and it is a
// fresh window every time (openConversionWindow below).
//
// State lives in the controls, as the layout has it: the hidden label
// Lab_EPtas mirrors whichever amount field changed last ("nada" until one
// does), and the radio group's item index is the direction.
#pragma once

#include "conversion/conversion.h"

#include <QButtonGroup>
#include <QDialog>
#include <QString>

#include "ui_aplicc.h"

class QKeyEvent;
class QLineEdit;
class QMainWindow;
namespace platform {
class MaskEdit;
}

class TFicha2 : public QDialog
{
    Q_OBJECT

public:
    explicit TFicha2(QWidget* parent = nullptr);

    // The sentence under the amounts that names the rate in use, written by
    // the opener.
    void setRateSentence(const QString& sentence);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void RadioGrupo1Click();
    void BverClick();
    void BiniciarClick();
    void BOtratClick();
    void EPtascadChange();
    void EEuroscadChange();

private:
    // Key filters: each receives one typed character and may replace it, or
    // set it to the null character to discard it.
    void EPtascadKeyPress(QChar& key);
    void EEuroscadKeyPress(QChar& key);

    // The radio group's item index: 0 pesetas to euros, 1 euros to pesetas,
    // -1 none chosen.
    int itemIndex() const;
    void setItemIndex(int index);

    void showResult(const conversion::Detail& result, const QString& unitCaption, const QString& unit);
    bool filterTypedKey(QLineEdit* field, QKeyEvent* event);
    bool copyResult(QWidget* focus);
    void insertFiltered(QLineEdit* field, const QString& text);
    void readDecimalSeparator();

    Ui::TFicha2 ui;
    QButtonGroup radioItems;
    QString decimalSeparator;
};

// Whichever conversion window is open, if any; each opening replaces it.
extern TFicha2* Ficha2;

// What "Continuar" does once the rate is set: hides the presentation window,
// shows a fresh TFicha2 modally with the rate sentence taken from the rate
// field (its shown text when the user typed the rate, tag 1; the default rate
// otherwise, tag 2), and however the conversion window is closed, shows the
// presentation window again with the focus in the rate field and destroys the
// conversion window.
void openConversionWindow(QMainWindow& presentation, platform::MaskEdit& rateField, int rateTag);
