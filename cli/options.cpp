// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include "cli/column_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>

// What the manual pages and the documentation say of an option beyond its
// help: the web page's module, which prints neither, leaves it out, some
// 10 KB of a first visit.
#ifdef __EMSCRIPTEN__
#define CAMBIX_DOC(text) ""
#else
// The whole raw string is one token to the preprocessor, so the commas and line breaks inside the
// manual's texts do not split it into several arguments. In the web page's build the same rows get
// "" in these three places, so the fields after them, such as `repeatable`, keep their positions
// in the table.
#define CAMBIX_DOC(text) text
#endif

namespace cli {
namespace {

// Puts what the user typed between guillemets, unescaped and unshortened, so that a message shows
// where the text starts and ends: a value of one blank is seen as « ».
std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

// Builds "ESP, EUR, ..." from the conversion library's table at the time of the error, in that
// table's order, so a currency added there shows up in the message about an unknown code without a
// change here.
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

// ASCII digits only, and false for an empty text. The number parsers pair it with std::from_chars,
// which alone is not enough: from_chars reads "12x" as 12 without an error, since it stops at the
// first character it cannot use, and it takes a leading minus for a signed type.
bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An argument that reads as a negative amount is an amount, not an option.
bool looksLikeAmount(std::string_view arg)
{
    // A digit must follow the sign at once: "-5" and "-1.234,50" are amounts, while "-h" and "-,5"
    // go on to be looked up as options. The length is tested first, so that a lone "-" never has
    // its second character read.
    return arg.size() >= 2 && arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9';
}

// A row's parser: reads the option's value ("" for a flag) into the
// options, and answers a usage error when the value will not do. The rows
// are read in the table's order, once each, after the whole command line:
// a row may rely on the rows above it. What needs several options at once
// is checked after them all, in check(). Which error is reported when there
// are several is decided by rank, not by the order they are found in.
using Parser = std::string (*)(std::string_view value, Options& options);

// The member to set is a template argument, so each bool gets a function of its own with the plain
// Parser signature, and a flag needs no more than its row in the table. The value is ignored and
// the answer is always "", as a flag has nothing to refuse.
template <bool Options::*flag>
std::string setFlag(std::string_view, Options& options)
{
    // Reached only for options that were given: the loop in parseOptions() skips the other rows,
    // so the member's initial value is what stands for "not given".
    options.*flag = true;
    return {};
}

// Writes the result of the lookup even when it fails, so an unknown code leaves `into` null, the
// same as an option that was not given. check() then fills in a default, and the rest of the
// command line can still be judged with two real currencies.
std::string currency(std::string_view code, const legal::Currency*& into)
{
    into = legal::findCurrency(code);
    return into ? std::string() : "moneda desconocida " + quoted(code) + ". Las monedas son: " + codeList() + ".";
}

// A non-null `plan.from` is how checkIpc() later tells that --de was given. No default may
// therefore be set here or before the checks: it would pass for the user's own choice.
std::string parseFrom(std::string_view code, Options& options)
{
    return currency(code, options.plan.from);
}

// As with --de, null means "not given" until check() settles the defaults, where the direction of
// the conversion depends on which of the two is still null.
std::string parseTo(std::string_view code, Options& options)
{
    return currency(code, options.plan.to);
}

} // namespace

// The subject opens the sentence, so the caller names what was refused: parseRate() passes "la
// tasa", which gives "la tasa «0» no vale: ...". The example in brackets is the peseta's rate from
// the library's table, written with a comma whatever decimal separator is in use. Defined outside
// the unnamed namespace, so that it can be called from other source files with the same words.
std::string rateRefusal(std::string_view subject, std::string_view text)
{
    return std::string(subject) + " " + quoted(text)
           + " no vale: escriba pesetas por euro, mayor que cero, con hasta tres cifras enteras y tres decimales ("
           + conversion::rateText(legal::findCurrency("ESP")->rate, ",", conversion::RateDecimals::AsNeeded) + ").";
}

// Reads N for --triangulacion, or nullopt for whatever is not a plain number within the library's
// limits. With limits of 3 and 99, "3" and "99" are read, and "2", "100", "4x", "-4" and a number
// too long for an int are all refused.
std::optional<int> triangulationDecimals(std::string_view text)
{
    int decimals = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), decimals);
    // The number has been parsed by now, but it counts only if all these tests pass: allDigits()
    // catches the tail of "4x", `read.ec` an overflow, and the last two the limits. `decimals`
    // starts at 0 because from_chars leaves it alone when it fails.
    if (!allDigits(text) || read.ec != std::errc() || decimals < legal::kMinTriangulationDecimals
        || decimals > legal::kMaxTriangulationDecimals)
        return std::nullopt;
    return decimals;
}

// Does not say which test failed, since triangulationDecimals() answers nullopt for all of them:
// the sentence gives both limits and the text as typed, which covers a word, a number out of range
// and an overflow alike.
std::string triangulationRefusal(std::string_view subject, std::string_view text)
{
    return std::string(subject) + " necesita un número de decimales entre "
           + std::to_string(legal::kMinTriangulationDecimals) + " y " + std::to_string(legal::kMaxTriangulationDecimals)
           + ", no " + quoted(text) + ": la ley pide al menos tres.";
}

namespace {

// Reads --tasa into an optional that stays empty when the text is refused. check() hands that
// optional to legal::setRates(), so after a refusal the run of checks goes on as if --tasa had not
// been given.
std::string parseRate(std::string_view text, Options& options)
{
    options.pesetaRate = legal::rateFromText(text);
    if (options.pesetaRate)
        return {};
    return rateRefusal("la tasa", text);
}

// Stores the optional as it comes. Null in `plan.triangulation` means that the intermediate amount
// stays exact, which is also the state left by a refused value, so later checks do not raise a
// second error about it.
std::string parseTriangulation(std::string_view text, Options& options)
{
    options.plan.triangulation = triangulationDecimals(text);
    if (!options.plan.triangulation)
        return triangulationRefusal("--triangulacion", text);
    return {};
}

// Sets the output without looking at --exacto. The rows are parsed in the table's order and this
// one is above that of --exacto, so the clash between the two is found once, in parseExact().
std::string parseCut(std::string_view, Options& options)
{
    options.plan.output = legal::Output::Cut;
    return {};
}

std::string parseExact(std::string_view, Options& options)
{
    // Holds whichever of the two came first on the command line, because --cortado's row has
    // already been parsed. On a clash the output stays Cut and the error is reported with the rank
    // of --exacto.
    if (options.plan.output == legal::Output::Cut)
        return "--cortado y --exacto no van juntos: elija uno.";
    options.plan.output = legal::Output::Exact;
    return {};
}

// An option that gives the lawful amount (`lawful` says how), with
// --cortado or --exacto, which ask for another result.
std::string otherResultMessage(std::string_view lawful, legal::Output output)
{
    // Every output but Cut is named as --exacto, so a caller must have ruled out Lawful first:
    // parseInWords() and checkIpc() both test for it before they ask for this sentence.
    return std::string(lawful) + ", y " + (output == legal::Output::Cut ? "--cortado" : "--exacto")
           + " pide otro resultado: no van juntos.";
}

} // namespace

// One wording for every option that needs another one, as in "--datos-ipc solo vale con --ipc.".
// The second part may carry a value when the option alone would not do: the month column asks for
// "--ipc :HASTA".
std::string onlyWithMessage(std::string_view option, std::string_view other)
{
    return std::string(option) + " solo vale con " + std::string(other) + ".";
}

namespace {

// --ipc's two months, as the messages show how to write them.
constexpr std::string_view kIpcRange = "DESDE:HASTA, como 2001-05:2021-05";

// Can judge the output here, rather than in check(), because the rows of --cortado and --exacto
// come before this one in the table. Moving this row above them would let "--cortado --en-letra"
// through.
std::string parseInWords(std::string_view, Options& options)
{
    options.inWords = true;
    if (options.plan.output == legal::Output::Lawful)
        return {};
    return otherResultMessage("--en-letra escribe en letra el importe legal", options.plan.output);
}

// Replaces the separator taken from the locale, which parseOptions() puts in the plan before any
// row is parsed. A refused value leaves the locale's separator and its choice as they were.
std::string parseSeparator(std::string_view text, Options& options)
{
    // Comparing the whole text with the two accepted ones also guarantees that `text[0]`, below,
    // exists and is all there is: ",," and a separator of several bytes are refused here.
    if (text != "," && text != ".")
        return "el separador decimal es «,» o «.», no " + quoted(text) + ".";
    options.plan.decimalSeparator = text[0];
    // Recorded apart from the character, because the same comma means different things: chosen by
    // the user, taken from a locale that writes it, or assumed. The help marks only the last of
    // the three with "(por omisión)".
    options.plan.separatorChoice = legal::SeparatorChoice::User;
    return {};
}

// One byte that separates the fields. The choice is remembered in `delimiterChosen`, since the
// character alone cannot tell a ";" asked for from the ";" that check() derives from the decimal
// separator.
std::string parseDelimiter(std::string_view text, Options& options)
{
    // A shell passes \t inside quotes as two characters, a backslash and a t, so that spelling
    // stands for the tab. A real tab typed as the value is a single character and is accepted as
    // it is.
    const std::string_view d = text == "\\t" ? std::string_view("\t") : text;
    // The size is in bytes, so a letter or sign that UTF-8 writes with two or more, such as "€",
    // is refused. A quote, a CR or an LF is refused because it already has a meaning in CSV: it
    // would be impossible to tell a field's end from a quoted field or from a row's end.
    if (d.size() != 1 || d[0] == '"' || d[0] == '\r' || d[0] == '\n')
        return "el delimitador es un solo carácter (o \\t) distinto de las comillas, no " + quoted(text) + ".";
    options.layout.delimiter = d[0];
    options.layout.delimiterChosen = true;
    return {};
}

// A column by its number, from 1, or by its name: `number` 0 when named.
std::string column(std::string_view text, long& number, std::string_view& name)
{
    // A text with any character that is not a digit is a name, so "2a" and "-1" are names and
    // cannot fail here: whether the header has them is not known yet. The other side of the rule
    // is that a column whose name is "2024" is reached only by its position.
    if (!allDigits(text)) {
        // 0 is the mark of a column given by name, which works because real numbers start at 1.
        // check() and sameColumns() both rely on it.
        number = 0;
        name = text;
        return {};
    }
    // The text is all digits, so the only failure left is a number too large for a long, which
    // from_chars reports without writing `number`.
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    if (read.ec == std::errc() && number >= 1)
        return {};
    // Leaves a valid position after a refusal. With "0" the number would stay 0, and the checks
    // would take the column for one given by name, with a name nobody wrote.
    number = 1;
    return "la columna " + quoted(text) + " no vale: las columnas se cuentan desde 1.";
}

// There is no flag to set, unlike for the other columns: every CSV input has an amount column,
// given or not.
std::string parseColumn(std::string_view text, Options& options)
{
    return column(text, options.layout.columnNumber, options.layout.columnName);
}

// Sets the flag before the text is judged, so that an option with a bad number still counts as
// given. checkIpc() would otherwise complain that --ipc lacks its first month, which is not what
// is wrong.
std::string parseMonthColumn(std::string_view text, Options& options)
{
    options.layout.monthColumn = true;
    return column(text, options.layout.monthColumnNumber, options.layout.monthColumnName);
}

// Same order as for the month: flag first, then the text. checkIpc() uses the flag to refuse the
// column together with --de, and check() to refuse it without --ipc.
std::string parseCurrencyColumn(std::string_view text, Options& options)
{
    options.layout.currencyColumn = true;
    return column(text, options.layout.currencyColumnNumber, options.layout.currencyColumnName);
}

// Kept in `options.annual`, apart from the layout's columns. sameColumns() compares only the
// amount, the month and the currency, so this one does not take part in that comparison.
std::string parseStartColumn(std::string_view text, Options& options)
{
    options.annual.startColumn = true;
    return column(text, options.annual.startColumnNumber, options.annual.startColumnName);
}

std::string parseReferenceColumn(std::string_view text, Options& options)
{
    options.annual.referenceColumn = true;
    return column(text, options.annual.referenceColumnNumber, options.annual.referenceColumnName);
}

// The flag says that each row brings its own DESDE, so the range in --intereses has to leave that
// side empty. The row of --intereses was parsed earlier, as it stands above this one, and the two
// are compared in checkInterest().
std::string parseInterestFromColumn(std::string_view text, Options& options)
{
    options.interest.fromColumn = true;
    return column(text, options.interest.fromColumnNumber, options.interest.fromColumnName);
}

// Counterpart of the column for DESDE, with its own flag and number: either date can come from a
// column while the other is fixed in the range.
std::string parseInterestToColumn(std::string_view text, Options& options)
{
    options.interest.toColumn = true;
    return column(text, options.interest.toColumnNumber, options.interest.toColumnName);
}

// The months are read in check(), against the series in use.
std::string parseIpc(std::string_view text, Options& options)
{
    // Turned on even when the range turns out to be malformed, so that checkIpc() still runs and
    // sets the currencies as an update does. A bad range then does not bring on errors that belong
    // to a plain conversion, such as the two currencies being the same.
    options.ipc.on = true;
    // A view of the argument itself, not a copy: it is valid as long as argv is, which outlives
    // the run.
    options.ipc.range = text;
    // Only the shape is judged here: exactly one colon. "2001-05:2021-05" and ":2021-05" pass, and
    // so does "2001-05:"; which side may be empty depends on --columna-mes, whose row comes later,
    // so checkIpc() decides it. "2001-05" and a text with two colons are refused.
    if (std::count(text.begin(), text.end(), ':') == 1)
        return {};
    return "--ipc lleva dos meses, " + std::string(kIpcRange) + " (con --columna-mes, solo :HASTA), no " + quoted(text)
           + ".";
}

// Only keeps the name; the file is opened by check(), and just when the data are needed. An empty
// name is the sign that the option was not given, which holds because parseOptions() refuses empty
// values before any parser sees them.
std::string parseIpcData(std::string_view text, Options& options)
{
    options.ipc.dataFile = text;
    return {};
}

std::string parsePreamble(std::string_view text, Options& options)
{
    // Writes straight into the layout, so "12x" leaves a 12 there although the value is refused
    // below. That is why the failing path has to put the 0 back.
    const auto read = std::from_chars(text.data(), text.data() + text.size(), options.layout.preamble);
    // Both halves are needed: allDigits() refuses "12x" and "-3", and `read.ec` a number too large
    // for the type. "0" is accepted and means the same as leaving the option out.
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

// Refuses an unknown name with the list of those there are, taken from the encodings' table. The
// encoding then stays at its initial value, so the messages and the help still have one to work
// with.
std::string parseEncoding(std::string_view name, Options& options)
{
    const auto encoding = encodingFromName(name);
    if (!encoding)
        return "codificación desconocida " + quoted(name) + ". Las codificaciones son: " + encodingList(", ") + ".";
    options.encoding = *encoding;
    return {};
}

// Where the help lists an option. Each value needs its entry in `kSections`, in helpText(): an
// option whose section had none would be accepted on the command line and never be listed. The
// order of printing is that of `kSections`, not of this enum.
enum class Section { Currencies, Result, Numbers, Ipc, Annual, Interest, Csv, InputAndTotals, Answers };

// Gives the table's bare bool a name, so that a row says `kCsvOnly` or `!kCsvOnly` and can be
// checked by eye.
constexpr bool kCsvOnly = true;
// Written only in the rows that need it, as the last field; the others leave it out and get false
// from the member's initializer.
constexpr bool kRepeatable = true;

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
    // Unused places are empty and come last: findOption() skips them, and helpEntry() stops at the
    // first one. The first name is also the one used in messages, so it is written without
    // accents, with the accented spelling as an alias.
    std::array<std::string_view, 3> names;
    // The help prints it, and parseOptions() also counts its blanks to know how many arguments the
    // option takes: "DESDE:HASTA" takes one, "legal|demora|procesal DESDE:HASTA" two. A blank
    // added here for looks alone would make the option swallow the next argument.
    std::string_view valueName; // empty for a flag
    // Groups the option in the help only; it has no part in parsing, and rows of one section need
    // not be next to each other in the table.
    Section section;
    // Written without indentation, with "\n" between lines: helpText() indents them, and
    // helpEntry() may add the accented alias after the last one. The lines have to be short enough
    // to fit in `kWidth` once they start at `kHelpColumn`.
    std::string_view help; // lines after the first go under it
    // Called once with the first value and, for a repeatable option, once more for each later one.
    // It must not assume that an option below it in the table has been read.
    Parser parse;
    // When the command line holds several usage errors, the one of lowest
    // rank is reported (see the ranks of the checks across options below).
    int rank;
    // Does not keep the parser from running: check() looks at it afterwards, when it knows whether
    // --csv was given, and names the first such option in the table's order.
    bool csvOnly;
    // The manual pages and docs/cambix-convertir.md show the help above as
    // it is printed, then these (see OptionDoc in options.h): the Spanish
    // page's words after it (from its punctuation on: empty ends the
    // sentence), the English page's paragraph and the web page's cell. In
    // them "{encodings}" stands for the encodings' table, every spelling.
    std::string_view manualEs;
    // Unlike the Spanish page's words, which continue the help's sentence, this is a paragraph on
    // its own. Being troff source, it needs its minus signs and quotes escaped, and no line of
    // text in it may start with a dot by accident.
    std::string_view manualEn;
    // Goes through substituted() like the other texts, so a key in braces that the function knows
    // is replaced here too, while the others stay as written.
    std::string_view docsEn;
    // Given more than once, each value is read in turn (--pago); otherwise
    // an option given twice must have the same value.
    bool repeatable = false;
};

// One row a line, then its texts for the manual pages and the web page.
// clang-format off
constexpr OptionSpec kOptions[] = {
    {{"--de"}, "COD", Section::Currencies, "moneda de origen (por omisión ESP, o EUR con --a ESP)", parseFrom, 10, !kCsvOnly,
     CAMBIX_DOC(R"doc()doc"),
     CAMBIX_DOC(R"doc(Source currency. Default ESP, or EUR with
.BR "\-\-a ESP" .)doc"),
     CAMBIX_DOC(R"doc(source currency; default ESP, or EUR when `--a ESP`)doc")},
    {{"--a"}, "COD", Section::Currencies, "moneda de destino (por omisión EUR, o ESP con --de EUR)", parseTo, 20, !kCsvOnly,
     CAMBIX_DOC(R"doc()doc"),
     CAMBIX_DOC(R"doc(Target currency. Default EUR, or ESP with
.BR "\-\-de EUR" .)doc"),
     CAMBIX_DOC(R"doc(target currency; default EUR, or ESP when `--de EUR`)doc")},
    {{"--tasa"}, "NNN,NNN", Section::Currencies, "pesetas por euro en lugar de {tasa}", parseRate, 30, !kCsvOnly,
     CAMBIX_DOC(R"doc(, como permiten las ventanas: de una a
tres cifras enteras y hasta tres decimales, mayor que cero. Solo cuando uno
de los dos lados es ESP.)doc"),
     CAMBIX_DOC(R"doc(Pesetas per euro instead of 166,386, as the windows allow: one to three
integer digits and up to three decimals, greater than zero. Only when one
side is ESP.)doc"),
     CAMBIX_DOC(R"doc(pesetas per euro instead of 166,386: one to three integer digits and up to three decimals, with `,` or `.` (a rate never reaches a thousand, so either is a decimal point), greater than zero; only when one side is ESP)doc")},
    {{"--triangulacion", "--triangulación"},
     "N",
     Section::Currencies,
     "entre dos monedas nacionales, redondea el importe\n"
     "intermedio en euros a N decimales (N de {min} a {max}); sin\n"
     "esta opción el importe intermedio es exacto",
     parseTriangulation,
     40,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Un
.I N
menor se rechaza.
.B \-\-ayuda
dice qué método está en vigor.)doc"),
     CAMBIX_DOC(R"doc(Between two national currencies, round the intermediate euro amount to
.I N
decimals, with
.I N
from 3 to 99. A smaller
.I N
is refused.
.B \-\-ayuda
says which method is in force.)doc"),
     CAMBIX_DOC(R"doc(between two national currencies, round the intermediate euro amount half up to N decimals, 3 ≤ N ≤ 99 (`--triangulación` is accepted too); only between two national currencies. Without it the intermediate amount is exact)doc")},
    {{"--cortado"},
     "",
     Section::Result,
     "el texto que muestra la ventana de Cambix: 15 cifras\n"
     "significativas cortadas a tres decimales",
     parseCut,
     50,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(, nunca redondeadas; por
ejemplo 1663,86 para 10 euros y 915,123 para 5,50 euros.)doc"),
     CAMBIX_DOC(R"doc(Print the text the Cambix window shows: 15 significant digits cut (never
rounded) to three decimals; for instance 1663,86 for 10 euros and 915,123
for 5,50 euros.)doc"),
     CAMBIX_DOC(R"doc(print the window's text: 15 significant digits cut to three decimals)doc")},
    {{"--exacto"}, "", Section::Result, "el valor con 15 cifras significativas", parseExact, 60, !kCsvOnly,
     CAMBIX_DOC(R"doc(, redondeado la mitad hacia
arriba.)doc"),
     CAMBIX_DOC(R"doc(Print the value to 15 significant digits, rounded half up.)doc"),
     CAMBIX_DOC(R"doc(print the 15-significant-digit value (the window's "valor completo"))doc")},
    {{"--en-letra"},
     "",
     Section::Result,
     "añade el importe legal en letra, como lo escribe\n"
     "LibreOffice (libnumbertext): tras la cifra y un\n"
     "tabulador, o con --csv en una columna más. Todas las\n"
     "monedas tienen letra; un importe de más de 18 cifras\n"
     "enteras va sin ella. No va con --cortado ni --exacto",
     parseInWords,
     70,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Es la función MONEYTEXT de LibreOffice:
.RI \(lq "siete mil seiscientos treinta y dos euros con ochenta y cinco céntimos" \(rq,
.RI \(lq "doscientas veintiuna pesetas" \(rq.
Con
.BR \-\-csv ,
el campo añadido lleva
.RI "\(lqEn letra (" COD ")\(rq"
en la cabecera, tras el del resultado. Véase
.B IMPORTES EN LETRA
más abajo.)doc"),
     CAMBIX_DOC(R"doc(After each lawful result, a tab and the result in Spanish words, as
LibreOffice's MONEYTEXT writes them (libnumbertext):
.RI \(lq "siete mil seiscientos treinta y dos euros con ochenta y cinco c\('entimos" \(rq,
.RI \(lq "doscientas veintiuna pesetas" \(rq.
With
.BR \-\-csv ,
one more field,
.RI "\(lqEn letra (" CODE ")\(rq"
in the header, after the result's. Every currency has words; see
.B AMOUNTS IN WORDS
below. Not with
.B \-\-cortado
or
.BR \-\-exacto .)doc"),
     CAMBIX_DOC(R"doc(after each lawful result, a tab and the result in Spanish words; with `--csv`, one more field, `En letra (COD)` in the header. Not with `--cortado` or `--exacto`. See [Amounts in words](#amounts-in-words))doc")},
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
     80,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. El separador sirve para leer y para escribir. La configuración regional
es la de
.BR LC_NUMERIC :
la coma con es_ES y otras, y también donde nadie eligió una: con C o
POSIX, o con una configuración que no está instalada. Es el uso español,
para que los ejemplos de más abajo funcionen tal cual en un servidor o en
un contenedor. El punto, con en_US y otras. Así, sin
.BR \-\-separador ,
se rechaza el importe que podría leerse mil veces menor o mayor de lo que
es; véase
.B IMPORTES
más abajo.
.B \-\-ayuda
marca ese separador con
.RB « "(por\ omisión)" ».)doc"),
     CAMBIX_DOC(R"doc(Decimal separator for reading and writing; the other one separates
thousands when reading. Default: the comma where the locale
.RB ( LC_NUMERIC )
writes decimals with a comma (es_ES and the like), and also where nobody
chose a locale: under C or POSIX, or a locale that is not installed. That
is the Spanish default, so that the examples below work as written on a
server or in a container. Elsewhere (en_US and the like), the point. When the
separator was not given, an amount that could be read a thousand times
off is refused; see
.B AMOUNTS
below.
.B \-\-ayuda
marks such a separator
.RB \(lq "(por\ omisión)" \(rq.)doc"),
     CAMBIX_DOC(R"doc(decimal separator, `,` or `.`, for reading and writing; the other one is the thousands separator when reading. Default: `,` where the locale (`LC_NUMERIC`) writes decimals with a comma (es_ES…), and also where nobody chose a locale: C, POSIX, C.UTF-8 or a locale that is not installed; `.` in other locales (en_US…). Without `--separador`, an amount whose only separator is the decimal one followed by three digits is refused as ambiguous, and outside a comma locale some others: see [Ambiguous amounts](#ambiguous-amounts))doc")},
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
     90,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Un importe sin más letras que las de su unidad se lee
en cifras. Véase
.B IMPORTES EN LETRA
más abajo.)doc"),
     CAMBIX_DOC(R"doc(Amounts may also be written in Spanish words, as deeds write them:
.RI \(lq "UN MILL\('ON DOSCIENTAS SETENTA MIL PESETAS" \(rq,
optionally followed by the same amount in figures in brackets, which
must agree:
.RI \(lq "... PESETAS (1.270.000 ptas.)" \(rq.
An amount with no letter but its unit is read as figures. See
.B AMOUNTS IN WORDS
below.)doc"),
     CAMBIX_DOC(R"doc(amounts may also be written in Spanish words ("UN MILLÓN DOSCIENTAS SETENTA MIL PESETAS"), optionally followed by the same amount in figures in brackets, which is checked ("… PESETAS (1.270.000 ptas.)"); an amount without letters but its unit is read as figures. See [Amounts in words](#amounts-in-words))doc")},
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
     22,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. «último» se escribe también
.BR ultimo ,
en mayúsculas o no, y ese mes se nombra entonces una vez en la salida de
errores. La variación es la del INE: (índice de HASTA / índice de DESDE \- 1)
\(mu 100, redondeada a un decimal; el importe se multiplica por 1 +
variación / 100, se convierte a {tasa} si cambia de moneda y se redondea una
vez, al céntimo o a la peseta. La moneda de cada importe se lee, como lee
las unidades la conversión: la unidad junto a su cifra (10.000 ptas.,
1.000,00 \(Eu), su letra con
.B \-\-leer\-letra
o la
.B \-\-columna\-moneda
de su fila; y
.B \-\-totales
dice cuántos se tomaron en la moneda en vigor en su mes, y aparte los de
1999\-01 a 2002\-02, cuando corrían las dos. Con
.BR \-\-de ,
una unidad de otra moneda se rechaza. La variación se escribe como la
escribe el INE, con de quién son los datos: «IPC general, de mayo de 2001 a
mayo de 2021: 44,6 % (datos del INE que trae Cambix, hasta septiembre de
2026)». Con
.BR \-\-csv ,
la cabecera de la columna añadida nombra la actualización: «Importe (EUR de
2026\-09)». Un mes mal escrito, o fuera de los datos, es un error de uso que
nombra los meses que hay.)doc"),
     CAMBIX_DOC(R"doc(Update each amount with Spain's consumer price index (IPC) from the month
DESDE to the month HASTA, both written AAAA\-MM or
.RB \(lq último \(rq
(also
.BR ultimo ,
in any case), the latest month of the data, which is then named once on
standard error; DESDE may come after HASTA.
The variation is INE's: (index HASTA / index DESDE \- 1) \(mu 100, rounded to
one decimal; the amount is multiplied by 1 + variation / 100, converted at
166,386 when the currency changes, and rounded once to the cent or the
peseta. An amount's currency is read, as the plain conversion reads units:
the unit beside its figure (10.000 ptas., 1.000,00 \(Eu), its words with
.BR \-\-leer\-letra ,
or its row's
.BR \-\-columna\-moneda ;
an amount that states none is in the currency in force in its month
(pesetas up to 2001\-12, euros from 2002\-01), and
.B \-\-totales
says how many were taken so, counting apart those of 1999\-01 to
2002\-02, when both were in use. The result is in the one in force in
HASTA;
.B \-\-de
and
.B \-\-a
fix them and may then be the same. With
.BR \-\-de ,
a unit of another currency is refused. Only pesetas and euros; not with
.BR \-\-cortado ", " \-\-exacto ", " \-\-tasa " or " \-\-triangulacion .
The variation is written once on standard error, as INE writes it, with
whose figures were used:
"IPC general, de mayo de 2001 a mayo de 2021: 44,6 % (datos del INE que
trae Cambix, hasta septiembre de 2026)". With
.BR \-\-csv ,
the added column's header names the update: "Importe (EUR de 2026\-09)".
A month written otherwise, or outside the data, is a usage error naming
the months available.)doc"),
     CAMBIX_DOC(R"doc(update each amount with Spain's IPC from the month DESDE to the month HASTA, both `AAAA-MM` or `último` (the latest month of the data); see [Updating with the IPC](#updating-with-the-ipc). With `--columna-mes`, only `--ipc :HASTA`)doc")},
    {{"--columna-mes"},
     "COL",
     Section::Ipc,
     "con --csv, la columna del mes de cada fila, por su\n"
     "número o su nombre como --columna: cada importe se\n"
     "actualiza desde su mes, y --ipc da solo el mes final,\n"
     "--ipc :HASTA. El mes se lee como 1987-04, 198704,\n"
     "04/1987, 4/1987, 15/04/1987, 15/04/1987 10:30, abril\n"
     "de 1987, abr-87 o abr.-87. Sin --de, el importe sin\n"
     "unidad ni --columna-moneda está en la moneda en vigor\n"
     "en su mes. Tras el importe actualizado va la variación\n"
     "de la fila, en la columna «Variación IPC». Una fila\n"
     "cuyo mes no se lee, o no tiene IPC, se rechaza",
     parseMonthColumn,
     125,
     kCsvOnly,
     CAMBIX_DOC(R"doc(. El mes se lee también como una fecha con su hora:
1987\-04\-15 00:00:00, 1987\-04\-15T00:00:00; un año de dos cifras de 54 a 99
es 19xx, y de 00 a 53, 20xx. La variación de cada fila («44,6 %») va justo
tras el importe actualizado. La fila rechazada se avisa con su número de
línea; un año solo (1987) o el número de fecha de una hoja de cálculo
(31882), diciendo qué escribir.)doc"),
     CAMBIX_DOC(R"doc(With
.BR \-\-csv ,
the column of each row's month, by number or name as
.BR \-\-columna ;
each amount is updated from its own month, and
.B \-\-ipc
gives only the month to update to:
.BR "\-\-ipc :" \fIHASTA\fP .
The month is read as 1987\-04, 04/1987, 4/1987, 15/04/1987, abril de 1987,
abr\-87 or abr.\-87, and as a date with its time: 15/04/1987 10:30,
1987\-04\-15 00:00:00, 1987\-04\-15T00:00:00; a two\-digit year from 54 to 99
is 19xx, from 00 to 53 20xx. Each row's variation ("44,6 %") goes in a
column "Variación IPC" right after the updated amount. A row whose month
cannot be read, or has no index, is refused with its line number; a year
alone (1987) or a spreadsheet's date number (31882) with what to write
instead.)doc"),
     CAMBIX_DOC(R"doc(with `--csv` and `--ipc :HASTA`, the column of each row's month, by number or name as `--columna`; each amount is updated from its own month, and its variation goes in a column `Variación IPC` after the updated amount)doc")},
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
     kCsvOnly,
     CAMBIX_DOC(R"doc(. Se rechaza también la fila cuya celda no nombra ninguna moneda, o
nombra otra que la peseta y el euro; la fila rechazada se avisa con su
número de línea.)doc"),
     CAMBIX_DOC(R"doc(With
.B \-\-csv
and
.BR \-\-ipc ,
the column of each row's currency, by number or name as
.BR \-\-columna :
ESP, EUR, pesetas, ptas., pts., euros or \(Eu, in any case. A row whose
currency cell names none, or another than the peseta and the euro, or
another than its amount's unit, is refused with its line number. Not with
.BR \-\-de .)doc"),
     CAMBIX_DOC(R"doc(with `--csv` and `--ipc`, the column of each row's currency, by number or name as `--columna`: `ESP`, `EUR`, `pesetas`, `ptas.`, `pts.`, `euros`, `€`, in any case. Not with `--de`)doc")},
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
     21,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Un mes que el INE aún no ha publicado, una celda vacía o
.B \(dqValor\(dq: null
en el extremo más reciente, se salta. El mayor cambio del INE desde 2002 es
un 3,0\ %: más es un fichero cortado mientras se escribía, o una errata. Los
4\ MiB se leen sea cual sea el fichero: vale una tubería o
.IR /dev/stdin .
El fichero con un error se rechaza con su nombre y su línea (en el JSON del
INE, escrito en una sola línea, su dato): estado de salida 2. El fichero
que se lee sin esta opción es
.I ipc.csv
de la carpeta de datos del usuario:
.I $XDG_DATA_HOME/Cambix
(por omisión,
.IR ~/.local/share/Cambix )
en Linux,
.I %APPDATA%\eCambix
en Windows; si tiene un error, no se usa, y un mes que solo él daría se
rechaza con el mismo motivo.)doc"),
     CAMBIX_DOC(R"doc(Newer base\-2025 figures than those shipped: a CSV
.RB \(lq mes,indice_base2025 \(rq,
INE's JSON for series IPC290751, or INE's table as CSV separated by
.B ;
or by tabs. A month INE has not published yet, an empty cell or
.B \(dqValor\(dq: null
at the newest end, is skipped. The months shipped must be the same
figures, and no month may change by more than 5\ % from the one before (INE's
largest change since 2002 is 3,0\ %: more is a file cut while it was
written, or a typo). At most 4\ MiB are read, whatever the file: a pipe or
.I /dev/stdin
will do. A file with an error is refused whole, with its name and its line
(in INE's JSON, written on one line, its record): exit status 2.
Without this option,
.I ipc.csv
in the user's data folder is read if it exists:
.I $XDG_DATA_HOME/Cambix
(by default
.IR ~/.local/share/Cambix )
on Linux,
.I %APPDATA%\eCambix
on Windows. That file, when it has an error, is not used: one line on
standard error says why, the shipped figures are used, and a month only it
would give is refused with the same reason.)doc"),
     CAMBIX_DOC(R"doc(newer base-2025 figures than those shipped, in our CSV or INE's JSON or table download (CSV separated by `;` or by tabs); at most 4 MiB are read, so a pipe or `/dev/stdin` will do; without it, `ipc.csv` in the user's data folder is read if it exists. Only with `--ipc` or `--anual`)doc")},
    {{"--anual"},
     "INICIO:HASTA",
     Section::Annual,
     "actualiza cada año el importe de un documento (una\n"
     "renta, una pensión) que empieza en el mes INICIO: cada\n"
     "actualización rige desde el día 1 del mes en que se\n"
     "cumplen doce meses más, hasta el mes HASTA, escritos\n"
     "AAAA-MM (--anual 1995-06:2026-09), o «último», el\n"
     "último mes de los datos. Cada año aplica la variación\n"
     "anual del IPC al importe del año anterior; en pesetas,\n"
     "pasa a euros el 1 de enero de 2002. Escribe en CSV una\n"
     "fila por actualización: Efecto;Desde;Hasta;Variación;\n"
     "Límite;Aplicada;Anterior;Nuevo;Moneda. El importe es\n"
     "el único argumento, en la moneda de --de, en la de la\n"
     "unidad junto a su cifra o, sin ellas, en la de INICIO.\n"
     "Lo que se toma por omisión se dice en la salida de\n"
     "errores",
     parseAnnual,
     200,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. «último» se escribe también
.BR ultimo ,
en mayúsculas o no. La variación de cada año es la del INE entre el mes de
referencia (véase
.BR \-\-referencia )
y el mismo mes doce meses después, a un decimal, y la siguiente parte del
mes en que terminó la anterior (art. 18 LAU); el importe nuevo es el
anterior \(mu (1 + variación aplicada / 100), redondeado una vez al céntimo,
o a la peseta antes de 2002. Un HASTA cuya actualización necesita un IPC
que no está en los datos, un mes mal escrito y las opciones que no van con
.B \-\-anual
.RB ( \-\-ipc ", " \-\-a ", " \-\-tasa ", " \-\-triangulacion ", "
.BR \-\-cortado ", " \-\-exacto ", " \-\-en\-letra ", " \-\-leer\-letra ", " \-\-totales )
son errores de uso. Un importe que no se lee se rechaza, con estado de
salida 1.)doc"),
     CAMBIX_DOC(R"doc(Update the first amount of a document (a rent, a pension) every year: the
document starts in the month INICIO, and each update takes effect on the
first day of the month twelve months later, up to the month HASTA, both
written AAAA\-MM or
.RB \(lq último \(rq
(also
.BR ultimo ,
in any case), the latest month of the data. Each year's variation is INE's
twelve\-month variation from the reference month (see
.BR \-\-referencia ),
to one decimal, and the next year's starts where it ended (art. 18 LAU);
the new amount is the previous one \(mu (1 + applied variation / 100),
rounded once to the cent, or to the peseta before 2002, when an amount in
pesetas becomes euros at 166,386. The output is CSV with the header
.B Efecto;Desde;Hasta;Variación;Límite;Aplicada;Anterior;Nuevo;Moneda
and one row per update; the defaults taken are said on standard error.
The amount is the only argument, in the currency of
.BR \-\-de ,
of the unit beside its figure or, without either, the one in force in
INICIO. A HASTA whose update needs an index the data lack, a month written
otherwise, and the options that do not go with it
.RB ( \-\-ipc ", " \-\-a ", " \-\-tasa ", " \-\-triangulacion ", "
.BR \-\-cortado ", " \-\-exacto ", " \-\-en\-letra ", " \-\-leer\-letra ", " \-\-totales )
are usage errors; an amount that cannot be read is refused, exit status 1.)doc"),
     CAMBIX_DOC(R"doc(update the first amount of a document (a rent, a pension) year by year, from the month INICIO to the month HASTA (`AAAA-MM` or `último`); CSV on standard output, one row per update. See [Yearly updates](#yearly-updates-of-a-rent-or-a-pension))doc")},
    {{"--referencia"},
     "AAAA-MM",
     Section::Annual,
     "con --anual, el mes del IPC del que parte la primera\n"
     "actualización; cada una compara un mes con el mismo del\n"
     "año anterior. Por omisión, dos meses antes de INICIO:\n"
     "el último IPC publicado al empezar. No puede ir después\n"
     "de INICIO",
     parseReference,
     201,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. El INE publica el IPC de cada mes a mediados del
siguiente.)doc"),
     CAMBIX_DOC(R"doc(With
.BR \-\-anual ,
the index month the first update starts from. Default: two months before
INICIO, the latest index published when a document is signed, since INE
publishes each month's figure in the middle of the next. A month after
INICIO is a usage error.)doc"),
     CAMBIX_DOC(R"doc(with `--anual`, the index month the first update starts from; default two months before INICIO. After INICIO is a usage error)doc")},
    {{"--documento"},
     "TIPO",
     Section::Annual,
     "con --anual, qué documento es: vivienda (arrendamiento\n"
     "de vivienda, con los límites legales a su\n"
     "actualización desde 2022), local (otro arrendamiento),\n"
     "pension (o pensión) u otro, por omisión; solo vivienda\n"
     "tiene límites legales",
     parseDocumentKind,
     202,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Cada fila dice en la columna
.B Límite
el límite en vigor el día de la actualización («IGC 2 %», «3 %», «IRAV
2,15 %»), con la norma que lo fija en la salida de errores cuando otra
respuesta a una pregunta por omisión lo cambiaría.)doc"),
     CAMBIX_DOC(R"doc(With
.BR \-\-anual ,
the kind of document:
.B vivienda
(a housing lease, whose updates have the legal caps of 2022 on),
.B local
(any other lease),
.B pension
(or
.BR pensión )
or
.BR otro ,
the default. Only
.B vivienda
has caps: each row's
.B Límite
column names the cap in force on the update's day ("IGC 2 %", "3 %",
"IRAV 2,15 %").)doc"),
     CAMBIX_DOC(R"doc(with `--anual`, the kind of document: `vivienda` (a housing lease, with the legal caps of 2022 on), `local`, `pension` (or `pensión`) or `otro`, the default; only `vivienda` has caps)doc")},
    {{"--firmado"},
     "AAAA-MM-DD",
     Section::Annual,
     "con --documento vivienda, y solo con ella, el día en que\n"
     "se firmó el contrato, del que dependen los límites\n"
     "legales: sin él, vivienda es un error de uso",
     parseSignedOn,
     203,
     !kCsvOnly,
     CAMBIX_DOC(R"doc()doc"),
     CAMBIX_DOC(R"doc(With
.B "\-\-documento vivienda"
and only with it, the day the lease was signed, on which its caps depend;
without it
.B vivienda
is a usage error.)doc"),
     CAMBIX_DOC(R"doc(with `--documento vivienda` (and only with it), the day the lease was signed, on which its caps depend; required with `vivienda`)doc")},
    {{"--gran-tenedor"},
     "",
     Section::Annual,
     "con --documento vivienda, el arrendador es gran\n"
     "tenedor; por omisión, no",
     parseGranTenedor,
     204,
     !kCsvOnly,
     CAMBIX_DOC(R"doc()doc"),
     CAMBIX_DOC(R"doc(With
.BR "\-\-documento vivienda" ,
the landlord is a gran tenedor; by default not.)doc"),
     CAMBIX_DOC(R"doc(with `--documento vivienda`, the landlord is a gran tenedor (default: not))doc")},
    {{"--pactado"},
     "",
     Section::Annual,
     "con --documento vivienda, las partes pactaron la\n"
     "actualización; por omisión, no",
     parsePactado,
     205,
     !kCsvOnly,
     CAMBIX_DOC(R"doc()doc"),
     CAMBIX_DOC(R"doc(With
.BR "\-\-documento vivienda" ,
the parties agreed the update; by default not.)doc"),
     CAMBIX_DOC(R"doc(with `--documento vivienda`, the parties agreed the update (default: not))doc")},
    {{"--sobre-limite", "--sobre-límite"},
     "",
     Section::Annual,
     "con --documento vivienda, la renta supera el límite del\n"
     "índice de precios de referencia; por omisión, no",
     parseSobreLimite,
     206,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Cuenta desde el 1 de octubre de 2026.)doc"),
     CAMBIX_DOC(R"doc(With
.BR "\-\-documento vivienda" ,
the rent is above the limit of the reference\-price index, which counts
from October 2026; by default it is not.)doc"),
     CAMBIX_DOC(R"doc(with `--documento vivienda`, the rent is above the reference-price limit, which counts from October 2026 (default: not; `--sobre-límite` is accepted too))doc")},
    {{"--solo-al-alza"},
     "",
     Section::Annual,
     "con --anual, una variación negativa no baja el importe:\n"
     "se aplica como 0,0 %, como piden los documentos que se\n"
     "actualizan «solo al alza»",
     parseSoloAlAlza,
     207,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Sin esta opción, una variación negativa baja el
importe.)doc"),
     CAMBIX_DOC(R"doc(With
.BR \-\-anual ,
a negative variation does not lower the amount: it is applied as 0,0 %,
as documents updated "solo al alza" ask. Without it, a negative variation
lowers the amount.)doc"),
     CAMBIX_DOC(R"doc(with `--anual`, a negative variation is applied as 0,0 % instead of lowering the amount)doc")},
    {{"--pagado"},
     "IMPORTE",
     Section::Annual,
     "con --anual, lo pagado cada mes, el mismo importe, en\n"
     "la moneda de lo debido o con su unidad (300 €, 50.000\n"
     "ptas.): en lugar de las actualizaciones, escribe una\n"
     "fila por mes, Mes;Debido;Pagado;Diferencia;Moneda, y en\n"
     "la salida de errores el total de cada año y el de\n"
     "todos. No calcula intereses ni prescripción. No va con\n"
     "--csv",
     parsePaid,
     208,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Lo pagado en la otra moneda se convierte a {tasa}
pesetas por euro. La salida de errores dice también en una frase que las
acciones para reclamar pagos periódicos prescriben a los cinco años (art.
1966 del Código Civil).)doc"),
     CAMBIX_DOC(R"doc(With
.BR \-\-anual ,
the amount paid every month, in the currency due or with its unit (300
\(Eu, 50.000 ptas.); one in the other currency is converted at 166,386.
Instead of the updates, the output is one row per month,
.BR Mes;Debido;Pagado;Diferencia;Moneda ,
and standard error gets the totals of each year and of all, and the
sentence on art. 1966 of the Civil Code (claims for periodic payments may
be time\-barred after five years). No interest and no limitation period
is computed. Not with
.BR \-\-csv .)doc"),
     CAMBIX_DOC(R"doc(with `--anual`, the amount paid every month: one row per month, `Mes;Debido;Pagado;Diferencia;Moneda`, instead of the updates, and the totals per year and overall on standard error. Not with `--csv`)doc")},
    {{"--pagos"},
     "FICHERO",
     Section::Annual,
     "como --pagado, con lo pagado mes a mes: un CSV con\n"
     "cabecera de dos columnas, el mes (como en --columna-mes)\n"
     "y el importe, separadas por «;», «,» o un tabulador.\n"
     "Dos pagos de un mes se suman; un mes que no está no se\n"
     "pagó. No va con --pagado ni con --csv",
     parsePayments,
     209,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Un fichero con un error se rechaza entero, con su
línea: estado de salida 2.)doc"),
     CAMBIX_DOC(R"doc(As
.BR \-\-pagado ,
with what was paid month by month: a CSV with a header and two columns,
the month (written as for
.BR \-\-columna\-mes )
and the amount, separated by
.BR ; ,
.B ,
or a tab. Two payments of one month add up; a month not listed was not
paid. A file with an error is refused whole, with its line: exit status
2. Not with
.B \-\-pagado
or
.BR \-\-csv .)doc"),
     CAMBIX_DOC(R"doc(as `--pagado`, with a CSV of months and amounts paid (a header, two columns, separated by `;`, `,` or a tab); a month not listed was not paid)doc")},
    {{"--debido-desde"},
     "AAAA-MM",
     Section::Annual,
     "con --pagado o --pagos, el primer mes\n"
     "de lo debido; por omisión, INICIO. El último es HASTA",
     parseOwedFrom,
     210,
     !kCsvOnly,
     CAMBIX_DOC(R"doc()doc"),
     CAMBIX_DOC(R"doc(With
.B \-\-pagado
or
.BR \-\-pagos ,
the first month owed; by default INICIO. The last is HASTA.)doc"),
     CAMBIX_DOC(R"doc(with `--pagado` or `--pagos`, the first month owed (default INICIO); the last is HASTA)doc")},
    {{"--columna-inicio"},
     "COL",
     Section::Annual,
     "con --csv y --anual :HASTA, la columna del primer mes\n"
     "de cada documento, por su número o su nombre como\n"
     "--columna, escrito como en --columna-mes",
     parseStartColumn,
     211,
     kCsvOnly,
     CAMBIX_DOC(R"doc(. Cada fila de la entrada es un documento, y cada fila de la salida lleva
delante su número de línea, en la columna
.BR Línea .
Una fila que no se puede actualizar se rechaza, con su línea y su motivo.)doc"),
     CAMBIX_DOC(R"doc(With
.B \-\-csv
and
.BR "\-\-anual :" \fIHASTA\fP ,
the column of each document's first month, by number or name as
.BR \-\-columna ,
written as for
.BR \-\-columna\-mes .
Every row of the input is a document, and every row of the output starts
with its line number, in a column
.BR Línea ;
a row that cannot be updated is refused with its line and why.)doc"),
     CAMBIX_DOC(R"doc(with `--csv` and `--anual :HASTA`, the column of each document's first month, by number or name as `--columna`)doc")},
    {{"--columna-referencia"},
     "COL",
     Section::Annual,
     "con --csv y --anual, la columna del mes\n"
     "de referencia de cada documento, como --columna-inicio;\n"
     "una celda vacía es la referencia por omisión. No va con\n"
     "--referencia",
     parseReferenceColumn,
     212,
     kCsvOnly,
     CAMBIX_DOC(R"doc()doc"),
     CAMBIX_DOC(R"doc(With
.B \-\-csv
and
.BR \-\-anual ,
the column of each document's reference month, as
.BR \-\-columna\-inicio ;
an empty cell is the default reference. Not with
.BR \-\-referencia .)doc"),
     CAMBIX_DOC(R"doc(with `--csv` and `--anual`, the column of each document's reference month; an empty cell is the default. Not with `--referencia`)doc")},
    {{"--intereses"},
     "legal|demora|procesal DESDE:HASTA",
     Section::Interest,
     "liquida los intereses del capital del argumento (con\n"
     "--csv, de cada fila) desde el día siguiente a DESDE\n"
     "hasta HASTA, ambos incluidos, escritos AAAA-MM-DD: el\n"
     "interés legal del dinero, el de demora tributario o\n"
     "el procesal. Cada día devenga el tipo en vigor ese\n"
     "día, por 365 o 366. Con --csv, --columna-desde y\n"
     "--columna-hasta, la fecha que da la columna se deja\n"
     "vacía: --intereses legal :2024-12-31",
     parseInterest,
     2,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Los tipos son los de la tabla de Cambix, desde el 1 de enero de 1985,
cada uno con la norma que lo fijó: el interés legal (art. 1108 del Código
Civil), el de demora (art. 26 de la Ley General Tributaria) y, desde el día
siguiente a la sentencia, el legal más dos puntos (art. 576 de la Ley de
Enjuiciamiento Civil). El capital está en la moneda en vigor en DESDE (pesetas
hasta 2001\-12\-31), salvo
.BR \-\-de .
Con HASTA anterior a 2002 la liquidación va en pesetas; desde 2002, en euros,
y un capital en pesetas se convierte antes a 166,386. Véase
.B INTERESES
más abajo.)doc"),
     CAMBIX_DOC(R"doc(Liquidate the interest owed on the principal given as the argument (with
.BR \-\-csv ,
each row's) from the day after DESDE to HASTA, both included, written
AAAA\-MM\-DD: the legal interest of money
.RB ( legal ,
art. 1108 of the Civil Code), the tax interest for late payment
.RB ( demora ,
art. 26 of the General Tax Law) or, from the day after the judgment, the
legal interest plus two points
.RB ( procesal ,
art. 576 of the Civil Procedure Law). Each day accrues the rate in force
that day, over 365 or 366. The principal is in the currency in force at
DESDE unless
.BR \-\-de ;
with HASTA before 2002 the liquidation is in pesetas, from 2002 in euros.
With
.BR \-\-csv ,
a date that
.B \-\-columna\-desde
or
.B \-\-columna\-hasta
gives is left empty:
.BR "\-\-intereses legal :2024\-12\-31" .
See
.B INTEREST
below.)doc"),
     CAMBIX_DOC(R"doc(liquidate the interest on the principal (the argument; with `--csv`, each row's) from the day after DESDE to HASTA, both included, `AAAA-MM-DD`: the legal interest, tax demora or mora procesal, each day at the rate in force that day; see [Interest](#interest). With `--csv`, a date given by `--columna-desde` or `--columna-hasta` is left empty: `--intereses legal :2024-12-31`)doc")},
    {{"--sentencia"},
     "AAAA-MM-DD",
     Section::Interest,
     "con --intereses procesal, el día de la sentencia:\n"
     "hasta él, el interés legal; desde el siguiente, el\n"
     "legal más dos puntos",
     parseJudgment,
     3,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Es obligatoria con
.BR procesal ,
y no vale con las otras clases. Con
.BR \-\-csv ,
la misma para todas las filas.)doc"),
     CAMBIX_DOC(R"doc(With
.BR "\-\-intereses procesal" ,
which requires it, the day of the first\-instance judgment: up to that day
the legal interest, from the day after it the legal interest plus two
points. With
.BR \-\-csv ,
the same for every row.)doc"),
     CAMBIX_DOC(R"doc(with `--intereses procesal`, which requires it, the day of the judgment: the legal interest up to it, legal + 2 points from the day after)doc")},
    {{"--pago"},
     "AAAA-MM-DD:IMPORTE",
     Section::Interest,
     "con --intereses, un pago hecho ese día, en la\n"
     "moneda en vigor ese día; se da una vez por pago. Cada\n"
     "pago va primero a los intereses devengados y luego al\n"
     "capital. No va con --csv",
     parsePayment,
     4,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. El pago ha de caer entre DESDE y HASTA, y no puede pasar de lo que se
debe ese día. Su fila en la salida dice cuánto fue al capital y cuánto a los
intereses.)doc"),
     CAMBIX_DOC(R"doc(With
.BR \-\-intereses ,
a payment made on that day, in the currency in force that day; give it once
for each payment. A payment goes first to the interest accrued, then to the
principal (art. 1173 of the Civil Code), which accrues less from the next day.
It must fall between DESDE and HASTA and may not exceed what is owed that day.
Not with
.BR \-\-csv .)doc"),
     CAMBIX_DOC(R"doc(with `--intereses`, a payment made that day, in the currency in force that day; once for each payment. It goes first to the interest accrued, then to the principal. Not with `--csv`)doc"),
     kRepeatable},
    {{"--tipo-al-inicio"},
     "",
     Section::Interest,
     "con --intereses demora, los días hasta el 22 de julio de\n"
     "1995 al tipo del día en que comenzó el devengo (art.\n"
     "58.2 de la Ley General Tributaria de 1963); sin ella,\n"
     "cada día a su tipo",
     parseRateAtStart,
     5,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. La Ley 25/1995 cambió esa regla desde el 23 de julio de 1995; la salida
de errores dice qué regla se siguió.)doc"),
     CAMBIX_DOC(R"doc(With
.BR "\-\-intereses demora" ,
the days up to 22 July 1995 accrue the rate of the day accrual began, as
art. 58.2 of the General Tax Law of 1963 read before Ley 25/1995; without it,
each day accrues its own rate. Standard error says which rule was used.)doc"),
     CAMBIX_DOC(R"doc(with `--intereses demora`, the days up to 22 July 1995 at the rate of the day accrual began (art. 58.2 of the General Tax Law of 1963); without it, each day at its own rate)doc")},
    {{"--columna-desde"},
     "COL",
     Section::Interest,
     "con --csv e --intereses, la columna de la fecha DESDE\n"
     "de cada fila, AAAA-MM-DD, por su número o su nombre\n"
     "como --columna",
     parseInterestFromColumn,
     127,
     kCsvOnly,
     CAMBIX_DOC(R"doc(. --intereses deja entonces vacía la fecha DESDE:
.BR "\-\-intereses legal :2024\-12\-31" .
La fila cuya fecha no se lee se rechaza con su número de línea.)doc"),
     CAMBIX_DOC(R"doc(With
.B \-\-csv
and
.BR \-\-intereses ,
the column of each row's DESDE, AAAA\-MM\-DD, by number or name as
.BR \-\-columna ;
.B \-\-intereses
then leaves DESDE empty:
.BR "\-\-intereses legal :2024\-12\-31" .
A row whose date cannot be read is refused with its line number.)doc"),
     CAMBIX_DOC(R"doc(with `--csv` and `--intereses`, the column of each row's DESDE, by number or name as `--columna`; `--intereses` then leaves DESDE empty)doc")},
    {{"--columna-hasta"},
     "COL",
     Section::Interest,
     "con --csv e --intereses, la columna de la fecha HASTA\n"
     "de cada fila, como --columna-desde",
     parseInterestToColumn,
     128,
     kCsvOnly,
     CAMBIX_DOC(R"doc(. --intereses deja entonces vacía la fecha HASTA:
.BR "\-\-intereses legal 1998\-06\-30:" .)doc"),
     CAMBIX_DOC(R"doc(With
.B \-\-csv
and
.BR \-\-intereses ,
the column of each row's HASTA, as
.BR \-\-columna\-desde ;
.B \-\-intereses
then leaves HASTA empty:
.BR "\-\-intereses legal 1998\-06\-30:" .)doc"),
     CAMBIX_DOC(R"doc(with `--csv` and `--intereses`, the column of each row's HASTA, as `--columna-desde`; `--intereses` then leaves HASTA empty)doc")},
    {{"--csv"},
     "",
     Section::Csv,
     "lee CSV de la entrada estándar y escribe cada fila tal\n"
     "cual, con una columna más para el resultado",
     setFlag<&Options::csv>,
     100,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Es el CSV de la RFC 4180; véase
.B CSV
más abajo.)doc"),
     CAMBIX_DOC(R"doc(Read CSV (RFC 4180) from standard input; see
.B CSV
below.)doc"),
     CAMBIX_DOC(R"doc(read RFC 4180 CSV from standard input (see below))doc")},
    {{"--columna"},
     "N|NOMBRE",
     Section::Csv,
     "columna del importe: su número (desde 1) o su nombre\n"
     "en la cabecera (por omisión, la primera); el nombre se\n"
     "compara sin los blancos de los extremos y con los\n"
     "acentos escritos de cualquier forma",
     parseColumn,
     120,
     kCsvOnly,
     CAMBIX_DOC(R"doc(. Solo con
.BR \-\-csv .
Los blancos son los espacios, los tabuladores y los espacios duros, y el
nombre se compara en la forma NFC de Unicode, así que un acento escrito como
marca combinante equivale a la letra compuesta. Un nombre que no está en la
cabecera, o un número que pasa de su última columna, es un error de uso,
que se avisa antes de escribir nada; el mensaje enumera las columnas de la
cabecera y nombra la que solo difiere en mayúsculas, acentos o espacios
interiores.)doc"),
     CAMBIX_DOC(R"doc(The amount column: its number, from 1, or its name in the header. Default:
the first. Only with
.BR \-\-csv .
A name is compared without the blanks at either end (spaces, tabs,
no\-break spaces) and in Unicode NFC, so an accent written as a combining
mark matches the composed letter. A name not in the header, or a number
past the header's last column, is a usage error, reported before anything
is written; the message lists the header's columns, and names one that
differs only in capitals, accents or inner blanks.)doc"),
     CAMBIX_DOC(R"doc(the amount column: its number from 1, or its name in the header (the first field of that name, compared without blanks at either end and in Unicode NFC, so a decomposed `De\u0301bito` is `Débito`); all digits means a number. Default 1. Only with `--csv`)doc")},
    {{"--delimitador"},
     "C",
     Section::Csv,
     "delimitador de campos (por omisión «;» con el separador\n"
     "«,» y «,» con «.», y el tabulador con entrada UTF-16;\n"
     "\\t para el tabulador)",
     parseDelimiter,
     110,
     kCsvOnly,
     CAMBIX_DOC(R"doc(. El tabulador es el de omisión con entrada UTF\-16 porque así lo escribe
el «Texto Unicode» de Excel. Solo con
.BR \-\-csv .)doc"),
     CAMBIX_DOC(R"doc(Field delimiter: by default
.B ;
with the decimal separator
.B ,
and
.B ,
with
.BR . ;
.B \et
is the tab; with a UTF\-16 input, the tab is the default, as Excel's
\(lqTexto Unicode\(rq writes it. Only with
.BR \-\-csv .)doc"),
     CAMBIX_DOC(R"doc(field delimiter, one byte, not `"`; `\t` is the tab. Default `;` with the separator `,` and `,` with `.`, and the tab for a UTF-16 input (Excel's "Texto Unicode"). Only with `--csv`)doc")},
    {{"--preambulo", "--preámbulo"},
     "N",
     Section::Csv,
     "hay N líneas antes de la cabecera; se escriben tal cual",
     parsePreamble,
     130,
     kCsvOnly,
     CAMBIX_DOC(R"doc(. Son, por ejemplo, el nombre de un banco, una cuenta y un
periodo, y se cuentan como líneas sin más, lleven las comillas que lleven.
Solo con
.BR \-\-csv .
Una entrada de menos de
.I N
líneas es un error de uso, y no se escribe nada.)doc"),
     CAMBIX_DOC(R"doc(There are
.I N
lines before the header, such as a bank's name, an account and a period.
They are written back unchanged and counted as raw lines, whatever quotes
they hold. Only with
.BR \-\-csv .
An input of fewer than
.I N
lines is a usage error, and nothing is written.)doc"),
     CAMBIX_DOC(R"doc(N lines come before the header (`--preámbulo` is accepted too); they are written back unchanged, counted as raw lines whatever quotes they hold. Only with `--csv`)doc")},
    {{"--sin-cabecera"},
     "",
     Section::Csv,
     "la entrada no tiene cabecera: todas las filas llevan\n"
     "importe, la columna se da por su número y la primera\n"
     "fila dice cuántos campos tienen todas",
     parseHeaderless,
     140,
     kCsvOnly,
     CAMBIX_DOC(R"doc(. No se añade ningún campo de cabecera. Solo con
.BR \-\-csv .)doc"),
     CAMBIX_DOC(R"doc(The input has no header: every row holds an amount, no header field is
added, the column must be given by its number, and the first row sets how
many fields every row has. Only with
.BR \-\-csv .)doc"),
     CAMBIX_DOC(R"doc(the input has no header: every row has an amount, no `Importe (COD)` header field is added, the column must be given by number, and the first row sets how many fields every row has. Only with `--csv`)doc")},
    {{"--codificacion", "--codificación"},
     "C",
     Section::InputAndTotals,
     "codificación de la entrada: {codificacion} (por omisión),\n"
     "{codificaciones}; para\n"
     "leer la cabecera y los importes y para los avisos. Una\n"
     "marca de orden de bytes al principio manda sobre esta\n"
     "opción. La salida conserva los bytes de la entrada",
     parseEncoding,
     150,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. Los nombres se escriben en mayúsculas o no, y de estas formas:
{encodings}.
La marca de orden de bytes (UTF\-8, UTF\-16LE, UTF\-16BE) dice la
codificación en los dos modos, y se escribe de vuelta. El UTF\-16 se pasa a
UTF\-8 al leerlo y la salida se escribe en el mismo UTF\-16; media pareja de
sustitutos, o un byte final suelto, se avisa y se conserva. Así
.B "\-\-columna Observación"
encuentra esa columna en una cabecera en Windows\-1252, y un espacio duro de
Windows\-1252, el byte 0xA0, alrededor de un importe es un blanco.)doc"),
     CAMBIX_DOC(R"doc(The encoding of the input:
{encodings}; the first is the default.
A byte order mark at the start (UTF\-8, UTF\-16LE, UTF\-16BE) says the
encoding whatever this option says, in both modes, and is written back.
UTF\-16 is transcoded to UTF\-8 as it is read and the output written back
in the same UTF\-16; half a surrogate pair, or an odd last byte, is
reported and kept. It is used to read the header's names (so that
.B "\-\-columna Observación"
finds that column in a Windows\-1252 header), to read the amounts (a
Windows\-1252 no\-break space, byte 0xA0, around an amount is a blank) and
to show texts in messages. Standard output keeps the input's bytes
unchanged.)doc"),
     CAMBIX_DOC(R"doc(the input's encoding: {encodings}, the first the default; `--codificación` is accepted too. Used to read the header's names, to read the amounts and to show texts in messages; standard output keeps the input's bytes unchanged. A byte-order mark at the start (UTF-8, UTF-16LE or UTF-16BE) says the encoding whatever this option says; see [Encodings](#encodings))doc")},
    {{"--totales"},
     "",
     Section::InputAndTotals,
     "al final, en la salida de errores: filas leídas,\n"
     "convertidas, rechazadas y sin importe; la suma exacta\n"
     "de los importes, la de los resultados legales, el\n"
     "total convertido de una vez y la diferencia entre ambos.\n"
     "Con --csv, la fila de totales del propio fichero (una\n"
     "celda «Total», «Suma» o «Saldo» y las demás vacías) se\n"
     "convierte y no se suma",
     setFlag<&Options::totals>,
     160,
     !kCsvOnly,
     CAMBIX_DOC(R"doc(. La salida estándar no cambia. No cuentan como filas leídas la cabecera y
el preámbulo de un CSV ni sus líneas en blanco. La suma de los importes
leídos está en la moneda de origen, y la de los resultados legales en la
subunidad de destino; el total convertido de una vez es esa suma exacta,
convertida y redondeada una sola vez, y la diferencia, la suma de los
resultados menos el total convertido de una vez. Sus cifras son siempre
las legales, también con
.B \-\-cortado
o
.BR \-\-exacto .)doc"),
     CAMBIX_DOC(R"doc(At the end, on standard error, a summary; standard output does not change.
It gives the rows read (neither a CSV's header and preamble nor its blank
lines count), those converted, those refused and those without an amount;
the exact sum of the amounts read, in the source currency; the sum of the
lawful results, in the target's sub\-unit; the total converted at once
(that exact sum, converted and rounded once); and the difference, the sum
of the results minus the total at once. Its figures are always the lawful
ones, even with
.B \-\-cortado
or
.BR \-\-exacto .)doc"),
     CAMBIX_DOC(R"doc(at the end, a summary on standard error (see [Totals](#totals)); standard output is unchanged)doc")},
    {{"--ayuda", "-h", "--help"}, "", Section::Answers, "muestra esta ayuda", setFlag<&Options::help>, 170, !kCsvOnly,
     CAMBIX_DOC(R"doc(. Dice cómo se usa, con las monedas, el tipo, la forma del resultado y la
triangulación en vigor, y termina.)doc"),
     CAMBIX_DOC(R"doc(Print the usage, with the currencies, rate, kind of result and
triangulation in force, and exit.)doc"),
     CAMBIX_DOC(R"doc(usage, with the directions, rate, result and triangulation in force)doc")},
    {{"--version", "--versión"}, "", Section::Answers, "muestra la versión", setFlag<&Options::version>, 180, !kCsvOnly,
     CAMBIX_DOC(R"doc( y termina.)doc"),
     CAMBIX_DOC(R"doc(Print the version and exit.)doc"),
     CAMBIX_DOC(R"doc(the version)doc")},
};
// clang-format on

constexpr std::size_t kOptionCount = std::size(kOptions);

// Looks for the exact name, accents and capitals included, with no abbreviations: "--col" is
// unknown. The pointer returned is into `kOptions`, which parseOptions() needs to turn it into the
// row's index by subtraction.
const OptionSpec* findOption(std::string_view name)
{
    for (const OptionSpec& option : kOptions)
        for (std::string_view n : option.names)
            if (!n.empty() && n == name)
                return &option;
    // Null is the caller's cue for "opción desconocida"; parseOptions() tests it before it reads
    // any field of the row.
    return nullptr;
}

// The usage error reported: of those found, the one of lowest rank, and of
// equal ranks the first found. The rest of the command line is still read,
// so that --ayuda and --version are answered whatever else it holds.
struct FirstError {
    // Refers to the error inside the result being built, so the winning message is in place as
    // soon as it is found. Whether it is empty also tells if there has been an error at all.
    std::string& text;
    // Has a meaning only once `text` holds a message: the first error is taken whatever its rank,
    // so the 0 here is never compared with anything.
    int rank = 0;
    // Takes a parser's or a check's answer as it comes, "" included, so that callers need no test
    // of their own. A later error can displace an earlier one: a bad --columna (rank 120) found
    // among the rows gives way to the two currencies being the same (rank 25), which check() finds
    // afterwards.
    void operator()(int rankOfThis, std::string message)
    {
        // `>=` rather than `>` keeps the first of two errors of equal rank. It also means that an
        // error of the command line, whose rank is 0, is final: nothing found later has a lower
        // one.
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
// The rows of --intereses end at rank 5 and --de starts at 10, so what is wrong across the
// interest options is reported before any complaint about the currencies.
constexpr int kInterestRank = 6; // after the rows of --intereses
// Below the rank of the months: when the file of figures is refused, that is the cause, and a
// complaint about a month would only hide it.
constexpr int kIpcDataRank = 23; // after --datos-ipc and --ipc
// Shared by all that can be wrong with the two months. Among several the first found is reported,
// so here the order of the tests in checkIpc() matters, HASTA being read before DESDE.
constexpr int kIpcMonthRank = 24;
// Between the ranks of --a (20) and --tasa (30), so an unknown currency is reported first: its
// null currency has been replaced by a default, and a clash with that default says nothing about
// what was typed.
constexpr int kSameCurrencyRank = 25; // after --de and --a
constexpr int kNotUpdatableRank = 26;
constexpr int kCurrencyColumnWithFromRank = 27;
// Between --tasa (30) and --triangulacion (40): a rate that cannot be read is reported as such,
// before the question of whether it applies to this conversion.
constexpr int kRateWithoutPesetaRank = 35; // after --tasa
// Higher than the rank of the rate without pesetas, which would therefore win if both were raised.
// checkIpc() avoids it by dropping the rate once it has complained.
constexpr int kIpcWithRateRank = 36;
// Lower than the next rank, that of the triangulation with --ipc, so checkIpc() has to drop the
// triangulation for its own, more precise message to stand.
constexpr int kTriangulationWithTheEuroRank = 45; // after --triangulacion
constexpr int kIpcWithTriangulationRank = 46;
// Between --exacto (60) and --en-letra (70), so with --ipc, --cortado and --en-letra together the
// clash with --ipc is the one reported.
constexpr int kIpcWithOtherOutputRank = 65; // after --cortado and --exacto
// The highest rank of a row is 212. From here on come errors about how options combine, which are
// worth reporting only when each option is right by itself. A new row must keep below this number
// for that to hold.
constexpr int kCsvOnlyRank = 1000;          // after every row
constexpr int kHeaderlessColumnByNameRank = 1010;
constexpr int kCsvAmountsInArgumentsRank = 1020;
constexpr int kWithoutIpcRank = 1030;
// The last of all: any other error found, in a row or across rows, is reported before what
// checkAnnual() answers.
constexpr int kAnnualRank = 1040;

// "último" (or "ultimo"), in any case: the last month of the data in use.
bool isLatestWord(std::string_view text)
{
    // Folds the capitals of the text into a copy and compares that, so "ÚLTIMO", "Último" and
    // "ULTIMO" are all the word. Only ASCII letters and Ú are folded: no other letter can turn up
    // in it.
    std::string folded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Ú takes two bytes in UTF-8 and has to be seen as a pair: byte by byte, neither half is
        // an ASCII capital and both would be copied as they are, so "ÚLTIMO" would not match.
        if (text.substr(i).starts_with("\u00da")) { // Ú
            folded += "\u00fa";
            // Skips the second byte of the letter; the loop's own step takes care of the first.
            ++i;
        } else {
            // Compares with 'A' and 'Z' instead of calling std::tolower, whose answer depends on
            // the locale and which needs care with bytes above 127. Such bytes are copied
            // unchanged.
            folded += text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        }
    }
    return folded == "último" || folded == "ultimo";
}

// What the command line gave each row of the table.
struct Given {
    // Needed apart from the value, since a flag that was given has "" as its value, the same as an
    // option that was not.
    bool present = false;
    // For an option of one word, a view of the argument. For one of several, a view of the joined
    // text in parseOptions(), which lives only until that function returns.
    std::string_view value;                  // "" for a flag
    // Filled only for options marked as repeatable, in the command line's order, and parsed after
    // `value`. For the others a second value is either the same one or an error.
    std::vector<std::string_view> more = {}; // a repeatable option's later values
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
    // Currencies are compared by address here and in check(), so the object that price_index
    // refers to has to be the very one that legal::findCurrency() points at; an equal copy would
    // be refused below as a currency that cannot be updated.
    const auto inForce = [](price_index::Month month) { return &price_index::currencyInForce(month); };
    // parseIpc() has reported a range without exactly one colon, but the checks run all the same.
    // Without a colon the whole text counts as DESDE and HASTA is empty; the tests against npos
    // below keep that from being reported as a month left out.
    const std::size_t colon = ipc.range.find(':');
    const std::string_view fromText = ipc.range.substr(0, colon);
    const std::string_view toText = colon == std::string_view::npos ? "" : ipc.range.substr(colon + 1);
    // Null when the file given with --datos-ipc was refused. No month can be read then, so both
    // stay unset, and the file's error is the only one raised about the data.
    const price_index::Series* series = ipc.data.series ? &*ipc.data.series : nullptr;
    if (!series)
        fail(kIpcDataRank, ipc.data.error);
    // Reads one side of the range, and is silent in two cases: without a series, and for an empty
    // side, which the three tests below judge. Any other text gives either a month or an error.
    const auto month = [&](std::string_view text) -> std::optional<price_index::Month> {
        if (!series || text.empty())
            return std::nullopt;
        // Tried before the month's parser, which would refuse the word. It is resolved here, so
        // from this point on an update to "último" is the same as one to the month it stands for.
        if (isLatestWord(text)) {
            // Kept as the user typed it, since the month it meant is named later. If both sides
            // use the word the second one read stays, that of DESDE, and the month is the same for
            // both.
            ipc.latestWord = text;
            return series->last();
        }
        // The command line takes only AAAA-MM, whereas the cells of a column of months may be
        // written in many more ways. It is the series that reads it, so a well-written month
        // outside the data is refused here too.
        const price_index::Result<price_index::Month> read = series->month(text, price_index::MonthForm::Iso);
        if (read)
            return *read;
        // monthMessage() adds why the user's own file of figures was set aside, when the month
        // refused is one that only such a file could have given.
        fail(kIpcMonthRank, "--ipc: " + monthMessage(ipc.data, read.error()));
        return std::nullopt;
    };
    // The case of "2001-05:". HASTA is needed with or without a column of months, so there is no
    // other condition.
    if (toText.empty() && colon != std::string_view::npos)
        fail(kIpcMonthRank, "a --ipc le falta el mes al que se actualiza: --ipc " + std::string(kIpcRange) + ".");
    // With a month in each row, a DESDE in the range would be a second answer to the same
    // question. The message shows how to write it: for "2001-05:2021-05" it suggests "--ipc
    // :2021-05".
    if (options.layout.monthColumn && !fromText.empty())
        fail(kIpcMonthRank, "con --columna-mes cada importe se actualiza desde el mes de su fila: dé solo el mes "
                            "final, --ipc :"
                                + std::string(toText) + ".");
    // The opposite case, ":2021-05" without a column of months: nothing says from when to update,
    // so the message offers both ways out, a full range or the column.
    if (!options.layout.monthColumn && fromText.empty() && colon != std::string_view::npos)
        fail(kIpcMonthRank, "a --ipc le falta el mes del importe: --ipc " + std::string(kIpcRange)
                                + "; o, con --csv, --columna-mes y --ipc :HASTA.");
    // HASTA is read first. Since both sides report with the same rank and the first error found is
    // kept, two bad months are reported by this one.
    const std::optional<price_index::Month> to = month(toText);
    if (to)
        ipc.to = *to;
    // With a column of months `ipc.from` stays empty, and that is how the rest of the code knows
    // that there is no single starting month, and so no single variation.
    if (!options.layout.monthColumn)
        ipc.from = month(fromText);
    // Both months are set only if there was a series to read them, so `series` cannot be null
    // inside. The variation is worked out once for all the amounts; from May 2001 to May 2021 it
    // is the 44,6 % of the manual's example.
    if (ipc.from && to)
        if (const auto variation = price_index::variation(*series, *ipc.from, *to))
            ipc.variation = *variation;

    // Without --de each amount may say its own currency, by its unit or its row's column, and
    // `currencyRead` records that. What goes in `plan.from` is then only what an amount without a
    // unit is taken to be in.
    if (!plan.from) {
        ipc.currencyRead = true;
        // For 2001-05 that is the peseta, for 2021-05 the euro. With a column of months there is
        // no single month to ask about, so the peseta fills the place: the plan must have a
        // currency, as it is dereferenced below.
        plan.from = ipc.from ? inForce(*ipc.from) : peseta;
    } else if (options.layout.currencyColumn) {
        // Tested only when --de was given, as `plan.from` is still null otherwise. The two answers
        // contradict each other as soon as one row is in another currency, so they are refused
        // before any row is read.
        fail(kCurrencyColumnWithFromRank, "--columna-moneda da la moneda de cada fila, y --de la de todas: no van "
                                          "juntos.");
    }
    // An update to 2026-09 gives euros and one to 1995-01 pesetas, unless --a says otherwise. When
    // HASTA could not be read the euro stands in, so that the plan is complete in spite of the
    // error.
    if (!plan.to)
        plan.to = to ? inForce(*to) : euro;
    // --de and --a accept any currency the library converts, but an update only deals with these
    // two. If neither side will do, the first one, --de's, is reported, since both have the same
    // rank.
    for (const legal::Currency* currency : {plan.from, plan.to}) {
        if (currency != peseta && currency != euro) {
            // An error made by hand, so that the sentence is the one the price index library uses
            // for the same refusal elsewhere.
            price_index::Error error;
            error.fault = price_index::Fault::NotUpdatable;
            error.text = std::string(currency->code);
            fail(kNotUpdatableRank, price_index::message(error));
        }
    }
    // Both rates come straight from the currencies' table: an update never uses a rate of the
    // user's, which is refused just below.
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    if (options.pesetaRate) {
        fail(kIpcWithRateRank, "--tasa no va con --ipc: la actualización convierte a la tasa fija, "
                                   + conversion::rateText(peseta->rate, ",", conversion::RateDecimals::AsNeeded)
                                   + " pesetas por euro.");
        // Dropped once reported. check() would otherwise go on to find that an update from euros
        // to euros has no pesetas, with a rank of 35 that displaces this message's 36, and would
        // pass the rate on to setRates().
        options.pesetaRate.reset();
    }
    if (plan.triangulation) {
        fail(kIpcWithTriangulationRank, "--triangulacion no va con --ipc, que solo actualiza pesetas y euros.");
        // Dropped for the same reason: with the euro on either side check() would raise its own
        // error about the triangulation, of rank 45 against 46 here, and the user would not be
        // told that --ipc is what rules it out.
        plan.triangulation.reset();
    }
    // By now `output` is final, as the rows of --cortado and --exacto have been parsed. An output
    // other than Lawful can only come from one of them, which is what the message needs to name
    // it.
    if (plan.output != legal::Output::Lawful)
        fail(kIpcWithOtherOutputRank, otherResultMessage("--ipc da el importe legal actualizado", plan.output));
}

// Two of the columns the command line numbers that are one: the amount,
// the month and the currency each have their own. The message, or "".
std::string sameColumns(const CsvLayout& layout)
{
    // A column as the comparison needs it: the role supplies the words for the message, and
    // `given` keeps a column that nobody asked for out of the comparison, whatever its number
    // holds.
    struct Numbered {
        ColumnRole role;
        bool given;
        long number;
    };
    // The amount is counted as given without asking, since it has a column in any case: by default
    // it is the first, so "--columna-mes 1" alone already clashes with it.
    const Numbered columns[] = {
        {kAmountColumn, true, layout.columnNumber},
        {kMonthColumn, layout.monthColumn, layout.monthColumnNumber},
        {kCurrencyColumn, layout.currencyColumn, layout.currencyColumnNumber},
    };
    // Goes through each pair once, with the amount first. A number of 0 is a column given by name,
    // which can only be placed once the header is read, so a pair with a name in it is not judged
    // here. "--columna 3 --columna-mes 3" is reported; "--columna 3 --columna-mes Fecha" is not.
    for (std::size_t a = 0; a < std::size(columns); ++a)
        for (std::size_t b = a + 1; b < std::size(columns); ++b)
            if (columns[a].given && columns[b].given && columns[a].number != 0
                && columns[a].number == columns[b].number)
                return sameColumnMessage(columns[b].role, columns[a].role, columns[a].number);
    return {};
}

// The order of the steps matters. What has to tell a given currency from a default runs first;
// then the data are loaded and the months read; then the defaults complete the plan, and only then
// can rates and triangulation be judged. Errors do not cut it short: each step that refuses
// something also leaves the options in a state the next can use, because the help may still have
// to be printed.
void check(const std::array<Given, kOptionCount>& given, Options& options, FirstError& fail)
{
    legal::Plan& plan = options.plan;
    const legal::Currency* peseta = legal::findCurrency("ESP");
    const legal::Currency* euro = legal::findCurrency("EUR");
    // Before the defaults further down, which would make it impossible to tell whether --de and
    // --a were given.
    fail(kInterestRank, checkInterest(options));
    // A plain conversion never touches the file of figures, so a damaged one cannot disturb it.
    // The help needs the data because it says up to which month they go, and `options.help` is
    // already set at this point, as the rows have been parsed.
    if (options.ipc.on || options.annual.on || options.help)
        options.ipc.data = loadIpcData(options.ipc.dataFile);
    // After the data are loaded and before the currencies' defaults are set, so that both the
    // series and what --de really said are there to be looked at. It gets isLatestWord() as an
    // argument, so that "último" is recognised in the same way in both options.
    fail(kAnnualRank, checkAnnual(options, isLatestWord));
    // An update has its own rules for the currencies, so checkIpc() fills in both before the
    // conversion's defaults below, which then find nothing to do.
    if (options.ipc.on) {
        checkIpc(options, fail);
    } else {
        // Without --ipc the column would be accepted and never used, and the user would take a
        // plain conversion for an update; hence an error.
        if (options.layout.monthColumn)
            fail(kWithoutIpcRank, onlyWithMessage(kMonthColumn.option, "--ipc :HASTA"));
        if (options.layout.currencyColumn)
            fail(kWithoutIpcRank, onlyWithMessage(kCurrencyColumn.option, "--ipc"));
        // --anual works with the same figures, so it makes the file valid as well. The sentence
        // names --ipc alone.
        if (!options.ipc.dataFile.empty() && !options.annual.on)
            fail(kWithoutIpcRank, onlyWithMessage("--datos-ipc", "--ipc"));
    }
    // --de first, because --a's default is worked out from it. With neither given the result is
    // ESP to EUR; with --a ESP it is EUR to ESP; with any other --a the source is the peseta.
    if (!plan.from)
        plan.from = plan.to == peseta ? euro : peseta;
    // With --de EUR the target is the peseta; with any national currency it is the euro. So after
    // these two steps both pointers are set, and a default on its own never makes them equal.
    if (!plan.to)
        plan.to = plan.from == euro ? peseta : euro;
    // An update may start and end in the same currency, as from 2010 to 2020 in euros, so only a
    // plain conversion is refused.
    if (plan.from == plan.to && !options.ipc.on) {
        fail(kSameCurrencyRank,
             "la moneda de origen y la de destino son la misma (" + std::string(plan.from->code) + ").");
        // Puts in a different target so that what follows, the help included, describes a
        // conversion that exists. "--de EUR --a EUR" goes on as EUR to ESP, and any other repeated
        // currency as a conversion to the euro.
        plan.to = plan.from == euro ? peseta : euro;
    }
    // Judged only now, when the defaults are known: "--tasa 160" alone is right, since the source
    // is then the peseta.
    if (options.pesetaRate && plan.from != peseta && plan.to != peseta)
        fail(kRateWithoutPesetaRank, "--tasa cambia la tasa de la peseta, y esta conversión no usa pesetas.");
    // Has to wait until both currencies are final, since each one's rate depends on which it is.
    // With --ipc the user's rate has been dropped by then, so the table's rates are used.
    legal::setRates(plan, options.pesetaRate);
    // An intermediate amount in euros exists only between two national currencies. With the euro
    // on one side there is nothing to round in between, and accepting the option would suggest an
    // effect it does not have.
    if (plan.triangulation && (legal::isEuro(*plan.from) || legal::isEuro(*plan.to))) {
        fail(kTriangulationWithTheEuroRank,
             "--triangulacion solo se aplica entre dos monedas nacionales, y esta conversión es con el euro.");
        // Cleared after the error so that the plan stays consistent with a conversion that has no
        // intermediate amount.
        plan.triangulation.reset();
    }

    // Derived here because it depends on the final separator, which may come from the locale or
    // from --separador. The point of the pairing is that the decimal separator never splits a
    // field: a comma gives ";" and a point gives ",".
    if (!options.layout.delimiterChosen)
        options.layout.delimiter = plan.decimalSeparator == ',' ? ';' : ',';
    // Named in the table's order, whatever the rows' ranks.
    if (!options.csv) {
        // `given` and `kOptions` share their indices, one place for each row. The first option
        // found is enough, since the others would have the same rank and be dropped.
        for (std::size_t i = 0; i < kOptionCount; ++i) {
            if (kOptions[i].csvOnly && given[i].present) {
                fail(kCsvOnlyRank, onlyWithMessage(kOptions[i].names[0], "--csv"));
                break;
            }
        }
    }
    // "la columna del mes": which column, as the message names it.
    const auto byName = [&](std::string_view column, std::string_view name) {
        // All the columns given by name share this sentence and this rank, so among several the
        // first one tested below is reported. Without a header there are no names to look for,
        // only positions.
        fail(kHeaderlessColumnByNameRank,
             "sin cabecera, " + std::string(column) + " se da por su número, no por su nombre (" + quoted(name) + ").");
    };
    // Needs no flag, unlike the ones that follow: the number is 0 only if --columna was given with
    // a name.
    if (options.layout.headerless && options.layout.columnNumber == 0)
        byName("la columna", options.layout.columnName);
    // The flag is tested along with the number, because an option that was not given may hold a 0
    // too.
    if (options.layout.headerless && options.layout.monthColumn && options.layout.monthColumnNumber == 0)
        byName("la columna del mes", options.layout.monthColumnName);
    if (options.layout.headerless && options.layout.currencyColumn && options.layout.currencyColumnNumber == 0)
        byName("la columna de la moneda", options.layout.currencyColumnName);
    // The dates of the debts follow the same rule, although they are kept with the interest
    // options and not in the layout.
    if (options.layout.headerless && options.interest.fromColumn && options.interest.fromColumnNumber == 0)
        byName("la columna de DESDE", options.interest.fromColumnName);
    if (options.layout.headerless && options.interest.toColumn && options.interest.toColumnNumber == 0)
        byName("la columna de HASTA", options.interest.toColumnName);
    // Uses the rank of the columns by name, so if one of those was reported just above it stays.
    // Runs whether or not there is a header, as it looks at numbers only.
    if (const std::string same = sameColumns(options.layout); !same.empty())
        fail(kHeaderlessColumnByNameRank, same);
    // Refused rather than ignored, since the user would expect to see these amounts converted. It
    // also catches a file's name written without the "<": it is quoted in the message, which says
    // where the input is read from.
    if (options.csv && !options.amounts.empty())
        fail(kCsvAmountsInArgumentsRank, "con --csv los importes se leen de la entrada estándar, no de los argumentos ("
                                             + quoted(options.amounts.front()) + ").");
}

// The help's words for what the conversion library and the tables hold:
// see OptionSpec.
std::string substituted(std::string_view text)
{
    // Lists the currencies without a sub-unit from the library's own table, as codeList() does for
    // all of them, so the help cannot fall behind it.
    std::string whole;
    for (const legal::Currency& currency : legal::currencies())
        if (currency.decimals == 0)
            whole += (whole.empty() ? "" : ", ") + std::string(currency.code);
    // Built anew at each call, which is cheap enough for a help page. A key that is not here, such
    // as "{encodings}", is left in the text as it is, and the same goes for any other braces.
    const std::pair<std::string_view, std::string> substitutions[] = {
        {"{tasa}", conversion::rateText(legal::findCurrency("ESP")->rate, ",", conversion::RateDecimals::AsNeeded)},
        {"{min}", std::to_string(legal::kMinTriangulationDecimals)},
        {"{max}", std::to_string(legal::kMaxTriangulationDecimals)},
        {"{enteras}", whole},
        {"{siglo}", std::string(price_index::kTwoDigitYearRule)},
        {"{fichero}", std::string(kUserIpcFileHelp)},
        {"{codificacion}", std::string(encodingName(Encoding::Utf8))},
        {"{codificaciones}", encodingList(" o ", 1)},
    };
    std::string result(text);
    // Replaces a key as many times as it appears, searching from the start each time. So no value
    // may contain its own key, or the inner loop would never end; a value that contains a key
    // further down the list has that one replaced in its turn.
    for (const auto& [key, value] : substitutions)
        for (std::size_t at = result.find(key); at != std::string::npos; at = result.find(key))
            result.replace(at, key.size(), value);
    return result;
}

// Where --ayuda starts an option's help, and how wide its lines may go.
constexpr std::size_t kHelpColumn = 22;
// The lengths compared with it are in bytes, so an accented letter counts as two and a line may be
// broken slightly before it is full, but never after.
constexpr std::size_t kWidth = 79;

// An option as --ayuda lists it: the names it shows in the first column,
// and its help, unindented, with the long names it is also known by.
struct HelpEntry {
    // The first name and the short aliases only; a long alias, such as the accented spelling, is
    // mentioned in `help` instead. They are views of the table's constants, valid for the whole
    // run.
    std::vector<std::string_view> names;
    std::string column; // "--ayuda, -h", "--de COD"
    std::string help;
};

// Shared by the help and the documentation, so that both show the same names and the same words.
// For --ayuda, whose aliases are -h and --help, the column is "--ayuda, -h" and the help "muestra
// esta ayuda (también --help)".
HelpEntry helpEntry(const OptionSpec& option)
{
    HelpEntry entry;
    entry.names.push_back(option.names[0]);
    entry.column = std::string(option.names[0]);
    std::string alsoNamed;
    // Stops at the first empty place, so a name written after one would be recognised on the
    // command line but not shown.
    for (std::size_t k = 1; k < option.names.size() && !option.names[k].empty(); ++k) {
        const std::string_view alias = option.names[k];
        // A length of two means a dash and a letter. Such a name fits in the first column; a long
        // one would push the help's text to the right.
        if (alias.size() == 2) { // a short one, "-h", beside the long
            entry.names.push_back(alias);
            entry.column += ", " + std::string(alias);
        } else {
            alsoNamed += (alsoNamed.empty() ? "" : ", ") + std::string(alias);
        }
    }
    // After the aliases, so that the value is seen to belong to the option whichever of its names
    // is used.
    if (!option.valueName.empty())
        entry.column += " " + std::string(option.valueName);
    // The keys are replaced before the length of the last line is measured below, since a key and
    // its value rarely have the same length.
    entry.help = substituted(option.help);
    if (!alsoNamed.empty()) {
        const std::string also = "(también " + alsoNamed + ")";
        // Where the last line starts: after the last line break or, when there is none, at 0. Only
        // that line counts, as the note about the other names goes at its end.
        const std::size_t lastLine = entry.help.rfind('\n') == std::string::npos ? 0 : entry.help.rfind('\n') + 1;
        // The 1 is the blank between them. For --version it is 22 + 19 + 1 + 21 = 63 bytes, within
        // the 79, so "(también --versión)" stays on the line; otherwise it gets one of its own.
        if (kHelpColumn + (entry.help.size() - lastLine) + 1 + also.size() <= kWidth)
            entry.help += " " + also;
        else
            entry.help += "\n" + also;
    }
    return entry;
}

} // namespace

// Works in three steps: the arguments are sorted into amounts and one slot for each row of the
// table; then the rows given are parsed in the table's order; then check() looks at them together.
// None of them stops at an error. The options keep views of argv rather than copies, so argv has
// to outlive the result.
Parsed parseOptions(int argc, char** argv, DefaultSeparator localeSeparator)
{
    Parsed parsed;
    Options& options = parsed.options;
    // Tied to the error of the result, so whatever is reported from here on, by a parser or by
    // check(), competes for that one place.
    FirstError fail{parsed.error};
    // One slot for each row, at the row's index, all of them not present at first. Collecting
    // before parsing is what makes the order on the command line irrelevant to the parsers.
    std::array<Given, kOptionCount> given;
    // The values of several words, joined: the parsers read them before
    // this function returns, and keep nothing of them.
    std::deque<std::string> joined;
    // Set by "--" and never cleared: everything after it is an amount, even "--csv" or a second
    // "--".
    bool onlyAmounts = false;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An empty argument is taken as an amount and not dropped, so it keeps its place among the
        // results; its length is tested before its first character is read. A lone "-" is an
        // amount too.
        if (onlyAmounts || arg.empty() || arg[0] != '-' || arg == "-" || looksLikeAmount(arg)) {
            options.amounts.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyAmounts = true;
            continue;
        }
        // Cuts at the first "=", so the value may hold others. Without one, `equals` is npos and
        // the name is the whole argument, with the value in the next.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionSpec* option = findOption(name);
        const bool flag = option && option->valueName.empty();
        // A flag with a value, such as "--csv=no", is refused as unknown: accepted as --csv it
        // would do the opposite of what was asked. `option` is tested first, as it is null for an
        // unknown name.
        if (!option || (flag && equals != std::string_view::npos)) {
            fail(kCommandLineRank, "opción desconocida " + quoted(arg) + ".");
            continue;
        }
        // The distance from the start of the table is the row's index. All the names of an option
        // lead to one slot, so "--preambulo 2 --preámbulo 3" is seen as one option given twice.
        Given& slot = given[std::size_t(option - kOptions)];
        // Repeating a flag is harmless, so there is no test for it: the slot just stays marked.
        if (flag) {
            slot.present = true;
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            // Taken whatever it looks like, so a value may start with a dash. "--de --csv"
            // therefore gives --de the value "--csv", which its parser refuses as a currency.
            value = argv[++i];
        } else {
            fail(kCommandLineRank, "a la opción " + std::string(name) + " le falta su valor.");
            continue;
        }
        // A value of several words ("legal|demora|procesal DESDE:HASTA")
        // takes as many arguments, which its parser gets joined by a space.
        const auto words = std::count(option->valueName.begin(), option->valueName.end(), ' ') + 1;
        // Collects the words with one blank between them, which is the form the parser splits
        // again: "legal" and "1998-06-30:2002-03-15" become "legal 1998-06-30:2002-03-15". For an
        // option of one word it is not used.
        std::string whole(value);
        bool complete = true;
        for (auto k = 1; k < words && complete; ++k) {
            // Asked again for each word, because the command line may end after any of them.
            // `complete` then ends the loop and leads to a message that shows the whole form the
            // value takes.
            complete = i + 1 < argc;
            if (!complete)
                break;
            const std::string_view next = argv[++i];
            // An empty word spoils the whole value. Making `value` empty lets the test below
            // report it, as the joined text would not be empty and would pass.
            if (next.empty())
                value = next;
            whole += ' ';
            whole += next;
        }
        if (!complete) {
            fail(kCommandLineRank, "a la opción " + std::string(name) + " le falta un valor: lleva "
                                       + std::string(option->valueName) + ".");
            continue;
        }
        // No parser gets an empty value from an option that takes one. They count on it: an empty
        // --datos-ipc, for instance, could not be told from one that was not given.
        if (value.empty()) {
            fail(kCommandLineRank, "la opción " + std::string(name) + " lleva un valor, y está vacío.");
            continue;
        }
        if (words > 1) {
            // A deque never moves the elements it holds when one is added at its end, so the views
            // of earlier texts stay valid. In a vector a growth would move the strings, and a view
            // of a short one, stored inside the string itself, would be left dangling.
            joined.push_back(std::move(whole));
            value = joined.back();
        }
        // Comes before the test for different values, which would refuse a second payment. Equal
        // values are kept too: two payments of the same amount on the same day are two payments.
        if (slot.present && option->repeatable) {
            slot.more.push_back(value);
            continue;
        }
        // The same value twice is accepted, since it leaves no doubt about what is wanted. Of two
        // different ones the first is kept. Values are compared as text, so "--columna 1" and
        // "--columna 01" count as different.
        if (slot.present && slot.value != value) {
            fail(kCommandLineRank, "la opción " + std::string(option->names[0]) + " se da dos veces, con "
                                       + quoted(slot.value) + " y con " + quoted(value) + ": déjela una sola vez.");
            continue;
        }
        // Also reached when the same value is repeated, where it changes nothing. `more` becomes
        // empty here, which loses nothing, as a repeatable option that is already present never
        // gets this far.
        slot = {true, value};
    }

    // Set before the rows are parsed, so that --separador overrides it. Done afterwards it would
    // undo the user's choice.
    options.plan.decimalSeparator = localeSeparator.separator;
    // Only a comma that the locale itself writes counts as chosen. A locale with a point and the
    // absence of any locale both give Default, the case in which more amounts are held to be
    // ambiguous.
    options.plan.separatorChoice =
        localeSeparator.chosen ? legal::SeparatorChoice::CommaLocale : legal::SeparatorChoice::Default;
    // The table's order, not that of the command line: parseExact() and parseInWords() look at
    // what the rows above them have set. Moving a row can therefore change which clashes are
    // found.
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        if (!given[i].present)
            continue;
        // An earlier error does not stop the parsing: the ranks decide which one is reported. An
        // option that is refused leaves its setting at a default or at a value the later steps can
        // use.
        fail(kOptions[i].rank, kOptions[i].parse(given[i].value, options));
        // The later values of a repeatable option, in the order they were given. They report with
        // the rank of their row, so the first bad one is the one told.
        for (std::string_view more : given[i].more)
            fail(kOptions[i].rank, kOptions[i].parse(more, options));
    }
    // Runs even when there is already an error. It is what makes the plan complete, and helpText()
    // dereferences both currencies.
    check(given, options, fail);
    return parsed;
}

// What the documentation is made from: the same names and help that --ayuda prints, and the texts
// that only the manual pages and the web page show. In the build for the web page those are empty.
std::vector<OptionDoc> optionDocs()
{
    std::vector<OptionDoc> docs;
    for (const OptionSpec& option : kOptions) {
        HelpEntry entry = helpEntry(option);
        // The fields go by position, so their order has to be that of OptionDoc: names, value,
        // help, Spanish page, English page and web page. Most of them are texts, and two that were
        // swapped would still compile.
        docs.push_back({std::move(entry.names), option.valueName, std::move(entry.help), substituted(option.manualEs),
                        substituted(option.manualEn), substituted(option.docsEn)});
    }
    return docs;
}

// Describes the settings in force, so the options have to come from parseOptions(): it needs both
// currencies set, and the IPC data loaded, which check() does when the help is asked for. "--ayuda
// --de EUR" thus shows the conversion from euros to pesetas.
std::string helpText(const Options& options)
{
    const legal::Plan& plan = options.plan;
    const char sep = plan.decimalSeparator;
    const std::string point(1, sep);
    // The one of the two characters that is not the decimal separator, the same rule the amounts
    // are read by.
    const std::string thousands(1, sep == ',' ? '.' : ',');
    // A tab would be invisible in the help, so it is shown as \t, which is also how --delimitador
    // takes it.
    const std::string delimiter = options.layout.delimiter == '\t' ? "\\t" : std::string(1, options.layout.delimiter);

    // One rate for each side that is not the euro: "1 EUR = 166,386 ESP" for pesetas to euros, and
    // two, joined by "; ", between two national currencies.
    std::string rateLine;
    for (const legal::Currency* currency : {plan.from, plan.to}) {
        if (legal::isEuro(*currency))
            continue;
        // From the plan and not from the currency, so that a rate given with --tasa is the one
        // shown.
        const legal::Rate rate = currency == plan.from ? plan.fromRate : plan.toRate;
        if (!rateLine.empty())
            rateLine += "; ";
        rateLine += "1 EUR = " + conversion::rateText(rate, point, conversion::RateDecimals::AsNeeded) + " "
                    + std::string(currency->code);
    }

    // Three cases, tested in this order: with the euro on one side there is no intermediate amount
    // at all; otherwise it is rounded if --triangulacion was given, and kept exact if not.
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
        // The decimals are those of the target's sub-unit: 2 for the euro, 0 for the peseta.
        result = "el importe legal, redondeado a " + std::to_string(plan.to->decimals) + " decimales";
        break;
    case legal::Output::Exact: result = "el valor con 15 cifras significativas (--exacto)"; break;
    case legal::Output::Cut: result = "el texto de la ventana, cortado a tres decimales (--cortado)"; break;
    }

    // The two lists at the end of the help. All that is not without decimals goes to this one,
    // under the heading of two decimals, so a currency with another number of them would need a
    // heading of its own.
    std::string withCents;
    std::string whole;
    for (const legal::Currency& currency : legal::currencies()) {
        std::string& list = currency.decimals == 0 ? whole : withCents;
        // Each code brings its blank before it, so the list can follow the colon of its heading
        // directly.
        list.push_back(' ');
        list.append(currency.code);
    }

    std::string text = std::string("Uso: ") + std::string(kProgram) + " [opciones] [IMPORTE...]\n" + "     "
                       + std::string(kProgram) + " [opciones] --csv < ENTRADA.csv\n"
                       + "\n"
                         "Convierte importes entre el euro y las monedas que sustituyó, con los tipos\n"
                         "fijos de conversión y el redondeo que marca la ley. Escribe un resultado por\n"
                         "línea. Sin importes en los argumentos, lee un importe por línea de la entrada\n"
                         "estándar. Una opción dada dos veces ha de llevar las dos el mismo valor.\n";
    // A part of the help: its title, then the options of its section, then what has to be said
    // about all of them together.
    struct SectionText {
        Section section;
        std::string_view title;
        std::string_view trailer;
    };
    // The order here is the order of the help. A title or a trailer may be empty: the last section
    // has neither, so --ayuda and --version come after just a blank line.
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
        {Section::Annual, "Actualizaciones anuales de una renta o una pensión:\n",
         "  Con --csv, cada fila es un documento: su importe (--columna), su primer\n"
         "  mes y su mes de referencia; cada fila de la tabla lleva delante la línea\n"
         "  de su documento, en la columna «Línea». Un documento que no se puede\n"
         "  actualizar se rechaza con su línea y su motivo.\n"},
        {Section::Interest, "Intereses (legal del dinero, de demora tributario y procesal):\n",
         "  La salida es CSV, Desde;Hasta;Días;Base;Tipo;Capital;Intereses;Moneda: una\n"
         "  fila por tramo (un mismo tipo, año y capital), una por pago y la última,\n"
         "  Total, con todos los intereses; con --csv, cada una tras el número de\n"
         "  línea de su deuda. El cambio de moneda, el redondeo, la regla del tipo\n"
         "  de demora y los tipos sin confirmar se escriben en la salida de errores.\n"
         "  El capital está en la moneda en vigor en DESDE, salvo --de; no van con\n"
         "  --intereses --a, --tasa, --triangulacion, --cortado, --exacto,\n"
         "  --en-letra, --leer-letra, --ipc ni --totales.\n"},
        {Section::Csv, "CSV (RFC 4180):\n",
         "  La primera fila es la cabecera. Si lleva un importe en la columna, o si\n"
         "  le falta la columna, se avisa y no se escribe nada. Una fila con más o\n"
         "  menos campos que la cabecera se rechaza y queda sin resultado. LF, CR LF\n"
         "  y un CR solo acaban una línea, aquí y al leer líneas.\n"},
        {Section::InputAndTotals, "Entrada y totales:\n", ""},
        {Section::Answers, "", ""},
    };
    for (const SectionText& section : kSections) {
        text += "\n";
        text += section.title;
        // Goes over the whole table for each section, so the options of one are listed in the
        // table's order even if others stand between them.
        for (const OptionSpec& option : kOptions) {
            if (option.section != section.section)
                continue;
            const HelpEntry entry = helpEntry(option);
            // Two blanks of margin, which count towards the column where the help starts.
            std::string names = "  " + entry.column;
            // A column too wide for the help's first line: the help goes
            // under it.
            if (names.size() + 1 + entry.help.substr(0, entry.help.find('\n')).size() > kWidth)
                names += "\n";
            // Pads up to column 22, counted from the start of the current line: rfind() gives npos
            // when there is no line break, and npos + 1 is 0. "  --de COD" goes from 10 bytes to
            // 22. "  --columna-referencia COL" is 26 already and gets one blank, which is the
            // first term's job. The options row of --intereses is too wide, so a line break was
            // added and 22 blanks follow it.
            names.resize(std::max(names.size() + 1, names.rfind('\n') + 1 + kHelpColumn), ' ');
            std::string help = entry.help;
            // Indents the lines after the first so that they line up under it. Each search starts
            // after the break just handled, or it would find the same one for ever.
            for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
                help.insert(at + 1, std::string(kHelpColumn, ' '));
            text += names + help + "\n";
        }
        // Only the trailer has its keys replaced, such as "{siglo}" in the section of the IPC; a
        // key in a title would be printed as it is.
        text += substituted(section.trailer);
    }

    // Ends with what this very command line would do: the direction, the rates, the result, the
    // separators and the data in use. "(por omisión)" follows the separator when neither
    // --separador nor a locale that writes the comma settled it.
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
