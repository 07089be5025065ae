// SPDX-License-Identifier: MIT
// Every Spanish message of the yearly updates, in one place.
#include "annual_update/annual_update.h"

namespace annual {
namespace {

using price_index::spanishText;

// Copies the text unchanged between the marks, so an empty text gives «». A message for which the
// text may be empty has to choose other words first, as the one for AmountNotRead does.
std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

std::string unitName(const legal::Currency* currency)
{
    // A null currency is accepted here, and a currency that is neither the euro nor the peseta is
    // named by its code.
    if (!currency)
        return "otra moneda";
    return legal::isEuro(*currency) ? "euros" : currency->code == "ESP" ? "pesetas" : std::string(currency->code);
}

// Gives the phrase that follows "escriba el importe del documento". Null and every currency but
// the euro fall to the peseta's wording.
std::string subUnitName(const legal::Currency* currency)
{
    return currency && legal::isEuro(*currency) ? "al céntimo" : "a la peseta";
}

// "el pago de mayo de 2020, «abc»", or the one amount paid every month.
std::string payment(const Error& error)
{
    // Month number 0 means that the error belongs to no single month. The text ends without
    // punctuation, because callers go on with the reason: May 2020 and "-5" give "el pago de mayo
    // de 2020, «-5», es negativo."
    return (error.month.month == 0 ? std::string("el importe pagado") : "el pago de " + spanishText(error.month)) + ", "
           + quoted(error.text);
}

// Returns a clause to put after a colon, without capital or full stop. Statuses not listed,
// Converted among them, share the general wording of the default.
std::string whyNotRead(legal::Status status)
{
    switch (status) {
    case legal::Status::Empty: return "no hay importe";
    case legal::Status::TooLong: return "es demasiado largo";
    case legal::Status::Ambiguous: return "el separador de decimales es dudoso";
    default: return "no es un importe";
    }
}

} // namespace

// Picks the sentence by `fault` and reads just the fields which that fault uses, so whoever builds
// the Error must fill those named beside each Fault enumerator. The switch has no default:
// compilers that check enum switches can then point out a new Fault without a sentence.
std::string message(const Error& error)
{
    switch (error.fault) {
    case Fault::AmountNotRead:
        // An empty amount gets its own sentence, since quoting it would show only «».
        return error.status == legal::Status::Empty ? std::string("falta el importe del documento.")
                                                    : quoted(error.text) + ": " + whyNotRead(error.status) + ".";
    case Fault::AmountNotPositive:
        return quoted(error.text) + " no es un importe que se actualice: ha de ser mayor que cero.";
    // `currency` is dereferenced, so this fault must carry one, even though subUnitName() accepts
    // null. For euros the sentence says "fracciones de céntimo" and asks for the amount "al
    // céntimo".
    case Fault::AmountFraction:
        return quoted(error.text) + " tiene fracciones de " + (legal::isEuro(*error.currency) ? "céntimo" : "peseta")
               + ": escriba el importe del documento " + subUnitName(error.currency) + ".";
    case Fault::AmountTooLarge: return quoted(error.text) + " es demasiado grande para actualizarlo año a año.";
    case Fault::NotPesetaOrEuro: return "solo se actualizan importes en pesetas o en euros, no en " + error.text + ".";
    // The text quoted is the one with the foreign unit; `currency` is the document's.
    case Fault::OtherUnit:
        return quoted(error.text) + " está en otra moneda: el documento está en " + unitName(error.currency) + ".";
    case Fault::EuroTooEarly:
        return "un documento de " + spanishText(error.month)
               + " no puede estar en euros: el euro existe desde enero de 1999.";
    case Fault::ReferenceAfterStart:
        return "el mes de referencia, " + spanishText(error.month) + ", es posterior al primer mes del documento, "
               + spanishText(error.other) + ": la primera actualización parte de un IPC ya publicado.";
    case Fault::ReferenceWithoutData:
        return "no hay IPC de " + spanishText(error.month) + ", el mes de referencia: los meses van de "
               + spanishText(error.first) + " a " + spanishText(error.last) + ".";
    case Fault::StopBeforeStart:
        return "el último mes, " + spanishText(error.month) + ", es anterior al primer mes del documento, "
               + spanishText(error.other) + ".";
    // `month` is when the update takes effect and `other` the later IPC month it compares. A
    // document from May 2020 with reference March 2020 needs the IPC of March 2021 for its update
    // of May 2021. Stopping in April 2021 leaves that update out, hence the advice to stop before
    // `month`.
    case Fault::StopPastData:
        return "la actualización de " + spanishText(error.month) + " necesita el IPC de " + spanishText(error.other)
               + ", y los datos llegan a " + spanishText(error.last) + ": pare antes de " + spanishText(error.month)
               + ".";
    case Fault::IravMissing:
        return "la actualización de " + spanishText(error.month) + " tiene como límite el IRAV de "
               + spanishText(error.other) + ", y el IRAV va de " + spanishText(error.first) + " a "
               + spanishText(error.last) + ".";
    case Fault::SignedOnMissing:
        return "falta la fecha de firma del arrendamiento de vivienda: de ella dependen los límites legales.";
    case Fault::HousingOnly:
        return "la fecha de firma, el gran tenedor, el pacto y el límite de renta solo cuentan en un arrendamiento de "
               "vivienda, no en un documento de tipo «"
               + std::string(documentText(error.document)) + "».";
    case Fault::OwedFromBeforeStart:
        return "lo debido no puede empezar en " + spanishText(error.month) + ", antes del primer mes del documento, "
               + spanishText(error.other) + ".";
    case Fault::OwedFromAfterStop:
        return "lo debido no puede empezar en " + spanishText(error.month) + ", después del último mes, "
               + spanishText(error.other) + ".";
    case Fault::PaymentNotRead: return payment(error) + ": " + whyNotRead(error.status) + ".";
    case Fault::PaymentNegative: return payment(error) + ", es negativo.";
    // `currency` must be set here too: it decides which sub-unit is named.
    case Fault::PaymentFraction:
        return payment(error) + ", tiene fracciones de " + (legal::isEuro(*error.currency) ? "céntimo" : "peseta")
               + ".";
    case Fault::PaymentOutside:
        return "hay un pago de " + spanishText(error.month) + ", fuera de los meses debidos, de "
               + spanishText(error.first) + " a " + spanishText(error.last) + ".";
    }
    // Every case above returns, so this is reached only when `fault` holds a value that is no
    // enumerator.
    return {};
}

} // namespace annual
