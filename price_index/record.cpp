// SPDX-License-Identifier: MIT
#include "price_index/record.h"

#include "conversion/rate.h"

namespace price_index::record {
namespace {

std::string unitText(bool euros)
{
    return euros ? "euros" : "pesetas";
}

} // namespace

// `kAttribution` carries no closing full stop, so the one that ends its sentence is added here,
// before the month.
std::string attribution(Month latest)
{
    return std::string(kAttribution) + ". Índice más reciente de los datos: " + spanishText(latest) + ".";
}

// Fills the page in reading order: rows, method, legal basis, source, footer. Amounts and
// variation arrive computed, so nothing checks that `updated` agrees with `amount` and
// `variation.tenths`; the caller must pass values of the same update.
conversion::record::Page updatePage(const Update& update)
{
    const std::string& separator = update.decimalSeparator;
    const Variation& variation = update.variation;
    const std::string from = spanishText(variation.from);
    const std::string to = spanishText(variation.to);
    // Takes the update's separator, while `variationSentence` below keeps INE's decimal comma
    // whatever the separator.
    const std::string percent = percentText(variation.tenths, separator);
    const std::string noBreak(kNoBreakSpace);
    // Decides together the conversion row, the conversion step in the method and the legal basis
    // section, so that a page has all three or none.
    const bool converted = update.amountInEuros != update.updatedInEuros;
    const std::string rate = conversion::rateText(conversion::kPesetaRate, separator, conversion::RateDecimals::Field);

    conversion::record::Page page;
    page.title = "Justificante de actualización con el IPC";
    // The two result rows must stay last: the conversion row is placed by counting back from the
    // end.
    page.rows = {
        {"Fecha y hora de la actualización", update.when},
        {"Importe", legal::grouped(update.amount, separator) + " " + unitText(update.amountInEuros) + " de " + from},
        {"Actualizado a", to},
        {"Índice de " + from, indexDescription(variation, false, separator)},
        {"Índice de " + to, indexDescription(variation, true, separator)},
        {"Variación del IPC (a un decimal)", variationSentence(variation, kNoBreakSpace)},
        {update.updatedInEuros ? "Importe actualizado (redondeado al céntimo)"
                               : "Importe actualizado (redondeado a la peseta)",
         legal::grouped(update.updated, separator) + " " + unitText(update.updatedInEuros), true},
        {"Importe actualizado en letra",
         update.updatedWords.empty() ? "(no se puede escribir en letra)" : update.updatedWords, true},
    };
    // Goes in just before the updated amount: with the eight rows above it becomes the seventh.
    if (converted)
        page.rows.insert(page.rows.end() - 2,
                         {"Conversión", conversion::record::rateSentence(conversion::kPesetaRate, separator)});

    const std::string conversionStep = !converted              ? std::string()
                                       : update.updatedInEuros ? ", se convierte a euros dividiéndolo por " + rate
                                                               : ", se convierte a pesetas multiplicándolo por " + rate;
    // A negative variation needs brackets to read as a sum: -30 tenths gives "1 + (-3,0) / 100",
    // 446 gives "1 + 44,6 / 100".
    const std::string factorPercent = variation.tenths < 0 ? "(" + percent + ")" : percent;
    page.sections = {
        {"Método",
         {"Como calcula el INE: la variación es (índice de " + to + " / índice de " + from
              + " − 1) × 100, redondeada a un decimal (" + percent + noBreak + "%), y el importe se multiplica por 1 + "
              + factorPercent + " / 100" + conversionStep + " y se redondea una sola vez, "
              + (update.updatedInEuros ? "al céntimo" : "a la peseta") + ", la mitad por exceso.",
          methodSentence(variation), std::string(kPrecisionNote)}}};
    if (converted)
        page.sections.push_back(
            {"Base legal de la conversión", conversion::record::lawfulBasis(update.updatedInEuros, separator)});
    std::string source = attribution(update.latest);
    // Only months after the last shipped one are credited to the file: `Series::extendedWith`
    // accepts a month both have only when the figures are equal.
    if (!update.dataFile.empty())
        source += " Los índices posteriores a " + spanishText(Series::shipped().last()) + " se han leído del fichero "
                  + update.dataFile + ".";
    page.sections.push_back({"Fuente", {source}});
    page.footer = conversion::record::footer(update.program);
    return page;
}

} // namespace price_index::record
