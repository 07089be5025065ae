// SPDX-License-Identifier: MIT
// The interest owed on a debt (interest.h): the amount the conversion
// window converted, in the currency it was typed in, as a principal owed
// from a due date (DESDE) to a final day (HASTA), at the legal interest of
// money, the tax interés de demora or the mora procesal from a judgment,
// with the payments made. The result's menu of the conversion window opens
// it modally.
//
// The judgment's date is asked only for the mora procesal, and the rule of
// the rate of the first day only for demora. Payments are added to a list
// with their date and amount as typed, and taken off it again; the library
// reads and checks them. Nothing is shown until "Calcular" is pressed, and
// any change of a field hides what was shown. Everything shown, the table
// of stretches and payments, the totals, the detail and the liquidación,
// is the core's answer.
#pragma once

#include "interest/interest.h"
#include "windows/justificante.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui_intereses.h"

class QDate;
namespace conversion::words {
class Writer;
}

class TIntereses : public QDialog {
    Q_OBJECT

public:
    // `typed` is the amount as the conversion window read it, the point as
    // its decimal point ("1000", "12.50"); `euros` its currency, pesetas
    // otherwise; `decimalSeparator` the one the window writes figures with,
    // UTF-8 as the locale gives it. DESDE and HASTA start a year apart, up
    // to `today`.
    TIntereses(const QString& typed, bool euros, std::string_view decimalSeparator, const QDate& today,
               QWidget* parent = nullptr);
    ~TIntereses() override;

    void setDialogs(justificante::Dialogs dialogs);

private slots:
    void BCalcularClick();
    void BAnadirPagoClick();
    void BQuitarPagoClick();
    void BCopiarClick();
    void BGuardarClick();
    void BImprimirClick();
    void ClaseChange();
    void PagosChange();
    void FieldChange();

private:
    struct Shown {
        interest::Answer answer;
        conversion::record::Page page;
        std::string fileName;
    };

    interest::Request question() const;
    void refused(const interest::Error& error);
    void showResult(Shown shown);
    void forgetResult();
    QString inWords(std::int64_t subUnits) const;

    Ui::TIntereses ui;
    const bool euros;
    const std::string decimalSeparator;
    // The separator amounts are typed with: the point where the locale's is
    // a point, the comma everywhere else.
    const char amountSeparator;
    const std::string amount; // in that grammar
    // The payments listed, as typed: what the list shows.
    std::vector<interest::Payment> payments;
    std::optional<Shown> shown;
    std::unique_ptr<conversion::words::Writer> wordWriter;
    justificante::Dialogs dialogs;
};
