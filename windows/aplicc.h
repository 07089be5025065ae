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
// The result shown has a context menu (right click, the menu key or
// Shift+F10 on the result): copy it, copy the amount to pay in figures or in
// words, save or print its justificante (justificante.h). The last result
// shown is kept for it in shownResult.
#pragma once

#include "conversion/conversion.h"
#include "platform/amount_edit.h"
#include "windows/justificante.h"

#include <QButtonGroup>
#include <QDialog>
#include <QMenu>
#include <QString>

#include <memory>
#include <optional>

#include "ui_aplicc.h"

class QAction;
class QKeyEvent;
class QLineEdit;
namespace conversion::words {
class Writer;
}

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
    void copyShownClick();
    void copyPaymentClick();
    void copyInWordsClick();
    void saveJustificanteClick();
    void printJustificanteClick();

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
    bool copyResult(QWidget* focus);
    void pasteRefused(QLineEdit& field, platform::AmountEdit::Refusal refusal, const QString& named);
    void readDecimalSeparator();
    void forgetResult();
    QString paymentInWords();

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
    const justificante::RateSource rateSource;

    // The result Label1 shows, with what its justificante records; empty
    // while none is shown.
    std::optional<justificante::Record> shownResult;
    // Whether shownResult's amount to pay has been written in words yet:
    // the words are written when the menu first needs them.
    bool wordsWritten = false;
    // Loaded when words are first needed; kept for the window's life.
    std::unique_ptr<conversion::words::Writer> wordWriter;

    QMenu resultMenu;
    QAction* copyShown = nullptr;
    QAction* copyPayment = nullptr;
    QAction* copyInWords = nullptr;
    QAction* saveJustificante = nullptr;
    QAction* printJustificante = nullptr;
    justificante::Dialogs dialogs;
};
