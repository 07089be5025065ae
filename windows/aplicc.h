// SPDX-License-Identifier: MIT
// The conversion window: the user picks a direction, types an amount and
// sees it in the other currency. Whoever opens it hands it the rate and the
// sentence that announces it; it is a fresh window every time.
//
// Its state is the amount to convert (amountText, amountChanged below),
// which the hidden label Lab_EPtas shows as the layout has it ("nada" until
// an amount field changes), and the radio group's item index, which is the
// direction.
//
// The window only wires: the amount fields hold their input rule themselves
// (platform::AmountEdit), and what can be done with the result shown, its
// menu and Ctrl+C, is in result_actions.h.
#pragma once

#include "conversion/conversion.h"
#include "platform/amount_edit.h"
#include "windows/justificante.h"
#include "windows/result_actions.h"

#include <QButtonGroup>
#include <QDialog>
#include <QString>

#include <string>

#include "ui_aplicc.h"

class QKeyEvent;
class QLineEdit;

class TFicha2 : public QDialog {
    Q_OBJECT

public:
    // The rate every conversion uses, whether it is the default or was
    // typed, and the sentence under the amounts that names it.
    TFicha2(conversion::Rate rate, justificante::RateSource rateSource, const QString& rateSentence,
            QWidget* parent = nullptr);
    ~TFicha2() override;

    conversion::Rate rate() const { return ValorEuro; }

    // The dialogs that ask where to save a justificante and set up the
    // printer: QFileDialog and QPrintDialog unless a test answers instead.
    void setDialogs(justificante::Dialogs dialogs);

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
    void Label1ContextPopup(const QPoint& position);
    // What the user is told of a key its field refused or replaced: the
    // fields keep their rule themselves (platform::AmountEdit).
    void EPtascadKeyPress(QChar typed, platform::AmountEdit::KeyVerdict verdict);
    void EEuroscadKeyPress(QChar typed, platform::AmountEdit::KeyVerdict verdict);

private:
    // The radio group's item index: 0 pesetas to euros, 1 euros to pesetas,
    // -1 none chosen.
    int itemIndex() const;
    void setItemIndex(int index);

    void amountFieldChanged(const QLineEdit& field);
    void showAmount();
    void showResult(const conversion::Answer& answer, const QString& unitCaption);
    void placeUnit();
    void pasteRefused(QLineEdit& field, platform::AmountEdit::Refusal refusal, const QString& named);
    void readDecimalSeparator();

    Ui::TFicha2 ui;
    QButtonGroup radioItems;
    std::string decimalSeparator; // the locale's, UTF-8 (readDecimalSeparator)
    // The text of the amount field that changed last, and whether one has
    // changed since the window opened: until then "Ver" has nothing to
    // convert. Lab_EPtas shows them (showAmount).
    QString amountText;
    bool amountChanged = false;
    int unitLeft = 0; // where the layout puts Label2
    const conversion::Rate ValorEuro;
    const justificante::RateSource rateSource;

    ResultActions resultActions;
};
