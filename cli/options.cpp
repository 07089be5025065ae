// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace cli {
namespace {

std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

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
    bool csv = false;
    bool headerless = false;
    bool totals = false;
    bool inWords = false;
    bool readWords = false;
    bool help = false;
    bool version = false;
};

enum class Section { Currencies, Result, Numbers, Csv, InputAndTotals, Answers };

// Every option, once: its names (the first is the one the help shows
// first), the value it takes, where the help lists it and what it says
// there. In the help, "{tasa}", "{min}", "{max}" and "{enteras}" stand for
// the peseta's rate, the triangulation's limits and the currencies without
// decimals, taken from the conversion library.
struct OptionSpec {
    std::array<std::string_view, 3> names;
    std::string_view valueName; // empty for a flag
    Section section;
    std::string_view help; // lines after the first go under it
    std::string_view Raw::*value = nullptr;
    bool Raw::*flag = nullptr;
};

// clang-format off: one row a line
constexpr OptionSpec kOptions[] = {
    {{"--de"}, "COD", Section::Currencies, "moneda de origen (por omisión ESP, o EUR con --a ESP)", &Raw::from},
    {{"--a"}, "COD", Section::Currencies, "moneda de destino (por omisión EUR, o ESP con --de EUR)", &Raw::to},
    {{"--tasa"}, "NNN,NNN", Section::Currencies, "pesetas por euro en lugar de {tasa}", &Raw::rate},
    {{"--triangulacion", "--triangulación"},
     "N",
     Section::Currencies,
     "entre dos monedas nacionales, redondea el importe\n"
     "intermedio en euros a N decimales (N de {min} a {max}); sin\n"
     "esta opción el importe intermedio es exacto",
     &Raw::triangulation},
    {{"--cortado"},
     "",
     Section::Result,
     "el texto que muestra la ventana de Cambix: 15 cifras\n"
     "significativas cortadas a tres decimales",
     nullptr,
     &Raw::cut},
    {{"--exacto"}, "", Section::Result, "el valor con 15 cifras significativas", nullptr, &Raw::exact},
    {{"--en-letra"},
     "",
     Section::Result,
     "añade el importe legal en letra, como lo escribe\n"
     "LibreOffice (libnumbertext): tras la cifra y un\n"
     "tabulador, o con --csv en una columna más. Todas las\n"
     "monedas tienen letra; un importe de más de 18 cifras\n"
     "enteras va sin ella. No va con --cortado ni --exacto",
     nullptr,
     &Raw::inWords},
    {{"--separador"},
     "C",
     Section::Numbers,
     "separador decimal, «,» o «.»; el otro separa los miles\n"
     "al leer. Por omisión, la coma si la configuración\n"
     "regional escribe los decimales con coma o si es C o\n"
     "POSIX; si no, el punto. Sin --separador se rechaza\n"
     "por ambiguo un importe cuyo único separador es el\n"
     "decimal seguido de tres cifras (85,000 con la coma);\n"
     "y, si la configuración regional no escribe los\n"
     "decimales con coma, en las monedas sin decimales\n"
     "({enteras}) también con el de miles\n"
     "(85.000 con la coma)",
     &Raw::separator},
    {{"--leer-letra"},
     "",
     Section::Numbers,
     "lee también importes en letra, como los escriben las\n"
     "escrituras: «UN MILLÓN DOSCIENTAS SETENTA MIL\n"
     "PESETAS». El nombre de la moneda es opcional; si está,\n"
     "ha de ser el de la de origen. Detrás puede ir la cifra\n"
     "entre paréntesis, «(1.270.000 ptas.)», que ha de ser el\n"
     "mismo importe; con un separador ambiguo vale la lectura\n"
     "que coincide con la letra. Lo ambiguo, lo que no\n"
     "coincide o lo mal escrito se rechaza entero",
     nullptr,
     &Raw::readWords},
    {{"--csv"},
     "",
     Section::Csv,
     "lee CSV de la entrada estándar y escribe cada fila tal\n"
     "cual, con una columna más para el resultado",
     nullptr,
     &Raw::csv},
    {{"--columna"},
     "N|NOMBRE",
     Section::Csv,
     "columna del importe: su número (desde 1) o su nombre\n"
     "en la cabecera (por omisión, la primera); el nombre se\n"
     "compara sin los blancos de los extremos y con los\n"
     "acentos escritos de cualquier forma",
     &Raw::column},
    {{"--delimitador"},
     "C",
     Section::Csv,
     "delimitador de campos (por omisión «;» con el separador\n"
     "«,» y «,» con «.», y el tabulador con entrada UTF-16;\n"
     "\\t para el tabulador)",
     &Raw::delimiter},
    {{"--preambulo", "--preámbulo"},
     "N",
     Section::Csv,
     "hay N líneas antes de la cabecera; se escriben tal cual",
     &Raw::preamble},
    {{"--sin-cabecera"},
     "",
     Section::Csv,
     "la entrada no tiene cabecera: todas las filas llevan\n"
     "importe, la columna se da por su número y la primera\n"
     "fila dice cuántos campos tienen todas",
     nullptr,
     &Raw::headerless},
    {{"--codificacion", "--codificación"},
     "C",
     Section::InputAndTotals,
     "codificación de la entrada: utf-8 (por omisión),\n"
     "windows-1252, iso-8859-15, utf-16le o utf-16be; para\n"
     "leer la cabecera y los importes y para los avisos. Una\n"
     "marca de orden de bytes al principio manda sobre esta\n"
     "opción. La salida conserva los bytes de la entrada",
     &Raw::encoding},
    {{"--totales"},
     "",
     Section::InputAndTotals,
     "al final, en la salida de errores: filas leídas,\n"
     "convertidas, rechazadas y sin importe; la suma exacta\n"
     "de los importes, la de los resultados legales, el\n"
     "total convertido de una vez y la diferencia entre ambos",
     nullptr,
     &Raw::totals},
    {{"--ayuda", "-h", "--help"}, "", Section::Answers, "muestra esta ayuda", nullptr, &Raw::help},
    {{"--version", "--versión"}, "", Section::Answers, "muestra la versión", nullptr, &Raw::version},
};
// clang-format on

const OptionSpec* findOption(std::string_view name)
{
    for (const OptionSpec& option : kOptions)
        for (std::string_view n : option.names)
            if (!n.empty() && n == name)
                return &option;
    return nullptr;
}

// The first usage error found; the rest of the command line is still read,
// so that --ayuda and --version are answered whatever else it holds.
struct FirstError {
    std::string& text;
    void operator()(std::string message)
    {
        if (text.empty())
            text = std::move(message);
    }
};

void resolve(const Raw& raw, DefaultSeparator localeSeparator, Options& options, FirstError fail)
{
    legal::Plan& plan = options.plan;

    const legal::Currency* from = nullptr;
    const legal::Currency* to = nullptr;
    if (!raw.from.empty() && !(from = legal::findCurrency(raw.from)))
        fail("moneda desconocida " + quoted(raw.from) + ". Las monedas son: " + codeList() + ".");
    if (!raw.to.empty() && !(to = legal::findCurrency(raw.to)))
        fail("moneda desconocida " + quoted(raw.to) + ". Las monedas son: " + codeList() + ".");
    const legal::Currency* peseta = legal::findCurrency("ESP");
    const legal::Currency* euro = legal::findCurrency("EUR");
    if (!from)
        from = to == peseta ? euro : peseta;
    if (!to)
        to = from == euro ? peseta : euro;
    if (from == to) {
        fail("la moneda de origen y la de destino son la misma (" + std::string(from->code) + ").");
        to = from == euro ? peseta : euro;
    }
    plan.from = from;
    plan.to = to;
    plan.fromRate = from->rate;
    plan.toRate = to->rate;

    if (!raw.rate.empty()) {
        const auto rate = legal::rateFromText(raw.rate);
        if (!rate)
            fail("la tasa " + quoted(raw.rate)
                 + " no vale: escriba pesetas por euro, mayor que cero, con hasta tres cifras enteras y tres "
                   "decimales ("
                 + legal::rateText(peseta->rate, ',') + ").");
        else if (from != peseta && to != peseta)
            fail("--tasa cambia la tasa de la peseta, y esta conversión no usa pesetas.");
        else
            (from == peseta ? plan.fromRate : plan.toRate) = *rate;
    }

    if (!raw.triangulation.empty()) {
        int decimals = 0;
        const auto end = raw.triangulation.data() + raw.triangulation.size();
        const auto read = std::from_chars(raw.triangulation.data(), end, decimals);
        if (!allDigits(raw.triangulation) || read.ec != std::errc() || decimals < legal::kMinTriangulationDecimals
            || decimals > legal::kMaxTriangulationDecimals)
            fail("--triangulacion necesita un número de decimales entre "
                 + std::to_string(legal::kMinTriangulationDecimals) + " y "
                 + std::to_string(legal::kMaxTriangulationDecimals) + ", no " + quoted(raw.triangulation)
                 + ": la ley pide al menos tres.");
        else if (legal::isEuro(*from) || legal::isEuro(*to))
            fail("--triangulacion solo se aplica entre dos monedas nacionales, y esta conversión es con el euro.");
        else
            plan.triangulation = decimals;
    }

    if (raw.cut && raw.exact)
        fail("--cortado y --exacto no van juntos: elija uno.");
    if (raw.inWords && (raw.cut || raw.exact))
        fail(std::string("--en-letra escribe en letra el importe legal, y ") + (raw.cut ? "--cortado" : "--exacto")
             + " pide otro resultado: no van juntos.");
    plan.output = raw.cut ? legal::Output::Cut : raw.exact ? legal::Output::Exact : legal::Output::Lawful;

    plan.decimalSeparator = localeSeparator.separator;
    plan.separatorChoice =
        localeSeparator.chosen ? legal::SeparatorChoice::CommaLocale : legal::SeparatorChoice::Default;
    if (!raw.separator.empty()) {
        if (raw.separator != "," && raw.separator != ".") {
            fail("el separador decimal es «,» o «.», no " + quoted(raw.separator) + ".");
        } else {
            plan.decimalSeparator = raw.separator[0];
            plan.separatorChoice = legal::SeparatorChoice::User;
        }
    }

    options.delimiter = plan.decimalSeparator == ',' ? ';' : ',';
    if (!raw.delimiter.empty()) {
        const std::string_view d = raw.delimiter == "\\t" ? std::string_view("\t") : raw.delimiter;
        if (d.size() != 1 || d[0] == '"' || d[0] == '\r' || d[0] == '\n')
            fail("el delimitador es un solo carácter (o \\t) distinto de las comillas, no " + quoted(raw.delimiter)
                 + ".");
        else
            options.delimiter = d[0];
        options.delimiterChosen = true;
    }
    if (allDigits(raw.column)) {
        const auto end = raw.column.data() + raw.column.size();
        const auto read = std::from_chars(raw.column.data(), end, options.columnNumber);
        if (read.ec != std::errc() || options.columnNumber < 1) {
            fail("la columna " + quoted(raw.column) + " no vale: las columnas se cuentan desde 1.");
            options.columnNumber = 1;
        }
    } else if (!raw.column.empty()) {
        options.columnNumber = 0;
        options.columnName = raw.column;
    }

    if (!raw.preamble.empty()) {
        const auto end = raw.preamble.data() + raw.preamble.size();
        const auto read = std::from_chars(raw.preamble.data(), end, options.preamble);
        if (!allDigits(raw.preamble) || read.ec != std::errc()) {
            fail("--preambulo necesita un número de líneas, 0 o más, no " + quoted(raw.preamble) + ".");
            options.preamble = 0;
        }
    }
    if (!raw.encoding.empty()) {
        const auto encoding = encodingFromName(raw.encoding);
        if (!encoding)
            fail("codificación desconocida " + quoted(raw.encoding)
                 + ". Las codificaciones son: utf-8, windows-1252, iso-8859-15, utf-16le, utf-16be.");
        else
            options.encoding = *encoding;
    }

    options.csv = raw.csv;
    options.headerless = raw.headerless;
    options.totals = raw.totals;
    options.inWords = raw.inWords;
    options.readWords = raw.readWords;
    if (!options.csv) {
        const char* csvOnly = !raw.column.empty()      ? "--columna"
                              : !raw.delimiter.empty() ? "--delimitador"
                              : !raw.preamble.empty()  ? "--preambulo"
                              : options.headerless     ? "--sin-cabecera"
                                                       : nullptr;
        if (csvOnly)
            fail(std::string(csvOnly) + " solo vale con --csv.");
    }
    if (options.headerless && options.columnNumber == 0)
        fail("sin cabecera, la columna se da por su número, no por su nombre (" + quoted(options.columnName) + ").");
    if (options.csv && !options.amounts.empty())
        fail("con --csv los importes se leen de la entrada estándar, no de los argumentos ("
             + quoted(options.amounts.front()) + ").");
}

} // namespace

Parsed parseOptions(int argc, char** argv, DefaultSeparator localeSeparator)
{
    Parsed parsed;
    Options& options = parsed.options;
    FirstError fail{parsed.error};
    Raw raw;
    bool onlyAmounts = false;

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
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionSpec* option = findOption(name);
        if (!option || (option->flag && equals != std::string_view::npos)) {
            fail("opción desconocida " + quoted(arg) + ".");
            continue;
        }
        if (option->flag) {
            raw.*(option->flag) = true;
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            fail("a la opción " + std::string(name) + " le falta su valor.");
            continue;
        }
        if (value.empty()) {
            fail("la opción " + std::string(name) + " lleva un valor, y está vacío.");
            continue;
        }
        std::string_view& field = raw.*(option->value);
        if (!field.empty() && field != value) {
            fail("la opción " + std::string(option->names[0]) + " se da dos veces, con " + quoted(field) + " y con "
                 + quoted(value) + ": déjela una sola vez.");
            continue;
        }
        field = value;
    }

    resolve(raw, localeSeparator, options, fail);
    options.help = raw.help;
    options.version = raw.version;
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
        triangulation =
            "el importe intermedio en euros se redondea a " + std::to_string(*plan.triangulation) + " decimales";
    else
        triangulation = "el importe intermedio en euros se mantiene exacto, sin redondear";

    std::string result;
    switch (plan.output) {
    case legal::Output::Lawful:
        result = "el importe legal, redondeado a " + std::to_string(plan.to->decimals) + " decimales";
        break;
    case legal::Output::Exact: result = "el valor con 15 cifras significativas (--exacto)"; break;
    case legal::Output::Cut: result = "el texto de la ventana, cortado a tres decimales (--cortado)"; break;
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

    std::string text = std::string("Uso: ") + std::string(kProgram) + " [opciones] [IMPORTE...]\n" + "     "
                       + std::string(kProgram) + " [opciones] --csv < ENTRADA.csv\n"
                       + "\n"
                         "Convierte importes entre el euro y las monedas que sustituyó, con los tipos\n"
                         "fijos de conversión y el redondeo que marca la ley. Escribe un resultado por\n"
                         "línea. Sin importes en los argumentos, lee un importe por línea de la entrada\n"
                         "estándar. Una opción dada dos veces ha de llevar las dos el mismo valor.\n";
    const std::pair<std::string, std::string> substitutions[] = {
        {"{tasa}", legal::rateText(legal::findCurrency("ESP")->rate, ',')},
        {"{min}", std::to_string(legal::kMinTriangulationDecimals)},
        {"{max}", std::to_string(legal::kMaxTriangulationDecimals)},
        {"{enteras}", wholeList},
    };
    struct SectionText {
        Section section;
        std::string_view title;
        std::string_view trailer;
    };
    static constexpr SectionText kSections[] = {
        {Section::Currencies, "Monedas:\n", ""},
        {Section::Result,
         "Resultado (por omisión, el importe legal: redondeado a la subunidad de la\n"
         "moneda de destino, la mitad hacia arriba, los negativos como los positivos):\n",
         ""},
        {Section::Numbers, "Números:\n",
         "  Un importe es un signo opcional, cifras, con los miles agrupados de tres\n"
         "  en tres o sin agrupar, y decimales opcionales: 1.270.000,50 o 1270000,50.\n"
         "  Un negativo se escribe -1.234, (1.234) o 1.234-; se admite +1.234, y los\n"
         "  blancos alrededor (espacios, tabuladores, espacios duros) no cuentan.\n"
         "  Delante o detrás de la cifra puede ir la unidad: 100.000 ptas.,\n"
         "  Pts. 100.000, 1.000 €, € 1.000, 1.000 EUR, 1.000 euros (el código de\n"
         "  cualquier moneda, €, euro, pta, ptas, pts, peseta, en mayúsculas o no);\n"
         "  ha de ser la de la moneda de origen. Lo demás se rechaza entero: su\n"
         "  resultado queda vacío y se avisa en la salida de errores con el número de\n"
         "  línea y el texto tal como está.\n"},
        {Section::Csv, "CSV (RFC 4180):\n",
         "  La primera fila es la cabecera. Si lleva un importe en la columna, o si\n"
         "  le falta la columna, se avisa y no se escribe nada. Una fila con más o\n"
         "  menos campos que la cabecera se rechaza y queda sin resultado. LF, CR LF\n"
         "  y un CR solo acaban una línea, aquí y al leer líneas.\n"},
        {Section::InputAndTotals, "Entrada y totales:\n", ""},
        {Section::Answers, "", ""},
    };
    constexpr std::size_t kHelpColumn = 22;
    constexpr std::size_t kWidth = 79;
    for (const SectionText& section : kSections) {
        text += "\n";
        text += section.title;
        for (const OptionSpec& option : kOptions) {
            if (option.section != section.section)
                continue;
            std::string names = "  " + std::string(option.names[0]);
            std::string alsoNamed;
            for (std::size_t k = 1; k < option.names.size() && !option.names[k].empty(); ++k) {
                const std::string_view alias = option.names[k];
                if (alias.size() == 2) // a short one, "-h", beside the long
                    names += ", " + std::string(alias);
                else
                    alsoNamed += (alsoNamed.empty() ? "" : ", ") + std::string(alias);
            }
            if (!option.valueName.empty())
                names += " " + std::string(option.valueName);
            names.resize(std::max(names.size() + 1, kHelpColumn), ' ');

            std::string help(option.help);
            for (const auto& [key, value] : substitutions)
                for (std::size_t at = help.find(key); at != std::string::npos; at = help.find(key))
                    help.replace(at, key.size(), value);
            if (!alsoNamed.empty()) {
                const std::string also = "(también " + alsoNamed + ")";
                const std::size_t lastLine = help.rfind('\n') == std::string::npos ? 0 : help.rfind('\n') + 1;
                if (kHelpColumn + (help.size() - lastLine) + 1 + also.size() <= kWidth)
                    help += " " + also;
                else
                    help += "\n" + also;
            }
            for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
                help.insert(at + 1, std::string(kHelpColumn, ' '));
            text += names + help + "\n";
        }
        text += section.trailer;
    }

    return text
           + "\n"
             "En vigor:\n"
             "  de "
           + std::string(plan.from->code) + " a " + std::string(plan.to->code) + "; " + rateLine + "\n"
           + "  resultado: " + result + "\n" + "  triangulación: " + triangulation + "\n" + "  separador decimal «"
           + point + "»" + (plan.separatorChoice == legal::SeparatorChoice::Default ? " (por omisión)" : "")
           + ", de miles «" + thousands + "»; delimitador CSV «" + delimiter
           + "»\n"
             "\n"
             "Monedas (el resultado legal lleva los decimales de su subunidad):\n"
             "  con dos decimales:"
           + withCents + "\n" + "  sin decimales:    " + whole + "\n"
           + "\n"
             "Estado de salida: 0 si se convirtió todo, 1 si se rechazó algún importe o no\n"
             "se pudo escribir, 2 si las opciones no son válidas.\n";
}

} // namespace cli
