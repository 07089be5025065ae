// The conversion window: the user picks a direction, types an amount and
// sees it in the other currency. Whoever opens it hands it the rate and the
// sentence that announces it; it is a fresh window every time.
//
// Its state is the amount to convert (amountText, amountChanged below),
// which the hidden label Lab_EPtas shows as the layout has it ("nada" until
// an amount field changes), and the radio group's item index, which is the
// direction.
#pragma once

#include "conversion/conversion.h"

#include <QButtonGroup>
#include <QDialog>
#include <QString>

#include "ui_aplicc.h"

class QKeyEvent;
class QLineEdit;

class TFicha2 : public QDialog
{
    Q_OBJECT

public:
    // The rate every conversion uses, and the sentence under the amounts
    // that names it.
    TFicha2(conversion::Rate rate, const QString& rateSentence, QWidget* parent = nullptr);

    conversion::Rate rate() const { return ValorEuro; }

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

    void amountFieldChanged(const QLineEdit& field);
    void showAmount();
    void showResult(const conversion::Detail& result, const QString& unitCaption, const QString& unit);
    void placeUnit();
    bool filterTypedKey(QLineEdit* field, QKeyEvent* event);
    bool copyResult(QWidget* focus);
    void insertFiltered(QLineEdit* field, const QString& text);
    void readDecimalSeparator();

    Ui::TFicha2 ui;
    QButtonGroup radioItems;
    QString decimalSeparator;
    // The text of the amount field that changed last, and whether one has
    // changed since the window opened: until then "Ver" has nothing to
    // convert. Lab_EPtas shows them (showAmount).
    QString amountText;
    bool amountChanged = false;
    int unitLeft = 0; // where the layout puts Label2
    const conversion::Rate ValorEuro;
};
