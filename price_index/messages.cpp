// SPDX-License-Identifier: MIT
// Every Spanish message of the library, in one place.
#include "price_index/price_index.h"

namespace price_index {
namespace {

// Turns an Error into one Spanish message: message() puts the place in the data file, if there is
// one, before the sentence for the fault. Both halves switch on the fault, which decides what
// text, figure, month and other mean, so whoever fills an Error must fill the fields its case
// reads. The sentences start so that they can follow "línea 12: " and end in a full stop. The
// helpers share no state; they build the month ranges, quotes and percentages used in the
// sentences.
std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

// Brings its own full stop, so it has to come last in a sentence.
std::string available(const Error& error)
{
    return "los meses van de " + spanishText(error.first) + " a " + spanishText(error.last) + ".";
}

// "octubre", of "octubre de 2026": a month's name is one word.
std::string nameOf(Month month)
{
    const std::string text = spanishText(month);
    return text.substr(0, text.find(' '));
}

// `month` beside `named`, which gives its year: "septiembre" beside octubre
// de 2026, "diciembre de 2026" beside enero de 2027.
std::string besides(Month month, Month named)
{
    return month.year == named.year ? nameOf(month) : spanishText(month);
}

// "de septiembre a octubre de 2026", "de diciembre de 2026 a enero de 2027".
std::string fromTo(Month from, Month to)
{
    return "de " + besides(from, to) + " a " + spanishText(to);
}

// A change of a percent to one decimal, with its sign: "+903,3", "-90,5".
std::string changeText(std::int64_t tenths)
{
    // The sign comes off before the division: -5 tenths gives "-0,5", where -5 / 10 alone would be
    // 0 and lose it, and the remainder has to be 0 to 9 to make a digit.
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    std::string text(1, tenths < 0 ? '-' : '+');
    return text.append(std::to_string(magnitude / 10)).append(1, ',').append(1, char('0' + magnitude % 10));
}

// The months from `first` to `last` missing, between the two around them.
std::string gap(Month first, Month last)
{
    // Stepping by ordinal carries over the turn of the year: the month after December is January
    // of the next.
    const Month before = Month::fromOrdinal(first.ordinal() - 1);
    const Month after = Month::fromOrdinal(last.ordinal() + 1);
    // With only December 2026 missing: "falta diciembre de 2026, entre noviembre y enero de 2027".
    // Each neighbour shows its year only where it differs from that of the missing month beside
    // it.
    return (first == last ? "falta " + spanishText(first) : "faltan los meses " + fromTo(first, last)) + ", entre "
           + besides(before, first) + " y " + besides(after, last) + ": los meses han de seguirse sin huecos.";
}

std::string sentence(const Error& error)
{
    switch (error.fault) {
    case Fault::MonthMalformed:
        // The hint offers only what the reader in use accepts: parseMonth takes the ISO form
        // alone, parseLedgerMonth the others too.
        return quoted(error.text) + " no es un mes: escríbalo "
               + (error.form == MonthForm::Iso ? std::string("AAAA-MM, como 1987-04")
                                               : std::string("como 1987-04, 04/1987, 15/04/1987, abril de 1987 "
                                                             "o abr-87"))
               + "; " + available(error);
    // The braces close the scope of `year`; without them the later case labels would jump past its
    // initialization, which does not compile.
    case Fault::YearWithoutMonth: {
        // The year's digits alone: the text is shown as written, quotes and blanks too.
        std::string year;
        for (char c : error.text)
            if (c >= '0' && c <= '9')
                year += c;
        return quoted(error.text) + " es un año, no un mes: escriba el mes, como 04/" + year + " o abril de " + year
               + ".";
    }
    // ledgerMonthFault gives this for five digits that do not start with 0.
    case Fault::DateNumber:
        return quoted(error.text)
               + " parece el número con que una hoja de cálculo guarda una fecha, y no un mes: dé a la columna "
                 "formato de fecha, como dd/mm/aaaa, y vuelva a exportarla.";
    case Fault::MonthOutOfRange: return "no hay IPC de " + spanishText(error.month) + ": " + available(error);
    case Fault::NotUpdatable: return "solo se pueden actualizar con el IPC pesetas y euros, no " + error.text + ".";
    case Fault::AmountNotRead: return quoted(error.text) + " no es un importe.";
    case Fault::VariationTooLarge: return "la variación del IPC es demasiado grande para actualizar un importe.";
    case Fault::FileUnknown:
        return "no es un fichero de IPC: ha de ser un CSV con la cabecera «mes,indice_base2025», el JSON de la "
               "serie IPC290751 del INE o la tabla del INE en CSV separado por «;» o por tabuladores.";
    case Fault::FileSyntax: return error.text + ".";
    case Fault::FileEmpty: return "el fichero no trae el índice de ningún mes.";
    // An empty text means there was nothing to quote, so the sentence avoids an empty «».
    case Fault::MonthNotRead:
        return error.text.empty() ? "no dice su año y su mes." : quoted(error.text) + " no es un mes.";
    case Fault::FigureNotPositive:
        return quoted(error.text) + " no es un índice: ha de ser un número decimal positivo.";
    case Fault::FigureMissing:
        return "falta el índice de " + spanishText(error.month)
               + ": solo puede faltar el de los meses más recientes, que el INE aún no ha publicado.";
    case Fault::FigureSecret: return "el INE marca como secreto el índice de " + spanishText(error.month) + ".";
    case Fault::OtherSeries:
        return quoted(error.text) + " es otra serie: solo se lee el índice general, serie IPC290751.";
    // Here month is the first one missing and other the last; they are equal when one month is
    // missing.
    case Fault::Gap: return gap(error.month, error.other);
    case Fault::Repeated: return spanishText(error.month) + " está repetido.";
    case Fault::Disordered:
        return spanishText(error.month) + " va fuera de orden, detrás de " + spanishText(error.other) + ".";
    case Fault::BeforeBase:
        return spanishText(error.month) + " es anterior a la base 2025 del IPC, que empieza en "
               + spanishText(kFirstEuroMonth) + ".";
    // text holds the file's figure and figure the shipped one; swapping them would blame the wrong
    // source.
    case Fault::Contradiction:
        return "el índice de " + spanishText(error.month) + " es " + error.text + " en el fichero y " + error.figure
               + " en los datos del INE que trae Cambix.";
    // other is the earlier month with figure as its index, month the later one with text. From 100
    // to 1003,3 the tenths are 9033, written "+903,3".
    case Fault::Jump:
        return fromTo(error.other, error.month) + " el índice pasa de " + error.figure + " a " + error.text + ", un "
               + changeText(error.tenths) + " %: el IPC del INE no cambia más de un "
               + std::to_string(kMaxMonthlyChange)
               + " % en un mes (desde 2002, un 3,0 % como mucho), y esto parece un fichero cortado o una errata.";
    }
    // Reached only by a value that no case names; running off the end of a function that returns a
    // string would be undefined behaviour.
    return {};
}

// Where in a data file: its line or, in INE's JSON, its record, by its month
// unless the sentence names the month itself.
std::string place(const Error& error)
{
    // A line number wins over a record; 0 in either means it is not set, and with both at 0 the
    // message has no prefix.
    if (error.line > 0)
        return "línea " + std::to_string(error.line) + ": ";
    if (error.record == 0)
        return {};
    switch (error.fault) {
    case Fault::FileSyntax:
    case Fault::MonthNotRead:
    case Fault::FigureNotPositive:
        // A month number of 0 means the record's month is not known, so its position in «Data»
        // stands in for it.
        return error.month.month != 0 ? "dato de " + spanishText(error.month) + ": "
                                      : "dato " + std::to_string(error.record) + " de «Data»: ";
    default: return {};
    }
}

} // namespace

std::string message(const Error& error)
{
    return place(error) + sentence(error);
}

} // namespace price_index
