#include "cli/options.h"

#include <algorithm>
#include <charconv>

namespace cli {
namespace {

std::string quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

std::string codeList()
{
    std::string list;
    for (const legal::Currency& currency : legal::currencies()) {
        if (!list.empty())
            list += ", ";
        list += currency.code;
    }
    return list;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An argument that reads as a negative amount is an amount, not an option.
bool looksLikeAmount(std::string_view arg)
{
    return arg.size() >= 2 && arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9';
}

struct Raw {
    std::string_view from;
    std::string_view to;
    std::string_view rate;
    std::string_view triangulation;
    std::string_view separator;
    std::string_view delimiter;
    std::string_view column;
    std::string_view preamble;
    std::string_view encoding;
    bool cut = false;
    bool exact = false;
};

std::string resolve(const Raw& raw, DefaultSeparator localeSeparator, Options& options)
{
    legal::Plan& plan = options.plan;

    const legal::Currency* from = nullptr;
    const legal::Currency* to = nullptr;
    if (!raw.from.empty() && !(from = legal::findCurrency(raw.from)))
        return "moneda desconocida " + quoted(raw.from) + ". Las monedas son: " + codeList() + ".";
    if (!raw.to.empty() && !(to = legal::findCurrency(raw.to)))
        return "moneda desconocida " + quoted(raw.to) + ". Las monedas son: " + codeList() + ".";
    const legal::Currency* peseta = legal::findCurrency("ESP");
    const legal::Currency* euro = legal::findCurrency("EUR");
    if (!from)
        from = to == peseta ? euro : peseta;
    if (!to)
        to = from == euro ? peseta : euro;
    if (from == to)
        return "la moneda de origen y la de destino son la misma (" + std::string(from->code) + ").";
    plan.from = from;
    plan.to = to;
    plan.fromRate = from->rate;
    plan.toRate = to->rate;

    if (!raw.rate.empty()) {
        const auto rate = legal::rateFromText(raw.rate);
        if (!rate)
            return "la tasa " + quoted(raw.rate)
                   + " no vale: escriba pesetas por euro, mayor que cero, con hasta tres cifras enteras y tres "
                     "decimales (166,386).";
        if (from != peseta && to != peseta)
            return "--tasa cambia la tasa de la peseta, y esta conversión no usa pesetas.";
        (from == peseta ? plan.fromRate : plan.toRate) = *rate;
    }

    if (!raw.triangulation.empty()) {
        int decimals = 0;
        const auto end = raw.triangulation.data() + raw.triangulation.size();
        const auto read = std::from_chars(raw.triangulation.data(), end, decimals);
        if (!allDigits(raw.triangulation) || read.ec != std::errc() || decimals < legal::kMinTriangulationDecimals
            || decimals > legal::kMaxTriangulationDecimals)
            return "--triangulacion necesita un número de decimales entre 3 y 99, no " + quoted(raw.triangulation)
                   + ": la ley pide al menos tres.";
        if (legal::isEuro(*from) || legal::isEuro(*to))
            return "--triangulacion solo se aplica entre dos monedas nacionales, y esta conversión es con el euro.";
        plan.triangulation = decimals;
    }

    if (raw.cut && raw.exact)
        return "--cortado y --exacto no van juntos: elija uno.";
    plan.output = raw.cut ? legal::Output::Cut : raw.exact ? legal::Output::Exact : legal::Output::Lawful;

    plan.decimalSeparator = localeSeparator.separator;
    plan.separatorChosen = localeSeparator.chosen;
    if (!raw.separator.empty()) {
        if (raw.separator != "," && raw.separator != ".")
            return "el separador decimal es «,» o «.», no " + quoted(raw.separator) + ".";
        plan.decimalSeparator = raw.separator[0];
        plan.separatorChosen = true;
    }

    options.delimiter = plan.decimalSeparator == ',' ? ';' : ',';
    if (!raw.delimiter.empty()) {
        const std::string_view d = raw.delimiter == "\\t" ? std::string_view("\t") : raw.delimiter;
        if (d.size() != 1 || d[0] == '"' || d[0] == '\r' || d[0] == '\n')
            return "el delimitador es un solo carácter (o \\t) distinto de las comillas, no " + quoted(raw.delimiter)
                   + ".";
        options.delimiter = d[0];
    }
    if (allDigits(raw.column)) {
        const auto end = raw.column.data() + raw.column.size();
        const auto read = std::from_chars(raw.column.data(), end, options.columnNumber);
        if (read.ec != std::errc() || options.columnNumber < 1)
            return "la columna " + quoted(raw.column) + " no vale: las columnas se cuentan desde 1.";
    } else if (!raw.column.empty()) {
        options.columnNumber = 0;
        options.columnName = raw.column;
    }

    if (!raw.preamble.empty()) {
        const auto end = raw.preamble.data() + raw.preamble.size();
        const auto read = std::from_chars(raw.preamble.data(), end, options.preamble);
        if (!allDigits(raw.preamble) || read.ec != std::errc())
            return "--preambulo necesita un número de líneas, 0 o más, no " + quoted(raw.preamble) + ".";
    }
    if (!raw.encoding.empty()) {
        const auto encoding = encodingFromName(raw.encoding);
        if (!encoding)
            return "codificación desconocida " + quoted(raw.encoding)
                   + ". Las codificaciones son: utf-8, windows-1252, iso-8859-15.";
        options.encoding = *encoding;
    }

    if (!options.csv) {
        const char* csvOnly = !raw.column.empty()      ? "--columna"
                              : !raw.delimiter.empty() ? "--delimitador"
                              : !raw.preamble.empty()  ? "--preambulo"
                              : options.headerless     ? "--sin-cabecera"
                                                       : nullptr;
        if (csvOnly)
            return std::string(csvOnly) + " solo vale con --csv.";
    }
    if (options.headerless && options.columnNumber == 0)
        return "sin cabecera, la columna se da por su número, no por su nombre (" + quoted(options.columnName) + ").";
    if (options.csv && !options.amounts.empty())
        return "con --csv los importes se leen de la entrada estándar, no de los argumentos ("
               + quoted(options.amounts.front()) + ").";
    return {};
}

} // namespace

Parsed parseOptions(int argc, char** argv, DefaultSeparator localeSeparator)
{
    Parsed parsed;
    Options& options = parsed.options;
    Raw raw;
    bool onlyAmounts = false;

    struct Valued {
        std::string_view name;
        std::string_view Raw::*field;
    };
    static constexpr Valued kValued[] = {
        {"--de", &Raw::from},
        {"--a", &Raw::to},
        {"--tasa", &Raw::rate},
        {"--triangulacion", &Raw::triangulation},
        {"--triangulación", &Raw::triangulation},
        {"--separador", &Raw::separator},
        {"--delimitador", &Raw::delimiter},
        {"--columna", &Raw::column},
        {"--preambulo", &Raw::preamble},
        {"--preámbulo", &Raw::preamble},
        {"--codificacion", &Raw::encoding},
        {"--codificación", &Raw::encoding},
    };

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (onlyAmounts || arg.empty() || arg[0] != '-' || arg == "-" || looksLikeAmount(arg)) {
            options.amounts.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyAmounts = true;
            continue;
        }
        if (arg == "--ayuda" || arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version" || arg == "--versión") {
            options.version = true;
            continue;
        }
        if (arg == "--csv") {
            options.csv = true;
            continue;
        }
        if (arg == "--sin-cabecera") {
            options.headerless = true;
            continue;
        }
        if (arg == "--totales") {
            options.totals = true;
            continue;
        }
        if (arg == "--cortado" || arg == "--exacto") {
            (arg == "--cortado" ? raw.cut : raw.exact) = true;
            continue;
        }

        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const auto option = std::find_if(std::begin(kValued), std::end(kValued),
                                         [&](const Valued& v) { return v.name == name; });
        if (option == std::end(kValued)) {
            parsed.error = "opción desconocida " + quoted(arg) + ".";
            return parsed;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            parsed.error = "a la opción " + std::string(name) + " le falta su valor.";
            return parsed;
        }
        if (value.empty()) {
            parsed.error = "la opción " + std::string(name) + " lleva un valor, y está vacío.";
            return parsed;
        }
        raw.*(option->field) = value;
    }

    parsed.error = resolve(raw, localeSeparator, options);
    return parsed;
}

std::string helpText(const Options& options)
{
    const legal::Plan& plan = options.plan;
    const char sep = plan.decimalSeparator;
    const std::string point(1, sep);
    const std::string thousands(1, sep == ',' ? '.' : ',');
    const std::string delimiter = options.delimiter == '\t' ? "\\t" : std::string(1, options.delimiter);

    std::string rateLine;
    for (const legal::Currency* currency : {plan.from, plan.to}) {
        if (legal::isEuro(*currency))
            continue;
        const legal::Rate rate = currency == plan.from ? plan.fromRate : plan.toRate;
        if (!rateLine.empty())
            rateLine += "; ";
        rateLine += "1 EUR = " + legal::rateText(rate, sep) + " " + std::string(currency->code);
    }

    std::string triangulation;
    if (legal::isEuro(*plan.from) || legal::isEuro(*plan.to))
        triangulation = "no hace falta (la conversión es con el euro)";
    else if (plan.triangulation)
        triangulation = "el importe intermedio en euros se redondea a " + std::to_string(*plan.triangulation)
                        + " decimales";
    else
        triangulation = "el importe intermedio en euros se mantiene exacto, sin redondear";

    std::string result;
    switch (plan.output) {
    case legal::Output::Lawful:
        result = "el importe legal, redondeado a " + std::to_string(plan.to->decimals) + " decimales";
        break;
    case legal::Output::Exact:
        result = "el valor con 15 cifras significativas (--exacto)";
        break;
    case legal::Output::Cut:
        result = "el texto de la ventana, cortado a tres decimales (--cortado)";
        break;
    }

    std::string withCents;
    std::string whole;
    std::string wholeList;
    for (const legal::Currency& currency : legal::currencies()) {
        std::string& list = currency.decimals == 0 ? whole : withCents;
        list.push_back(' ');
        list.append(currency.code);
        if (currency.decimals == 0)
            wholeList += (wholeList.empty() ? "" : ", ") + std::string(currency.code);
    }

    return std::string("Uso: ") + std::string(kProgram) + " [opciones] [IMPORTE...]\n"
           + "     " + std::string(kProgram) + " [opciones] --csv < ENTRADA.csv\n"
           + "\n"
             "Convierte importes entre el euro y las monedas que sustituyó, con los tipos\n"
             "fijos de conversión y el redondeo que marca la ley. Escribe un resultado por\n"
             "línea. Sin importes en los argumentos, lee un importe por línea de la entrada\n"
             "estándar.\n"
             "\n"
             "Monedas:\n"
             "  --de COD            moneda de origen (por omisión ESP, o EUR con --a ESP)\n"
             "  --a COD             moneda de destino (por omisión EUR, o ESP con --de EUR)\n"
             "  --tasa NNN,NNN      pesetas por euro en lugar de 166,386\n"
             "  --triangulacion N   entre dos monedas nacionales, redondea el importe\n"
             "                      intermedio en euros a N decimales (N de 3 a 99); sin\n"
             "                      esta opción el importe intermedio es exacto\n"
             "\n"
             "Resultado (por omisión, el importe legal: redondeado a la subunidad de la\n"
             "moneda de destino, la mitad hacia arriba, los negativos como los positivos):\n"
             "  --cortado           el texto que muestra la ventana de Cambix: 15 cifras\n"
             "                      significativas cortadas a tres decimales\n"
             "  --exacto            el valor con 15 cifras significativas\n"
             "\n"
             "Números:\n"
             "  --separador C       separador decimal, «,» o «.»; el otro separa los miles\n"
             "                      al leer. Por omisión, la coma si la configuración\n"
             "                      regional escribe los decimales con coma o si es C o\n"
             "                      POSIX; si no, el punto. Sin --separador, en las\n"
             "                      monedas sin decimales (" + wholeList + ")\n"
           + "                      se rechaza por ambiguo un importe con un solo\n"
             "                      separador seguido de tres cifras (85.000, 85,000)\n"
             "  Un importe es un signo opcional, cifras, con los miles agrupados de tres\n"
             "  en tres o sin agrupar, y decimales opcionales: 1.270.000,50 o 1270000,50.\n"
             "  Un negativo se escribe -1.234, (1.234) o 1.234-; se admite +1.234, y los\n"
             "  blancos alrededor (espacios, tabuladores, espacios duros) no cuentan. Lo\n"
             "  demás se rechaza entero: su resultado queda vacío y se avisa en la salida\n"
             "  de errores con el número de línea y el texto tal como está.\n"
             "\n"
             "CSV (RFC 4180):\n"
             "  --csv               lee CSV de la entrada estándar y escribe cada fila tal\n"
             "                      cual, con una columna más para el resultado\n"
             "  --columna N|NOMBRE  columna del importe: su número (desde 1) o su nombre\n"
             "                      en la cabecera (por omisión, la primera)\n"
             "  --delimitador C     delimitador de campos (por omisión «;» con el separador\n"
             "                      «,» y «,» con «.»; \\t para el tabulador)\n"
             "  --preambulo N       hay N líneas antes de la cabecera; se escriben tal cual\n"
             "  --sin-cabecera      la entrada no tiene cabecera: todas las filas llevan\n"
             "                      importe, y la columna se da por su número\n"
             "  La primera fila es la cabecera. Si lleva un importe en la columna, o si\n"
             "  le falta la columna, se avisa y no se escribe nada.\n"
             "\n"
             "Entrada y totales:\n"
             "  --codificacion C    codificación de la entrada: utf-8 (por omisión),\n"
             "                      windows-1252 o iso-8859-15; para leer la cabecera y\n"
             "                      los importes y para los avisos. La salida conserva los\n"
             "                      bytes de la entrada\n"
             "  --totales           al final, en la salida de errores: filas leídas,\n"
             "                      convertidas, rechazadas y sin importe; la suma exacta\n"
             "                      de los importes, la de los resultados legales, el\n"
             "                      total convertido de una vez y la diferencia entre ambos\n"
             "\n"
             "  --ayuda, -h         muestra esta ayuda\n"
             "  --version           muestra la versión\n"
             "\n"
             "En vigor:\n"
             "  de " + std::string(plan.from->code) + " a " + std::string(plan.to->code) + "; " + rateLine + "\n"
           + "  resultado: " + result + "\n"
           + "  triangulación: " + triangulation + "\n"
           + "  separador decimal «" + point + "»" + (plan.separatorChosen ? "" : " (por omisión)") + ", de miles «"
           + thousands + "»; delimitador CSV «" + delimiter + "»\n"
             "\n"
             "Monedas (el resultado legal lleva los decimales de su subunidad):\n"
             "  con dos decimales:" + withCents + "\n"
           + "  sin decimales:    " + whole + "\n"
           + "\n"
             "Estado de salida: 0 si se convirtió todo, 1 si se rechazó algún importe o no\n"
             "se pudo escribir, 2 si las opciones no son válidas.\n";
}

} // namespace cli
