// SPDX-License-Identifier: MIT
// Every Spanish message of the library, in one place.
#include "price_index/price_index.h"

namespace price_index {
namespace {

std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

std::string available(const Error& error)
{
    return "los meses van de " + spanishText(error.first) + " a " + spanishText(error.last) + ".";
}

std::string sentence(const Error& error)
{
    switch (error.fault) {
    case Fault::MonthMalformed:
        return quoted(error.text) + " no es un mes: escríbalo "
               + (error.form == MonthForm::Iso ? std::string("AAAA-MM, como 1987-04")
                                               : std::string("como 1987-04, 04/1987, 15/04/1987, abril de 1987 "
                                                             "o abr-87"))
               + "; " + available(error);
    case Fault::YearWithoutMonth: {
        // The year's digits alone: the text is shown as written, quotes and blanks too.
        std::string year;
        for (char c : error.text)
            if (c >= '0' && c <= '9')
                year += c;
        return quoted(error.text) + " es un año, no un mes: escriba el mes, como 04/" + year + " o abril de " + year
               + ".";
    }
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
               "serie IPC290751 del INE o la tabla del INE en CSV separado por «;».";
    case Fault::FileSyntax: return error.text + ".";
    case Fault::FileEmpty: return "el fichero no tiene ningún mes.";
    case Fault::MonthNotRead: return quoted(error.text) + " no es un mes.";
    case Fault::FigureNotPositive:
        return quoted(error.text) + " no es un índice: ha de ser un número decimal positivo.";
    case Fault::FigureSecret: return "el INE marca como secreto el índice de " + spanishText(error.month) + ".";
    case Fault::OtherSeries:
        return quoted(error.text) + " es otra serie: solo se lee el índice general, serie IPC290751.";
    case Fault::Gap:
        return "falta " + spanishText(error.month) + " antes de " + spanishText(error.other)
               + ": los meses han de seguirse sin huecos.";
    case Fault::Repeated: return spanishText(error.month) + " está repetido.";
    case Fault::Disordered:
        return spanishText(error.month) + " va fuera de orden, detrás de " + spanishText(error.other) + ".";
    case Fault::BeforeBase:
        return spanishText(error.month) + " es anterior a la base 2025 del IPC, que empieza en "
               + spanishText(kFirstEuroMonth) + ".";
    case Fault::Contradiction:
        return "el índice de " + spanishText(error.month) + " es " + error.text + " en el fichero y " + error.figure
               + " en los datos del INE que trae Cambix.";
    }
    return {};
}

} // namespace

std::string message(const Error& error)
{
    const std::string text = sentence(error);
    return error.line > 0 ? "línea " + std::to_string(error.line) + ": " + text : text;
}

} // namespace price_index
