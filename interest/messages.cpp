// SPDX-License-Identifier: MIT
// Every Spanish message of the library, in one place.
#include "interest/interest.h"

namespace interest {
namespace {

// Turns an Error into one finished Spanish sentence. message() picks the wording by fault and
// fills it from the error's texts and dates; an amount that could not be read goes on to
// notRead(), which picks by status instead. The date and text fields have no fixed meaning: the
// fault decides what they hold, so whoever fills an Error must agree with the sentence here.
std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

std::string notRead(const Error& error)
{
    switch (error.status) {
    case legal::Status::Empty: return "falta el importe.";
    case legal::Status::TooLong: return "el importe es demasiado largo.";
    case legal::Status::Ambiguous:
        return quoted(error.text) + " es ambiguo: escriba los miles con punto y los decimales con coma.";
    case legal::Status::OtherCurrency: return quoted(error.text) + " está en otra moneda que la indicada.";
    // These two have no wording of their own: they leave the switch for the general sentence
    // below, which shows the accepted forms.
    case legal::Status::Converted:
    case legal::Status::Malformed: break;
    }
    return quoted(error.text) + " no es un importe: escríbalo como 1.000.000 o 6.010,12.";
}

} // namespace

std::string message(const Error& error)
{
    switch (error.fault) {
    case Fault::DateMalformed: return quoted(error.text) + " no es una fecha: escríbala AAAA-MM-DD, como 1998-06-30.";
    case Fault::DateImpossible:
        // The text is quoted when there is one; an error without it is named by its date instead,
        // so the sentence never quotes nothing.
        return quoted(error.text.empty() ? isoText(error.date) : error.text) + " no es una fecha que exista.";
    case Fault::BeforeTable:
        return "los intereses correrían desde el " + spanishText(error.date) + ", antes del " + spanishText(kFirstDay)
               + ", el primer día de la tabla de tipos.";
    case Fault::ToBeforeFrom:
        // Here date is the final day and other the due date; exchanged, the sentence would
        // contradict itself.
        return "la fecha final (" + spanishText(error.date) + ") es anterior a la del vencimiento ("
               + spanishText(error.other) + ").";
    case Fault::NoJudgment: return "el interés procesal necesita la fecha de la sentencia.";
    case Fault::JudgmentNotProcesal: return "la fecha de la sentencia solo vale para el interés procesal.";
    case Fault::JudgmentAfterTo:
        return "la sentencia, del " + spanishText(error.date) + ", es posterior a la fecha final ("
               + spanishText(error.other) + "): no hay ningún día de interés procesal.";
    case Fault::RateAtStartNotDemora:
        return "el tipo al inicio (art. 58.2 de la Ley General Tributaria de 1963) solo vale para el interés de "
               "demora.";
    case Fault::KindUnknown:
        return quoted(error.text) + " no es una clase de interés: ha de ser legal, demora o procesal.";
    case Fault::NotPesetaOrEuro: return "solo se liquidan intereses de pesetas y de euros, no de " + error.text + ".";
    case Fault::AmountNotRead: return notRead(error);
    case Fault::AmountNotPositive: return quoted(error.text) + " no es un importe mayor que cero.";
    case Fault::TooManyDecimals:
        // The code in text2 picks the ending: ESP gets the peseta's, anything else the euro's.
        return quoted(error.text)
               + (error.text2 == "ESP" ? " tiene decimales, y la peseta no los tiene."
                                       : " tiene más de dos decimales, y el euro no pasa del céntimo.");
    case Fault::AmountTooLarge:
        return quoted(error.text) + " es demasiado grande: como mucho, " + std::to_string(kMaxIntegerDigits)
               + " cifras enteras.";
    case Fault::PaymentOutside:
        return "el pago del " + spanishText(error.date) + " cae fuera del periodo, del " + spanishText(error.other)
               + " al " + spanishText(error.last) + ".";
    case Fault::PaymentTooLarge:
        return "el pago del " + spanishText(error.date) + ", de " + error.text
               + ", es mayor que todo lo debido ese día: " + error.text2 + ".";
    }
    // Reached only by a fault value outside the cases above, which gives an empty message. With no
    // default, a compiler can warn of a new fault left out.
    return {};
}

} // namespace interest
