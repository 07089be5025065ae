// SPDX-License-Identifier: MIT
#include "conversion/record.h"

#include "conversion/conversion.h"

namespace conversion::record {

namespace {

// How the amount to pay is rounded, as the rules say it.
std::string roundingRule(bool toEuros)
{
    // A fragment with no capital and no full stop: lawfulBasis() and conversionPage() both set it
    // at the end of a longer sentence and add the stop themselves.
    return toEuros ? "el importe a pagar se redondea al céntimo de euro más próximo, y la mitad de un céntimo, por "
                     "exceso"
                   : "el importe a pagar se redondea a la peseta más próxima, y la mitad de una peseta, por exceso";
}

} // namespace

// Without a full stop, because callers put it in the middle of a sentence or in a row's value. The
// field's three decimals are kept, so 150500 thousandths with "," gives "1 euro = 150,500
// pesetas"; the rate must not have more than three.
std::string rateSentence(Rate rate, std::string_view separator)
{
    return "1 euro = " + rateText(rate, separator, RateDecimals::Field) + " pesetas";
}

// Takes no rate: the first paragraph always quotes kDefaultRate. Call it only for figures
// converted at that rate, as conversionPage() does after comparing; `toEuros` changes nothing but
// the rounding rule in the last paragraph.
std::vector<std::string> lawfulBasis(bool toEuros, std::string_view decimalSeparator)
{
    return {
        "Tipo de conversión: " + rateSentence(kDefaultRate, decimalSeparator)
            + ", fijado irrevocablemente por el Reglamento (CE) n.º 2866/98 del Consejo, de 31 de diciembre de "
              "1998, sobre los tipos de conversión entre el euro y las monedas de los Estados miembros que adoptan "
              "el euro.",
        "Conversión: Reglamento (CE) n.º 1103/97 del Consejo, de 17 de junio de 1997, artículo 4: el tipo se aplica "
        "con sus seis cifras significativas, sin redondearlo ni truncarlo, y sin tipos inversos: de pesetas a euros "
        "se divide por él, de euros a pesetas se multiplica.",
        "Redondeo: Reglamento (CE) n.º 1103/97, artículo 5, y Ley 46/1998, de 17 de diciembre, sobre Introducción "
        "del Euro, artículo 11: "
            + roundingRule(toEuros) + ".",
    };
}

// Both rates are written as needed, without trailing zeros, unlike rateSentence(): 150500
// thousandths reads "150,5" here and "150,500" there.
std::string rateNote(Rate rate, std::string_view decimalSeparator)
{
    const std::string lawful = rateText(kDefaultRate, decimalSeparator, RateDecimals::AsNeeded);
    if (rate == kDefaultRate)
        return "El valor legal es " + lawful + ".";
    return "Atención: " + rateText(rate, decimalSeparator, RateDecimals::AsNeeded) + " no es el valor legal del euro ("
           + lawful + "). Las cifras valen solo para ese valor: no son la conversión legal.";
}

std::string footer(std::string_view program)
{
    return std::string(program) + ", conversor exacto entre pesetas y euros.";
}

Page conversionPage(const Conversion& conversion)
{
    const bool toEuros = conversion.direction == Direction::PesetasToEuros;
    const std::string& separator = conversion.decimalSeparator;
    // The units carry their own leading space, so the rows below join them straight to the figure.
    const std::string amountUnit = toEuros ? " pesetas" : " euros";
    const std::string resultUnit = toEuros ? " euros" : " pesetas";
    const std::string rate = rateSentence(conversion.rate, separator);

    Page page;
    page.title = "Justificante de conversión";
    // The third value of a row is Row::payment, set on the amount to pay and on its words. When
    // there are no words the row stays, with a note in their place, so the page has the same rows
    // for every conversion.
    page.rows = {
        {"Fecha y hora de la conversión", conversion.when},
        {"Importe introducido", conversion.amount + amountUnit},
        {"Sentido", toEuros ? "De pesetas a euros" : "De euros a pesetas"},
        {"Tipo confirmado", rate + (conversion.rateTyped ? ", tecleado por el usuario" : ", el valor por defecto")},
        {"Valor exacto (15 cifras significativas)", conversion.full + resultUnit},
        {std::string(conversion.onPage ? "Cifra que muestra la página" : "Cifra que muestra la ventana")
             + " (cortada, sin redondear, a tres decimales)",
         conversion.shown + resultUnit},
        {toEuros ? "Importe a pagar (redondeado al céntimo)" : "Importe a pagar (redondeado a la peseta)",
         conversion.payable + resultUnit, true},
        {"Importe a pagar en letra",
         conversion.payableWords.empty() ? "(no se puede escribir en letra)" : conversion.payableWords, true},
    };
    // The rate itself decides, not rateTyped: a user who types 166,386 still gets the legal basis.
    // Rate compares digits and scale, not value, so {1663860, 4} would count as another rate
    // although it is worth the same.
    if (conversion.rate == kDefaultRate) {
        page.sections = {{"Base legal", lawfulBasis(toEuros, separator)}};
    } else {
        page.warning = "Atención: el tipo confirmado, " + rate + ", no es el tipo oficial de conversión de la peseta ("
                       + rateSentence(kDefaultRate, separator)
                       + "). Las cifras de este justificante valen solo para el tipo confirmado: no son la conversión "
                         "legal entre pesetas y euros.";
        // One section with a single paragraph, joined from the pieces. It cites the rules applied
        // but not the regulation that fixes the rate, which does not cover this one.
        page.sections = {{"Reglas aplicadas",
                          {"Al tipo confirmado se le han aplicado las reglas de conversión y de redondeo del "
                           "Reglamento (CE) n.º 1103/97, artículos 4 y 5, y de la Ley 46/1998, artículo 11: el tipo "
                           "se aplica con sus seis cifras significativas y sin tipos inversos, y "
                           + roundingRule(toEuros) + "."}}};
    }
    page.footer = footer(conversion.program);
    return page;
}

std::string_view monthName(int month)
{
    static constexpr std::string_view kNames[] = {
        "enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
        "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre",
    };
    // A month outside 1 to 12 gives an empty name instead of reading past the table; whenText()
    // then leaves the gap between its two "de".
    return month >= 1 && month <= 12 ? kNames[month - 1] : std::string_view();
}

std::string whenText(const Moment& moment)
{
    // Pads the time only: 9:05:03 becomes "09:05:03", while the day is written as it is, "2 de
    // enero".
    const auto two = [](int value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
    return std::to_string(moment.day) + " de " + std::string(monthName(moment.month)) + " de "
           + std::to_string(moment.year) + ", a las " + two(moment.hour) + ":" + two(moment.minute) + ":"
           + two(moment.second);
}

std::string fileName(std::string_view kind, const Moment& moment)
{
    // Zeros on the left up to `width`. The size is compared first because the subtraction is
    // unsigned and would wrap for a longer number; such a number is kept whole, so the year 12027
    // takes five digits.
    const auto digits = [](int value, int width) {
        std::string text = std::to_string(value);
        return std::string(text.size() < std::size_t(width) ? width - text.size() : 0, '0') + text;
    };
    // With fixed widths, from year down to second, names of one kind sort by date as plain text.
    // Two records of the same kind within one second get the same name.
    return std::string(kind) + "-" + digits(moment.year, 4) + digits(moment.month, 2) + digits(moment.day, 2) + "-"
           + digits(moment.hour, 2) + digits(moment.minute, 2) + digits(moment.second, 2) + ".pdf";
}

} // namespace conversion::record
