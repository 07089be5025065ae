// SPDX-License-Identifier: MIT
// The update of an amount with Spain's IPC: the amount the conversion window
// converted, in the currency it was typed in, from the month it is of to a
// later (or earlier) month, exactly as INE's calculator does it
// (price_index.h). The result's menu of the conversion window opens it
// modally with the amount and the IPC figures of the moment (ipc_source.h).
//
// Months are chosen by name and year. Years the amount cannot be of are not
// offered (a peseta amount after 2001, any year without figures); a month
// without figures in an offered year (before March 1954, after the latest in
// the data) is refused with a message when "Actualizar" is pressed. Until
// then, and after any change of month, no result is shown and there is
// nothing to copy, save or print.
//
// The window shows both indices, the variation as INE writes it and the
// updated amount in figures and in words, in the currency in force in the
// month updated to; it says up to which month the data go and where they
// come from. Everything it shows, its justificante included, is the core's
// answer (price_index/answer.h).
#pragma once

#include "price_index/answer.h"
#include "windows/ipc_source.h"
#include "windows/justificante.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui_actualizacion.h"

class QComboBox;
class QSpinBox;
namespace conversion::words {
class Writer;
}

class TActualizacion : public QDialog {
    Q_OBJECT

public:
    // `typed` is the amount as the conversion window read it, the point as
    // its decimal point ("1000", "12.50"); `euros` its currency, pesetas
    // otherwise; `decimalSeparator` the one the window writes figures with,
    // UTF-8 as the locale gives it.
    TActualizacion(const QString& typed, bool euros, std::string_view decimalSeparator, IpcSource data,
                   QWidget* parent = nullptr);
    ~TActualizacion() override;

    // The dialogs that ask where to save a justificante and set up the
    // printer: QFileDialog and QPrintDialog unless a test answers instead.
    void setDialogs(justificante::Dialogs dialogs);

private slots:
    void BActualizarClick();
    void BCopiarClick();
    void BGuardarClick();
    void BImprimirClick();
    void MonthChange();

private:
    // The month chosen with a month list and a year field.
    static price_index::Month chosen(const QComboBox& month, const QSpinBox& year);
    static void choose(QComboBox& month, QSpinBox& year, price_index::Month chosen);
    void showUpdate(const price_index::UpdateAnswer& answer);
    void forgetUpdate();

    Ui::TActualizacion ui;
    const IpcSource data;
    // The question, all but its months: the amount with its point, as the
    // core reads it whatever the locale's separator.
    price_index::UpdateRequest request;
    // The update shown; empty while none is shown.
    std::optional<price_index::UpdateAnswer> shownUpdate;
    std::unique_ptr<conversion::words::Writer> wordWriter;
    justificante::Dialogs dialogs;
};
