// SPDX-License-Identifier: MIT
// The yearly updates of a rent or a pension (annual_update.h): the amount
// the conversion window converted, in the currency it was typed in, updated
// year after year from the document's first month, as a lease or a decree
// asks, with the legal caps on housing rents; and, given what was paid each
// month, what is owed. The result's menu of the conversion window opens it
// modally with the amount and the IPC figures of the moment (ipc_source.h).
//
// The reference month follows the first month (two before it, the
// library's default) until the user chooses one, and the stop is the
// latest month of the data until the user chooses another: until then the
// request leaves them unsaid, so that the answer says they were taken by
// default. The signing date and the three answers of a housing lease are
// asked only for one. Nothing is shown until "Calcular" is pressed, and
// any change of a field hides what was shown. Everything shown, the table,
// the final amount, the detail and the justificante, is the core's answer.
#pragma once

#include "annual_update/annual_update.h"
#include "windows/ipc_source.h"
#include "windows/justificante.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui_anuales.h"

class QComboBox;
class QSpinBox;
namespace conversion::words {
class Writer;
}

class TAnuales : public QDialog {
    Q_OBJECT

public:
    // `typed` is the amount as the conversion window read it, the point as
    // its decimal point ("1000", "12.50"); `euros` its currency, pesetas
    // otherwise; `decimalSeparator` the one the window writes figures with,
    // UTF-8 as the locale gives it.
    TAnuales(const QString& typed, bool euros, std::string_view decimalSeparator, IpcSource data,
             QWidget* parent = nullptr);
    ~TAnuales() override;

    // The dialogs that ask where to save a justificante and set up the
    // printer: QFileDialog and QPrintDialog unless a test answers instead.
    void setDialogs(justificante::Dialogs dialogs);

private slots:
    void BCalcularClick();
    void BCopiarClick();
    void BGuardarClick();
    void BImprimirClick();
    void InicioChange();
    void ReferenciaChange();
    void HastaChange();
    void DebidoChange();
    void DocumentoChange();
    void PagadoChange();
    void FieldChange();

private:
    struct Shown {
        annual::Answer answer;
        conversion::record::Page page;
        std::string fileName;
        QString words; // the final amount's; empty when they cannot be written
    };

    static price_index::Month chosen(const QComboBox& month, const QSpinBox& year);
    // Sets a month without taking it as the user's choice.
    void choose(QComboBox& month, QSpinBox& year, price_index::Month chosen);
    annual::Request question() const;
    void refused(const annual::Error& error);
    void showResult(Shown shown);
    void forgetResult();

    Ui::TAnuales ui;
    const IpcSource data;
    const bool euros;
    const std::string decimalSeparator;
    // The separator amounts are typed with: the point where the locale's is
    // a point, the comma everywhere else.
    const char amountSeparator;
    // The amount in that grammar.
    const std::string amount;
    // Whether the user chose the month (rather than the window following
    // the first month, or the data).
    bool referenceChosen = false;
    bool stopChosen = false;
    bool owedFromChosen = false;
    // The window is setting a month itself: not a choice of the user.
    bool following = false;
    std::optional<Shown> shown;
    std::unique_ptr<conversion::words::Writer> wordWriter;
    justificante::Dialogs dialogs;
};
