// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include "cli/column_names.h"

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

// A row's parser: reads the option's value ("" for a flag) into the
// options, and answers a usage error when the value will not do. The rows
// are read in the table's order, once each, after the whole command line:
// a row may rely on the rows above it. What needs several options at once
// is checked after them all, in check(). Which error is reported when there
// are several is decided by rank, not by the order they are found in.
using Parser = std::string (*)(std::string_view value, Options& options);

template <bool Options::*flag>
std::string setFlag(std::string_view, Options& options)
{
    options.*flag = true;
    return {};
}

std::string currency(std::string_view code, const legal::Currency*& into)
{
    into = legal::findCurrency(code);
    return into ? std::string() : "moneda desconocida " + quoted(code) + ". Las monedas son: " + codeList() + ".";
}

std::string parseFrom(std::string_view code, Options& options)
{
    return currency(code, options.plan.from);
}

std::string parseTo(std::string_view code, Options& options)
{
    return currency(code, options.plan.to);
}

} // namespace

std::string rateRefusal(std::string_view subject, std::string_view text)
{
    return std::string(subject) + " " + quoted(text)
           + " no vale: escriba pesetas por euro, mayor que cero, con hasta tres cifras enteras y tres decimales ("
           + conversion::rateText(legal::findCurrency("ESP")->rate, ",", conversion::RateDecimals::AsNeeded) + ").";
}

std::optional<int> triangulationDecimals(std::string_view text)
{
    int decimals = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), decimals);
    if (!allDigits(text) || read.ec != std::errc() || decimals < legal::kMinTriangulationDecimals
        || decimals > legal::kMaxTriangulationDecimals)
        return std::nullopt;
    return decimals;
}

std::string triangulationRefusal(std::string_view subject, std::string_view text)
{
    return std::string(subject) + " necesita un número de decimales entre "
           + std::to_string(legal::kMinTriangulationDecimals) + " y " + std::to_string(legal::kMaxTriangulationDecimals)
           + ", no " + quoted(text) + ": la ley pide al menos tres.";
}

namespace {

std::string parseRate(std::string_view text, Options& options)
{
    options.pesetaRate = legal::rateFromText(text);
    if (options.pesetaRate)
        return {};
    return rateRefusal("la tasa", text);
}

std::string parseTriangulation(std::string_view text, Options& options)
{
    options.plan.triangulation = triangulationDecimals(text);
    if (!options.plan.triangulation)
        return triangulationRefusal("--triangulacion", text);
    return {};
}

std::string parseCut(std::string_view, Options& options)
{
    options.plan.output = legal::Output::Cut;
    return {};
}

std::string parseExact(std::string_view, Options& options)
{
    if (options.plan.output == legal::Output::Cut)
        return "--cortado y --exacto no van juntos: elija uno.";
    options.plan.output = legal::Output::Exact;
    return {};
}

std::string parseInWords(std::string_view, Options& options)
{
    options.inWords = true;
    if (options.plan.output == legal::Output::Lawful)
        return {};
    return std::string("--en-letra escribe en letra el importe legal, y ")
           + (options.plan.output == legal::Output::Cut ? "--cortado" : "--exacto")
           + " pide otro resultado: no van juntos.";
}

std::string parseSeparator(std::string_view text, Options& options)
{
    if (text != "," && text != ".")
        return "el separador decimal es «,» o «.», no " + quoted(text) + ".";
    options.plan.decimalSeparator = text[0];
    options.plan.separatorChoice = legal::SeparatorChoice::User;
    return {};
}

std::string parseDelimiter(std::string_view text, Options& options)
{
    const std::string_view d = text == "\\t" ? std::string_view("\t") : text;
    if (d.size() != 1 || d[0] == '"' || d[0] == '\r' || d[0] == '\n')
        return "el delimitador es un solo carácter (o \\t) distinto de las comillas, no " + quoted(text) + ".";
    options.layout.delimiter = d[0];
    options.layout.delimiterChosen = true;
    return {};
}

// A column by its number, from 1, or by its name: `number` 0 when named.
std::string column(std::string_view text, long& number, std::string_view& name)
{
    if (!allDigits(text)) {
        number = 0;
        name = text;
        return {};
    }
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    if (read.ec == std::errc() && number >= 1)
        return {};
    number = 1;
    return "la columna " + quoted(text) + " no vale: las columnas se cuentan desde 1.";
}

std::string parseColumn(std::string_view text, Options& options)
{
    return column(text, options.layout.columnNumber, options.layout.columnName);
}

std::string parseMonthColumn(std::string_view text, Options& options)
{
    options.layout.monthColumn = true;
    return column(text, options.layout.monthColumnNumber, options.layout.monthColumnName);
}

std::string parseCurrencyColumn(std::string_view text, Options& options)
{
    options.layout.currencyColumn = true;
    return column(text, options.layout.currencyColumnNumber, options.layout.currencyColumnName);
}

// The months are read in check(), against the series in use.
std::string parseIpc(std::string_view text, Options& options)
{
    options.ipc.on = true;
    options.ipc.range = text;
    if (std::count(text.begin(), text.end(), ':') == 1)
        return {};
    return "--ipc lleva dos meses, DESDE:HASTA, como 2001-05:2021-05 (con --columna-mes, solo :HASTA), no "
           + quoted(text) + ".";
}

std::string parseIpcData(std::string_view text, Options& options)
{
    options.ipc.dataFile = text;
    return {};
}

std::string parsePreamble(std::string_view text, Options& options)
{
    const auto read = std::from_chars(text.data(), text.data() + text.size(), options.layout.preamble);
    if (allDigits(text) && read.ec == std::errc())
        return {};
    options.layout.preamble = 0;
    return "--preambulo necesita un número de líneas, 0 o más, no " + quoted(text) + ".";
}

std::string parseHeaderless(std::string_view, Options& options)
{
    options.layout.headerless = true;
    return {};
}

std::string parseEncoding(std::string_view name, Options& options)
{
    const auto encoding = encodingFromName(name);
    if (!encoding)
        return "codificación desconocida " + quoted(name) + ". Las codificaciones son: " + encodingList(", ") + ".";
    options.encoding = *encoding;
    return {};
}

enum class Section { Currencies, Result, Numbers, Ipc, Csv, InputAndTotals, Answers };

constexpr bool kCsvOnly = true;

// Every option, once: its names (the first is the one the help shows
// first), the value it takes, where the help lists it and what it says
// there, the parser that reads it, its rank among usage errors, and whether
// it only makes sense with --csv. In the help, "{tasa}", "{min}", "{max}"
// and "{enteras}" stand for the peseta's rate, the triangulation's limits and
// the currencies without decimals, taken from the conversion library;
// "{siglo}" for the rule of two-digit years, "{fichero}" for the user's
// file of IPC figures, and "{codificacion}" and "{codificaciones}" for the
// default encoding and the others, from the encodings' table.
struct OptionSpec {
    std::array<std::string_view, 3> names;
    std::string_view valueName; // empty for a flag
    Section section;
    std::string_view help; // lines after the first go under it
    Parser parse;
    // When the command line holds several usage errors, the one of lowest
    // rank is reported (see the ranks of the checks across options below).
    int rank;
    bool csvOnly = false;
};

// One row a line.
// clang-format off
constexpr OptionSpec kOptions[] = {
    {{"--de"}, "COD", Section::Currencies, "moneda de origen (por omisión ESP, o EUR con --a ESP)", parseFrom, 10},
    {{"--a"}, "COD", Section::Currencies, "moneda de destino (por omisión EUR, o ESP con --de EUR)", parseTo, 20},
    {{"--tasa"}, "NNN,NNN", Section::Currencies, "pesetas por euro en lugar de {tasa}", parseRate, 30},
    {{"--triangulacion", "--triangulación"},
     "N",
     Section::Currencies,
     "entre dos monedas nacionales, redondea el importe\n"
     "intermedio en euros a N decimales (N de {min} a {max}); sin\n"
     "esta opción el importe intermedio es exacto",
     parseTriangulation,
     40},
    {{"--cortado"},
     "",
     Section::Result,
     "el texto que muestra la ventana de Cambix: 15 cifras\n"
     "significativas cortadas a tres decimales",
     parseCut,
     50},
    {{"--exacto"}, "", Section::Result, "el valor con 15 cifras significativas", parseExact, 60},
    {{"--en-letra"},
     "",
     Section::Result,
     "añade el importe legal en letra, como lo escribe\n"
     "LibreOffice (libnumbertext): tras la cifra y un\n"
     "tabulador, o con --csv en una columna más. Todas las\n"
     "monedas tienen letra; un importe de más de 18 cifras\n"
     "enteras va sin ella. No va con --cortado ni --exacto",
     parseInWords,
     70},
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
     parseSeparator,
     80},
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
     setFlag<&Options::readWords>,
     90},
    {{"--ipc"},
     "DESDE:HASTA",
     Section::Ipc,
     "actualiza cada importe con el IPC del mes DESDE al mes\n"
     "HASTA, escritos AAAA-MM (--ipc 2001-05:2021-05), o\n"
     "«último», el último mes de los datos; DESDE puede ir\n"
     "después de HASTA. El importe está en la moneda de la\n"
     "unidad junto a su cifra (10.000 ptas., 1.000 €) o, sin\n"
     "ella, en la moneda en vigor en DESDE (pesetas hasta\n"
     "2001-12, euros desde 2002-01); el resultado, en la de\n"
     "HASTA. --de y --a las fijan, y pueden ser la misma.\n"
     "Solo pesetas y euros, y solo el importe legal: no va\n"
     "con --cortado, --exacto, --tasa ni --triangulacion. La\n"
     "variación aplicada, y de quién son los datos, se\n"
     "escriben una vez en la salida de errores",
     parseIpc,
     22},
    {{"--columna-mes"},
     "COL",
     Section::Ipc,
     "con --csv, la columna del mes de cada fila, por su\n"
     "número o su nombre como --columna: cada importe se\n"
     "actualiza desde su mes, y --ipc da solo el mes final,\n"
     "--ipc :HASTA. El mes se lee como 1987-04, 04/1987,\n"
     "4/1987, 15/04/1987, 15/04/1987 10:30, abril de 1987,\n"
     "abr-87 o abr.-87. Sin --de, el importe sin unidad ni\n"
     "--columna-moneda está en la moneda en vigor en su mes.\n"
     "Tras el importe actualizado va la variación de la fila,\n"
     "en la columna «Variación IPC». Una fila cuyo mes no se\n"
     "lee, o no tiene IPC, se rechaza",
     parseMonthColumn,
     125,
     kCsvOnly},
    {{"--columna-moneda"},
     "COL",
     Section::Ipc,
     "con --csv e --ipc, la columna de la moneda de cada\n"
     "fila, por su número o su nombre como --columna: ESP,\n"
     "EUR, pesetas, ptas., pts., euros o €, en mayúsculas o\n"
     "no. Una fila cuya moneda no se lee, o no es la de la\n"
     "unidad junto a su importe, se rechaza. No va con --de",
     parseCurrencyColumn,
     126,
     kCsvOnly},
    {{"--datos-ipc"},
     "FICHERO",
     Section::Ipc,
     "índices más recientes que los que trae Cambix, de la\n"
     "base 2025: un CSV «mes,indice_base2025», el JSON de la\n"
     "serie IPC290751 del INE o su tabla en CSV, separado\n"
     "por «;» o por tabuladores. Los meses que ya trae\n"
     "Cambix han de coincidir, y ninguno puede cambiar más\n"
     "de un 5 % respecto del anterior; se leen 4 MiB como\n"
     "mucho. Un fichero con un error se rechaza entero.\n"
     "Sin esta opción se lee, si existe,\n"
     "{fichero}: si tiene un error, se dice\n"
     "por qué y se usan los datos que trae Cambix",
     parseIpcData,
     21},
    {{"--csv"},
     "",
     Section::Csv,
     "lee CSV de la entrada estándar y escribe cada fila tal\n"
     "cual, con una columna más para el resultado",
     setFlag<&Options::csv>,
     100},
    {{"--columna"},
     "N|NOMBRE",
     Section::Csv,
     "columna del importe: su número (desde 1) o su nombre\n"
     "en la cabecera (por omisión, la primera); el nombre se\n"
     "compara sin los blancos de los extremos y con los\n"
     "acentos escritos de cualquier forma",
     parseColumn,
     120,
     kCsvOnly},
    {{"--delimitador"},
     "C",
     Section::Csv,
     "delimitador de campos (por omisión «;» con el separador\n"
     "«,» y «,» con «.», y el tabulador con entrada UTF-16;\n"
     "\\t para el tabulador)",
     parseDelimiter,
     110,
     kCsvOnly},
    {{"--preambulo", "--preámbulo"},
     "N",
     Section::Csv,
     "hay N líneas antes de la cabecera; se escriben tal cual",
     parsePreamble,
     130,
     kCsvOnly},
    {{"--sin-cabecera"},
     "",
     Section::Csv,
     "la entrada no tiene cabecera: todas las filas llevan\n"
     "importe, la columna se da por su número y la primera\n"
     "fila dice cuántos campos tienen todas",
     parseHeaderless,
     140,
     kCsvOnly},
    {{"--codificacion", "--codificación"},
     "C",
     Section::InputAndTotals,
     "codificación de la entrada: {codificacion} (por omisión),\n"
     "{codificaciones}; para\n"
     "leer la cabecera y los importes y para los avisos. Una\n"
     "marca de orden de bytes al principio manda sobre esta\n"
     "opción. La salida conserva los bytes de la entrada",
     parseEncoding,
     150},
    {{"--totales"},
     "",
     Section::InputAndTotals,
     "al final, en la salida de errores: filas leídas,\n"
     "convertidas, rechazadas y sin importe; la suma exacta\n"
     "de los importes, la de los resultados legales, el\n"
     "total convertido de una vez y la diferencia entre ambos",
     setFlag<&Options::totals>,
     160},
    {{"--ayuda", "-h", "--help"}, "", Section::Answers, "muestra esta ayuda", setFlag<&Options::help>, 170},
    {{"--version", "--versión"}, "", Section::Answers, "muestra la versión", setFlag<&Options::version>, 180},
};
// clang-format on

constexpr std::size_t kOptionCount = std::size(kOptions);

const OptionSpec* findOption(std::string_view name)
{
    for (const OptionSpec& option : kOptions)
        for (std::string_view n : option.names)
            if (!n.empty() && n == name)
                return &option;
    return nullptr;
}

// The usage error reported: of those found, the one of lowest rank, and of
// equal ranks the first found. The rest of the command line is still read,
// so that --ayuda and --version are answered whatever else it holds.
struct FirstError {
    std::string& text;
    int rank = 0;
    void operator()(int rankOfThis, std::string message)
    {
        if (message.empty() || (!text.empty() && rankOfThis >= rank))
            return;
        text = std::move(message);
        rank = rankOfThis;
    }
};

// The ranks of the errors that are not one row's: those found while reading
// the command line come first, in its order; those across options come
// between the rows' ranks, right after the rows they are about.
constexpr int kCommandLineRank = 0;
constexpr int kIpcDataRank = 23; // after --datos-ipc and --ipc
constexpr int kIpcMonthRank = 24;
constexpr int kSameCurrencyRank = 25; // after --de and --a
constexpr int kNotUpdatableRank = 26;
constexpr int kCurrencyColumnWithFromRank = 27;
constexpr int kRateWithoutPesetaRank = 35; // after --tasa
constexpr int kIpcWithRateRank = 36;
constexpr int kTriangulationWithTheEuroRank = 45; // after --triangulacion
constexpr int kIpcWithTriangulationRank = 46;
constexpr int kIpcWithOtherOutputRank = 65; // after --cortado and --exacto
constexpr int kCsvOnlyRank = 1000;          // after every row
constexpr int kHeaderlessColumnByNameRank = 1010;
constexpr int kCsvAmountsInArgumentsRank = 1020;
constexpr int kWithoutIpcRank = 1030;

// "último" (or "ultimo"), in any case: the last month of the data in use.
bool isLatestWord(std::string_view text)
{
    std::string folded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with("\u00da")) { // Ú
            folded += "\u00fa";
            ++i;
        } else {
            folded += text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        }
    }
    return folded == "último" || folded == "ultimo";
}

// What the command line gave each row of the table.
struct Given {
    bool present = false;
    std::string_view value; // "" for a flag
};

// The defaults that depend on other options, and what no single row can
// judge alone.
// --ipc's months, read against the series in use, and the currencies in
// force in them.
void checkIpc(Options& options, FirstError& fail)
{
    IpcPlan& ipc = options.ipc;
    legal::Plan& plan = options.plan;
    const legal::Currency* peseta = legal::findCurrency("ESP");
    const legal::Currency* euro = legal::findCurrency("EUR");
    const auto inForce = [](price_index::Month month) { return &price_index::currencyInForce(month); };
    const std::size_t colon = ipc.range.find(':');
    const std::string_view fromText = ipc.range.substr(0, colon);
    const std::string_view toText = colon == std::string_view::npos ? "" : ipc.range.substr(colon + 1);
    const price_index::Series* series = ipc.data.series ? &*ipc.data.series : nullptr;
    if (!series)
        fail(kIpcDataRank, ipc.data.error);
    const auto month = [&](std::string_view text) -> std::optional<price_index::Month> {
        if (!series || text.empty())
            return std::nullopt;
        if (isLatestWord(text)) {
            ipc.latestWord = text;
            return series->last();
        }
        const price_index::Result<price_index::Month> read = series->month(text, price_index::MonthForm::Iso);
        if (read)
            return *read;
        fail(kIpcMonthRank, "--ipc: " + monthMessage(ipc.data, read.error()));
        return std::nullopt;
    };
    if (toText.empty() && colon != std::string_view::npos)
        fail(kIpcMonthRank, "a --ipc le falta el mes al que se actualiza: --ipc DESDE:HASTA, como 2001-05:2021-05.");
    if (options.layout.monthColumn && !fromText.empty())
        fail(kIpcMonthRank, "con --columna-mes cada importe se actualiza desde el mes de su fila: dé solo el mes "
                            "final, --ipc :"
                                + std::string(toText) + ".");
    if (!options.layout.monthColumn && fromText.empty() && colon != std::string_view::npos)
        fail(kIpcMonthRank, "a --ipc le falta el mes del importe: --ipc DESDE:HASTA, como 2001-05:2021-05; o, con "
                            "--csv, --columna-mes y --ipc :HASTA.");
    const std::optional<price_index::Month> to = month(toText);
    if (to)
        ipc.to = *to;
    if (!options.layout.monthColumn)
        ipc.from = month(fromText);
    if (ipc.from && to)
        if (const auto variation = price_index::variation(*series, *ipc.from, *to))
            ipc.variation = *variation;

    if (!plan.from) {
        ipc.currencyRead = true;
        plan.from = ipc.from ? inForce(*ipc.from) : peseta;
    } else if (options.layout.currencyColumn) {
        fail(kCurrencyColumnWithFromRank, "--columna-moneda da la moneda de cada fila, y --de la de todas: no van "
                                          "juntos.");
    }
    if (!plan.to)
        plan.to = to ? inForce(*to) : euro;
    for (const legal::Currency* currency : {plan.from, plan.to}) {
        if (currency != peseta && currency != euro) {
            price_index::Error error;
            error.fault = price_index::Fault::NotUpdatable;
            error.text = std::string(currency->code);
            fail(kNotUpdatableRank, price_index::message(error));
        }
    }
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    if (options.pesetaRate) {
        fail(kIpcWithRateRank, "--tasa no va con --ipc: la actualización convierte a la tasa fija, "
                                   + conversion::rateText(peseta->rate, ",", conversion::RateDecimals::AsNeeded)
                                   + " pesetas por euro.");
        options.pesetaRate.reset();
    }
    if (plan.triangulation) {
        fail(kIpcWithTriangulationRank, "--triangulacion no va con --ipc, que solo actualiza pesetas y euros.");
        plan.triangulation.reset();
    }
    if (plan.output != legal::Output::Lawful)
        fail(kIpcWithOtherOutputRank, std::string("--ipc da el importe legal actualizado, y ")
                                          + (plan.output == legal::Output::Cut ? "--cortado" : "--exacto")
                                          + " pide otro resultado: no van juntos.");
}

// Two of the columns the command line numbers that are one: the amount,
// the month and the currency each have their own. The message, or "".
std::string sameColumns(const CsvLayout& layout)
{
    struct Numbered {
        std::string_view option;
        bool given;
        long number;
        std::string_view what;
    };
    const Numbered columns[] = {
        {"--columna", true, layout.columnNumber, "el importe"},
        {"--columna-mes", layout.monthColumn, layout.monthColumnNumber, "el mes"},
        {"--columna-moneda", layout.currencyColumn, layout.currencyColumnNumber, "la moneda"},
    };
    for (std::size_t a = 0; a < std::size(columns); ++a)
        for (std::size_t b = a + 1; b < std::size(columns); ++b)
            if (columns[a].given && columns[b].given && columns[a].number != 0
                && columns[a].number == columns[b].number)
                return sameColumnMessage(columns[b].option, columns[a].option, columns[a].number, columns[b].what,
                                         columns[a].what);
    return {};
}

void check(const std::array<Given, kOptionCount>& given, Options& options, FirstError& fail)
{
    legal::Plan& plan = options.plan;
    const legal::Currency* peseta = legal::findCurrency("ESP");
    const legal::Currency* euro = legal::findCurrency("EUR");
    if (options.ipc.on || options.help)
        options.ipc.data = loadIpcData(options.ipc.dataFile);
    if (options.ipc.on) {
        checkIpc(options, fail);
    } else {
        if (options.layout.monthColumn)
            fail(kWithoutIpcRank, "--columna-mes solo vale con --ipc :HASTA.");
        if (options.layout.currencyColumn)
            fail(kWithoutIpcRank, "--columna-moneda solo vale con --ipc.");
        if (!options.ipc.dataFile.empty())
            fail(kWithoutIpcRank, "--datos-ipc solo vale con --ipc.");
    }
    if (!plan.from)
        plan.from = plan.to == peseta ? euro : peseta;
    if (!plan.to)
        plan.to = plan.from == euro ? peseta : euro;
    if (plan.from == plan.to && !options.ipc.on) {
        fail(kSameCurrencyRank,
             "la moneda de origen y la de destino son la misma (" + std::string(plan.from->code) + ").");
        plan.to = plan.from == euro ? peseta : euro;
    }
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;

    if (options.pesetaRate) {
        if (plan.from != peseta && plan.to != peseta)
            fail(kRateWithoutPesetaRank, "--tasa cambia la tasa de la peseta, y esta conversión no usa pesetas.");
        else
            (plan.from == peseta ? plan.fromRate : plan.toRate) = *options.pesetaRate;
    }
    if (plan.triangulation && (legal::isEuro(*plan.from) || legal::isEuro(*plan.to))) {
        fail(kTriangulationWithTheEuroRank,
             "--triangulacion solo se aplica entre dos monedas nacionales, y esta conversión es con el euro.");
        plan.triangulation.reset();
    }

    if (!options.layout.delimiterChosen)
        options.layout.delimiter = plan.decimalSeparator == ',' ? ';' : ',';
    // Named in the table's order, whatever the rows' ranks.
    if (!options.csv) {
        for (std::size_t i = 0; i < kOptionCount; ++i) {
            if (kOptions[i].csvOnly && given[i].present) {
                fail(kCsvOnlyRank, std::string(kOptions[i].names[0]) + " solo vale con --csv.");
                break;
            }
        }
    }
    if (options.layout.headerless && options.layout.columnNumber == 0)
        fail(kHeaderlessColumnByNameRank, "sin cabecera, la columna se da por su número, no por su nombre ("
                                              + quoted(options.layout.columnName) + ").");
    if (options.layout.headerless && options.layout.monthColumn && options.layout.monthColumnNumber == 0)
        fail(kHeaderlessColumnByNameRank, "sin cabecera, la columna del mes se da por su número, no por su nombre ("
                                              + quoted(options.layout.monthColumnName) + ").");
    if (options.layout.headerless && options.layout.currencyColumn && options.layout.currencyColumnNumber == 0)
        fail(kHeaderlessColumnByNameRank,
             "sin cabecera, la columna de la moneda se da por su número, no por su nombre ("
                 + quoted(options.layout.currencyColumnName) + ").");
    if (const std::string same = sameColumns(options.layout); !same.empty())
        fail(kHeaderlessColumnByNameRank, same);
    if (options.csv && !options.amounts.empty())
        fail(kCsvAmountsInArgumentsRank, "con --csv los importes se leen de la entrada estándar, no de los argumentos ("
                                             + quoted(options.amounts.front()) + ").");
}

} // namespace

Parsed parseOptions(int argc, char** argv, DefaultSeparator localeSeparator)
{
    Parsed parsed;
    Options& options = parsed.options;
    FirstError fail{parsed.error};
    std::array<Given, kOptionCount> given;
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
        const bool flag = option && option->valueName.empty();
        if (!option || (flag && equals != std::string_view::npos)) {
            fail(kCommandLineRank, "opción desconocida " + quoted(arg) + ".");
            continue;
        }
        Given& slot = given[std::size_t(option - kOptions)];
        if (flag) {
            slot.present = true;
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            fail(kCommandLineRank, "a la opción " + std::string(name) + " le falta su valor.");
            continue;
        }
        if (value.empty()) {
            fail(kCommandLineRank, "la opción " + std::string(name) + " lleva un valor, y está vacío.");
            continue;
        }
        if (slot.present && slot.value != value) {
            fail(kCommandLineRank, "la opción " + std::string(option->names[0]) + " se da dos veces, con "
                                       + quoted(slot.value) + " y con " + quoted(value) + ": déjela una sola vez.");
            continue;
        }
        slot = {true, value};
    }

    options.plan.decimalSeparator = localeSeparator.separator;
    options.plan.separatorChoice =
        localeSeparator.chosen ? legal::SeparatorChoice::CommaLocale : legal::SeparatorChoice::Default;
    for (std::size_t i = 0; i < kOptionCount; ++i)
        if (given[i].present)
            fail(kOptions[i].rank, kOptions[i].parse(given[i].value, options));
    check(given, options, fail);
    return parsed;
}

std::string helpText(const Options& options)
{
    const legal::Plan& plan = options.plan;
    const char sep = plan.decimalSeparator;
    const std::string point(1, sep);
    const std::string thousands(1, sep == ',' ? '.' : ',');
    const std::string delimiter = options.layout.delimiter == '\t' ? "\\t" : std::string(1, options.layout.delimiter);

    std::string rateLine;
    for (const legal::Currency* currency : {plan.from, plan.to}) {
        if (legal::isEuro(*currency))
            continue;
        const legal::Rate rate = currency == plan.from ? plan.fromRate : plan.toRate;
        if (!rateLine.empty())
            rateLine += "; ";
        rateLine += "1 EUR = " + conversion::rateText(rate, point, conversion::RateDecimals::AsNeeded) + " "
                    + std::string(currency->code);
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
        {"{tasa}", conversion::rateText(legal::findCurrency("ESP")->rate, ",", conversion::RateDecimals::AsNeeded)},
        {"{min}", std::to_string(legal::kMinTriangulationDecimals)},
        {"{max}", std::to_string(legal::kMaxTriangulationDecimals)},
        {"{enteras}", wholeList},
        {"{siglo}", std::string(price_index::kTwoDigitYearRule)},
        {"{fichero}", std::string(kUserIpcFileHelp)},
        {"{codificacion}", std::string(encodingName(Encoding::Utf8))},
        {"{codificaciones}", encodingList(" o ", 1)},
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
        {Section::Ipc, "Actualización con el IPC (índice general de precios de consumo, del INE):\n",
         "  La variación es la que da el INE: (índice de HASTA / índice de DESDE - 1)\n"
         "  x 100, redondeada a un decimal. El importe se multiplica por 1 + esa\n"
         "  variación / 100, se convierte a 166,386 pesetas por euro si cambia de\n"
         "  moneda y se redondea una vez, al céntimo o a la peseta. Con --totales,\n"
         "  los totales dicen también la variación aplicada y, sin --de, cuántos\n"
         "  importes que no dicen su moneda se tomaron en la de su mes, y aparte los\n"
         "  de enero de 1999 a febrero de 2002, cuando corrían las dos. En los meses de\n"
         "  --columna-mes, {siglo}.\n"},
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
        std::string trailer(section.trailer);
        for (const auto& [key, value] : substitutions)
            for (std::size_t at = trailer.find(key); at != std::string::npos; at = trailer.find(key))
                trailer.replace(at, key.size(), value);
        text += trailer;
    }

    return text
           + "\n"
             "En vigor:\n"
             "  de "
           + std::string(plan.from->code) + " a " + std::string(plan.to->code) + "; " + rateLine + "\n"
           + "  resultado: " + result + "\n" + "  triangulación: " + triangulation + "\n" + "  separador decimal «"
           + point + "»" + (plan.separatorChoice == legal::SeparatorChoice::Default ? " (por omisión)" : "")
           + ", de miles «" + thousands + "»; delimitador CSV «" + delimiter + "»\n" + ipcDataText(options.ipc.data)
           + "\n"
             "Monedas (el resultado legal lleva los decimales de su subunidad):\n"
             "  con dos decimales:"
           + withCents + "\n" + "  sin decimales:    " + whole + "\n"
           + "\n"
             "Estado de salida: 0 si se convirtió todo, 1 si se rechazó algún importe o no\n"
             "se pudo escribir, 2 si las opciones no son válidas.\n";
}

} // namespace cli
