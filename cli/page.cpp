// SPDX-License-Identifier: MIT
#include "cli/page.h"

#include "annual_update/annual_update.h"
#include "annual_update/record.h"
#include "cli/amounts.h"
#include "cli/ipc_data.h"
#include "cli/options.h"
#include "cli/page_figures.h"
#include "cli/run.h"
#include "conversion/legal.h"
#include "conversion/rate.h"
#include "conversion/words.h"
#include "interest/interest.h"
#include "interest/record.h"
#include "price_index/answer.h"
#include "price_index/price_index.h"

#include <iterator>
#include <optional>
#include <string_view>
#include <variant>

namespace cli::page {

namespace {

// The page reads amounts as Spain writes them, as cambix-convertir does in
// a Spanish locale: a comma for decimals, chosen by the locale.
constexpr DefaultSeparator kSpanish{',', true};

// The argument vector that a main-style function expects, built from owned strings. `argv` holds
// pointers into the strings of `args`, so neither may be changed once built, and the object has to
// live as long as anything that reads it.
struct CommandLine {
    explicit CommandLine(std::vector<std::string> arguments)
        : args(std::move(arguments))
    {
        // The program's name takes the place of argv[0]. It goes in before the loop takes any
        // pointer: inserting moves the strings, and a short string keeps its characters inside
        // itself, so pointers taken earlier would be left dangling.
        args.insert(args.begin(), std::string(kProgram));
        for (std::string& arg : args)
            argv.push_back(arg.data());
        // The closing null that argv has by convention. `argc()` counts `args`, not `argv`, so the
        // null is not counted.
        argv.push_back(nullptr);
    }
    // A copy's `argv` would still point into the strings of the original. Deleting the copy also
    // leaves the type without a move.
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;
    int argc() const { return int(args.size()); }
    std::vector<std::string> args;
    std::vector<char*> argv;
};

// A message of the batch tool as the page shows it: without the program's
// name in front and the line's end.
std::string pageMessage(std::string message)
{
    const std::string prefix = std::string(kProgram) + ": ";
    if (message.compare(0, prefix.size(), prefix) == 0)
        message.erase(0, prefix.size());
    // Line ends are stripped in a loop, so several in a row go too. Those inside the message stay,
    // and so does the program's name on any line after the first, since the prefix is compared at
    // position 0 only.
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    return message;
}

// Where the argument is a std::string, callers below write page::quoted: an unqualified call would
// also look in namespace std, whose own `quoted` (from <iomanip>) takes a std::string without a
// conversion and would be the better match.
std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

bool blank(std::string_view text)
{
    return legal::withoutBlanks(text).empty();
}

// A month of the form, read as ledgers write it and checked against the
// data; its field's label before the reason.
std::optional<price_index::Month> formMonth(const price_index::Series& series, std::string_view text,
                                            std::string_view label, std::string& message)
{
    const price_index::Result<price_index::Month> read = series.month(text, price_index::MonthForm::Ledger);
    if (read)
        return *read;
    // `message` is written only on failure, so a caller can pass the same string for several
    // fields and read it just after the one that was refused.
    message = std::string(label) + ": " + price_index::message(read.error());
    return std::nullopt;
}

// The Question's fields checked one by one, each refusal in the page's
// words on its field, and the batch tool's options that say the same.
struct Checked {
    // An empty `message` means that the question passed; callers test it before they use
    // `options`, which after a refusal holds only what was gathered up to that point.
    std::vector<std::string> options;
    std::string message;
    std::string field;
};

// Fields are checked in a fixed order, rate, triangulation, first month, last month, and the first
// refusal ends the check. Currencies and separator go through unchecked: parseOptions judges them
// later, and its error then has no field of the form to point to.
Checked check(const Question& question)
{
    Checked checked;
    const auto refuse = [&](std::string field, std::string message) {
        checked.field = std::move(field);
        checked.message = std::move(message);
        return checked;
    };
    checked.options = {"--de", question.from};
    // An empty optional field adds no option at all rather than an option with an empty value, so
    // parseOptions applies its own default for it.
    if (!question.to.empty())
        checked.options.insert(checked.options.end(), {"--a", question.to});
    if (!question.rate.empty()) {
        // The value is tried here, although parseOptions will read it again, so that the refusal
        // can name the page's field instead of the option. The text is then passed on as typed.
        if (!legal::rateFromText(question.rate))
            return refuse("tasa", rateRefusal("El valor del euro", question.rate));
        checked.options.insert(checked.options.end(), {"--tasa", question.rate});
    }
    if (!question.triangulation.empty()) {
        if (!triangulationDecimals(question.triangulation))
            return refuse("triangulacion", triangulationRefusal("El paso por el euro", question.triangulation));
        checked.options.insert(checked.options.end(), {"--triangulacion", question.triangulation});
    }
    if (!question.separator.empty())
        checked.options.insert(checked.options.end(), {"--separador", question.separator});
    if (question.update) {
        const IpcData data = loadIpcData({});
        // `series` may refer into `data`, so it is good only inside this block. Nothing of it
        // leaves: the months go out as text, and parseOptions works from data of its own.
        const price_index::Series& series = data.series ? *data.series : price_index::Series::shipped();
        std::string message;
        const std::optional<price_index::Month> from = formMonth(series, question.ipcFrom, "Desde", message);
        if (!from)
            return refuse("ipc-desde", message);
        const std::optional<price_index::Month> to = formMonth(series, question.ipcTo, "Hasta", message);
        if (!to)
            return refuse("ipc-hasta", message);
        // The months are rewritten in ISO form, so whatever ledger spelling the user typed, the
        // option gets one plain DESDE:HASTA. January to March of 2020 becomes 2020-01:2020-03.
        checked.options.insert(checked.options.end(),
                               {"--ipc", price_index::isoText(*from) + ":" + price_index::isoText(*to)});
    }
    return checked;
}

// The question's options and amount, read as cambix-convertir reads its
// arguments; `parsed` points into `line`, which it keeps.
struct Asked {
    // `line` has to be declared before `parsed`, because members are initialised in the order of
    // their declaration and parseOptions reads the pointers that `line` holds.
    Asked(std::vector<std::string> options, const std::string& amount)
        : line(withAmount(std::move(options), amount))
        , parsed(parseOptions(line.argc(), line.argv.data(), kSpanish))
    {}
    // The options in `parsed` hold string views into the strings of `line`, so the pair must stay
    // together. Callers keep the whole object in a local variable while they use any of its
    // options.
    Asked(const Asked&) = delete;
    Asked& operator=(const Asked&) = delete;
    static std::vector<std::string> withAmount(std::vector<std::string> options, const std::string& amount)
    {
        // The usual end-of-options mark goes before the amount, so that one starting with a
        // hyphen, such as -5, is taken as an amount and not as an option.
        options.push_back("--");
        options.push_back(amount);
        return options;
    }
    CommandLine line;
    Parsed parsed;
};

// The amount as `plan` reads it, in fixed notation with `point`: "1000",
// "12,50"; nullopt when it does not read.
std::optional<std::string> amountRead(const legal::Plan& plan, std::string_view amount, char point)
{
    // The amount is read but its conversion is not used: what the converter read is put into a sum
    // of one item, because a sum can write itself in fixed notation. The separator for writing is
    // `point`, whatever separator the plan reads with.
    legal::Converter reader(plan);
    if (reader.read(amount) != legal::Status::Converted)
        return std::nullopt;
    legal::Sum read;
    read.add(reader.lastAmount());
    return read.text(point);
}

// One amount read by the batch tool's reader and converted to `output`:
// appended to `into`, or the reason it is refused in `message`.
bool convertTo(const Options& options, legal::Output output, const std::string& amount, std::string& into,
               std::string& message)
{
    // The plan is copied because only its output differs from what the options say; the caller's
    // options stay as they were parsed.
    legal::Plan plan = options.plan;
    plan.output = output;
    legal::Converter converter(plan);
    std::string said;
    // The reporter is given a string to write to, so the reason for a refusal ends in `said` and
    // can be shown beside the field.
    Reporter reporter(&said);
    Amounts amounts(converter, reporter, Encoding::Utf8, false);
    if (options.ipc.on) {
        // With --ipc on, the options must already hold a series, since it is dereferenced here
        // without a test. The starting month is optional in the options, hence the separate check
        // for it.
        amounts.updateWith(*options.ipc.data.series, options.ipc.to, nullptr);
        if (options.ipc.from)
            amounts.fromMonth(*options.ipc.from);
    }
    if (amounts.convert(amount, amount, "", 0, into))
        return true;
    message = pageMessage(said);
    return false;
}

// Loaded once: libnumbertext reads its rules in a few milliseconds.
words::Writer& wordsWriter()
{
    // Built on the first call and kept until the program ends, so every later call shares the same
    // writer. Callers ask it whether it is available before they write with it.
    static words::Writer writer;
    return writer;
}

const legal::Currency& currency(std::string_view code)
{
    // The result is dereferenced without a test, so this is only for codes known to be in the
    // table; here it is called with ESP and EUR. A code that comes from the form goes through
    // legal::findCurrency, whose null has to be handled.
    return *legal::findCurrency(code);
}

// The ways an amount that reads two ways can be read: with the comma, and
// with the point, for decimals.
std::vector<Reading> readings(const legal::Plan& asked, std::string_view amount)
{
    // The list can come out with fewer than two entries: a reading that the plan does not accept
    // is left out. Both are shown with a decimal comma, and the separator that was tried goes
    // beside each so that the two can be told apart.
    std::vector<Reading> both;
    for (const char separator : {',', '.'}) {
        legal::Plan plan = asked;
        plan.decimalSeparator = separator;
        // The separator counts as the user's own choice, so that the amount is read with it and
        // not refused again as ambiguous.
        plan.separatorChoice = legal::SeparatorChoice::User;
        if (const std::optional<std::string> read = amountRead(plan, amount, ','))
            both.push_back({shownWithUnit(*read, *plan.from), std::string(1, separator)});
    }
    return both;
}

// The page's words for an amount its reader refuses as it stands, when
// they say more than the batch tool's: one that reads two ways, and one
// written with a point for decimals.
bool refusedInPageWords(const legal::Plan& plan, std::string_view amount, std::string_view typed, Figures& figures)
{
    // True means that `figures` now holds the message, and for an ambiguous amount the readings
    // too. False covers both an amount that reads well and one refused for some other reason, so
    // the caller must still convert it to know which.
    legal::Converter reader(plan);
    const legal::Status status = reader.read(amount);
    if (status == legal::Status::Ambiguous) {
        figures.readings = readings(plan, amount);
        figures.message = quoted(typed) + " se puede leer de dos maneras: elija la que quería decir.";
        return true;
    }
    // A malformed amount gets this advice only if it reads once the point is taken as the decimal
    // sign. For 6.01 the message suggests 6,01; a text with a point that fails both ways is left
    // to the batch tool's message.
    if (status == legal::Status::Malformed && amount.find('.') != std::string_view::npos) {
        legal::Plan withPoint = plan;
        withPoint.decimalSeparator = '.';
        withPoint.separatorChoice = legal::SeparatorChoice::User;
        if (const std::optional<std::string> read = amountRead(withPoint, amount, ',')) {
            figures.message =
                quoted(typed) + " no es un importe: los decimales se escriben con coma, como " + *read + ".";
            return true;
        }
    }
    // Nothing has been written to `figures` on this path, so the caller can go on filling it.
    return false;
}

} // namespace

// The page's question goes through the same parser as the command line: check() turns the fields
// into options, Asked parses them with the amount, and the result fills the figures. Each refusal
// returns at once with status 1, a message and, where one is known, the field to mark.
Figures convert(const Question& question)
{
    Figures figures;
    const auto refuse = [&](std::string field, std::string message) {
        figures.status = 1;
        figures.field = std::move(field);
        figures.message = std::move(message);
        return figures;
    };
    // The form has one amount field for a plain conversion and another for an update, so the name
    // to mark on a refusal is settled once, here.
    const std::string amountField = question.update ? "ipc-importe" : "importe";
    const Checked checked = check(question);
    if (!checked.message.empty())
        return refuse(checked.field, checked.message);
    if (blank(question.amount))
        return refuse(amountField, question.update ? "Escriba el importe a actualizar." : "Escriba el importe.");
    // Blanks that group digits are taken out before parsing. `question.amount` keeps what was
    // typed, and messages in the page's own words quote that instead.
    const std::string amount = withoutBlankGrouping(question.amount);
    const Asked asked(checked.options, amount);
    const Parsed& parsed = asked.parsed;
    // An error that is left after check() comes from parseOptions and cannot be tied to one field,
    // so the field stays empty.
    if (!parsed.error.empty())
        return refuse("", pageMessage(parsed.error));
    const Options& chosen = parsed.options;
    const legal::Plan& plan = chosen.plan;
    figures.from = std::string(plan.from->code);
    figures.to = std::string(plan.to->code);
    // Currencies and rate are filled in before the amount is judged, so a refused amount still
    // comes back with them. The rate is the one typed or, without it, the peseta's own from the
    // currency table.
    setRate(chosen.pesetaRate.value_or(currency("ESP").rate), figures);
    // This must come before the conversion: the page's wording is more helpful than the batch
    // tool's, and it is the only place where the readings to choose from are offered.
    if (refusedInPageWords(plan, amount, question.amount, figures)) {
        figures.status = 1;
        figures.field = amountField;
        return figures;
    }
    // A conversion's figures are the ones the page's core module gives
    // (page_figures.h); an update with the IPC has its lawful figure only.
    const bool answered = chosen.ipc.on
                              ? convertTo(chosen, legal::Output::Lawful, amount, figures.payable, figures.message)
                              : setConverted(plan, amount, figures);
    // An update already has its message from convertTo. A conversion refused by setConverted may
    // come without one, and then the amount is run through the batch tool's reader just to collect
    // the reason.
    if (!answered) {
        // The batch tool's reason, as it says it for this amount.
        if (figures.message.empty())
            convertTo(chosen, legal::Output::Lawful, amount, figures.payable, figures.message);
        figures.status = 1;
        figures.field = amountField;
        return figures;
    }
    if (chosen.ipc.on) {
        figures.payableText = shownWithUnit(figures.payable, *plan.to);
        if (chosen.ipc.variation)
            figures.variation = price_index::variationSentence(*chosen.ipc.variation, price_index::kNoBreakSpace);
    }
    // Words are an extra: if the writer is not available or cannot write this figure, the answer
    // still succeeds and only lacks them. They are built in a local string, so a failed attempt
    // leaves nothing half-written in the figures.
    if (question.inWords && wordsWriter().available()) {
        std::string words;
        if (wordsWriter().write(figures.payable, plan.decimalSeparator, *plan.to, words))
            figures.words = std::move(words);
    }
    // One sentence that gathers the result. It is put together last because it quotes the texts
    // set above, and the words are added only if there are any.
    figures.announcement = chosen.ipc.on
                               ? "Importe actualizado: " + figures.payableText + ". " + figures.variation + "."
                               : "Resultado: " + figures.shownText + ". Importe a pagar: " + figures.payableText + ".";
    if (!figures.words.empty())
        figures.announcement += " En letra: " + figures.words + ".";
    return figures;
}

// Runs the whole conversion again from the question, so the record cannot differ from what the
// same question shows on the page. An empty Page is returned for a refused question and for any
// pair other than peseta and euro; the reason for a refusal comes from convert().
conversion::record::Page justificante(const Question& question, const conversion::record::Moment& when)
{
    Question asked = question;
    // The record carries the amount to pay in words whether or not the form asked for them.
    asked.inWords = true;
    const Figures figures = convert(asked);
    const bool toEuros = figures.from == "ESP" && figures.to == "EUR";
    if (figures.status != 0 || !(toEuros || (figures.from == "EUR" && figures.to == "ESP")))
        return {};
    // The figures do not carry the parsed options, so the question is parsed once more to get the
    // rate. Its checks need no second test here because convert() has just passed them. `read`
    // must outlive `options`, which refers into it.
    const Asked read(check(question).options, withoutBlankGrouping(question.amount));
    const Options& options = read.parsed.options;
    // `rateTyped` tells a rate that the user entered from the peseta's own, even when both have
    // the same value. The amount goes in as the reader understood it, in fixed notation with a
    // comma, not as it was typed.
    return conversion::record::conversionPage({
        .direction = toEuros ? conversion::Direction::PesetasToEuros : conversion::Direction::EurosToPesetas,
        .when = conversion::record::whenText(when),
        .amount = amountRead(options.plan, withoutBlankGrouping(question.amount), ',').value_or(""),
        .rate = options.pesetaRate.value_or(currency("ESP").rate),
        .rateTyped = options.pesetaRate.has_value(),
        .full = figures.full,
        .shown = figures.shown,
        .payable = figures.payable,
        .payableWords = figures.words,
        .decimalSeparator = ",",
        .program = "Cambix " CAMBIX_VERSION,
        .onPage = true,
    });
}

conversion::record::Page ipcJustificante(const Question& question, const conversion::record::Moment& when)
{
    // The conversion is run only to learn whether the question is accepted; its figures are
    // dropped, and the record's own are worked out by price_index::answer below.
    if (convert(question).status != 0)
        return {};
    const std::string amount = withoutBlankGrouping(question.amount);
    const Asked asked(check(question).options, amount);
    const Options& options = asked.parsed.options;
    const IpcPlan& ipc = options.ipc;
    // These are the values dereferenced below. The page always gives both months when it asks for
    // an update, so a question without one ends here with an empty page.
    if (!ipc.on || !ipc.from || !ipc.data.series || !options.plan.from)
        return {};
    // The amount is handed over with a point for decimals, while `decimalSeparator` asks for a
    // comma in what is written. The series is passed by address, so `asked` has to stay alive
    // until the answer is ready.
    const price_index::Result<price_index::UpdateAnswer> answer = price_index::answer({
        .amount = amountRead(options.plan, amount, '.').value_or(""),
        .amountInEuros = legal::isEuro(*options.plan.from),
        .from = *ipc.from,
        .to = ipc.to,
        .series = &*ipc.data.series,
        .dataFile = ipc.data.file,
        .decimalSeparator = ",",
        .words = wordsWriter().available() ? &wordsWriter() : nullptr,
        .when = when,
        .program = "Cambix " CAMBIX_VERSION,
    });
    return answer ? answer->page : conversion::record::Page();
}

// A sentence on the currencies and rate that these options lead to. It is empty when the options
// are refused, since the refusal itself is reported elsewhere.
std::string csvNote(const Question& question)
{
    const Checked checked = check(question);
    if (!checked.message.empty())
        return {};
    // Only the options matter here, but Asked needs an amount to parse; the zero fills that place
    // and the question's own amount is not looked at.
    const Asked asked(checked.options, "0");
    if (!asked.parsed.error.empty())
        return {};
    const Options& options = asked.parsed.options;
    const legal::Currency& from = *options.plan.from;
    const legal::Currency& to = *options.plan.to;
    std::string note = "Convertido de " + std::string(from.names.plural) + " (" + std::string(from.code) + ") a "
                       + std::string(to.names.plural) + " (" + std::string(to.code) + ")";
    // The rate is mentioned only if the peseta is one of the two sides, as --tasa is a rate for
    // the peseta.
    const bool peseta = from.code == "ESP" || to.code == "ESP";
    const legal::Rate rate = options.pesetaRate.value_or(currency("ESP").rate);
    if (peseta)
        note.append(", con ").append(conversion::record::rateSentence(rate, ","));
    note.append(".");
    // The comparison is by value and not by whether a rate was typed: typing the very rate of the
    // table adds no note, and a different one does.
    if (peseta && rate != currency("ESP").rate)
        note.append(" ").append(conversion::record::rateNote(rate, ","));
    return note;
}

// The numbers are the exit statuses of the batch tool. Status 1 still means that a result was
// produced, with some amounts left out, while 2 is a usage error, found before any input is read.
// Another status gets a verdict that does not send the user to the messages.
std::string csvVerdict(int status)
{
    switch (status) {
    case 0: return "Convertido.";
    case 1: return "Convertido, con importes rechazados: vea los mensajes.";
    case 2: return "No se ha convertido: vea el mensaje.";
    default: return "No se ha convertido.";
    }
}

// Runs the batch tool itself with the page's arguments, without the checks that check() makes for
// the form. A separator other than "." counts as the comma, and `chosen` says whether it is to be
// taken as a real choice or as a mere default.
int run(std::vector<std::string> args, std::string separator, bool chosen)
{
    CommandLine line(std::move(args));
    const DefaultSeparator locale{separator == "." ? '.' : ',', chosen};
    return cli::run(line.argc(), line.argv.data(), locale, {});
}

// The order is that of the currency table. Codes and names are copied into strings, so the list
// depends on nothing else.
std::vector<CurrencyName> currencies()
{
    std::vector<CurrencyName> names;
    for (const legal::Currency& currency : legal::currencies())
        names.push_back({std::string(currency.code), std::string(currency.names.plural)});
    return names;
}

IpcRange ipcRange()
{
    // The months come from the same source as in check(), the loaded data or else the shipped
    // series, so the range shown is the one that the form's months are checked against.
    const IpcData data = loadIpcData({});
    const price_index::Series& series = data.series ? *data.series : price_index::Series::shipped();
    return {price_index::isoText(series.first()), price_index::isoText(series.last()), ipcDataText(data),
            std::string(price_index::kPrecisionNote)};
}

namespace {

// A field the page refuses, and why, in its words.
struct Refusal {
    std::string field;
    std::string message;
    // The field alone decides: a Refusal with a message but no field would pass for success. That
    // is why each refusal in the functions below names a field, and why returning {} means that
    // all went well.
    explicit operator bool() const { return !field.empty(); }
};

// The libraries' messages follow the batch tool's name ("cambix-convertir:
// falta ..."); on the page a message stands alone, as a sentence.
std::string sentence(std::string message)
{
    // Only the letters a to z are changed. A message that starts with a digit, a quotation mark or
    // an accented letter stays as it is, because in UTF-8 such a letter takes more than one byte
    // and cannot be raised by simple arithmetic.
    if (!message.empty() && message[0] >= 'a' && message[0] <= 'z')
        message[0] = char(message[0] - 'a' + 'A');
    return message;
}

std::string trimmed(std::string_view text)
{
    return std::string(legal::withoutBlanks(text));
}

// An amount written with a point for decimals, "6.01", that the libraries
// (which read documents as Spain writes them) refuse: the page says how to
// write it, as the conversion form does; nullopt when that is not the fault.
std::optional<std::string> pointForDecimals(std::string_view amount, const legal::Currency* unit)
{
    if (amount.find('.') == std::string_view::npos)
        return std::nullopt;
    // Without a chosen unit the amount is tried as euros. The other side of the plan is just there
    // to complete it, since nothing is converted: the peseta for an amount in euros, the euro for
    // any other.
    const legal::Currency& from = unit ? *unit : currency("EUR");
    legal::Plan plan;
    plan.from = &from;
    plan.to = legal::isEuro(from) ? &currency("ESP") : &currency("EUR");
    plan.fromRate = plan.from->rate;
    plan.toRate = plan.to->rate;
    plan.decimalSeparator = '.';
    plan.separatorChoice = legal::SeparatorChoice::User;
    const std::optional<std::string> read = amountRead(plan, amount, ',');
    // The advice is about decimals, so it is given only if the amount, read with the point, does
    // have some. For 6.01 the reading is 6,01 and the message says so; a reading with no comma in
    // it gives nullopt.
    if (!read || read->find(',') == std::string::npos)
        return std::nullopt;
    return quoted(amount) + " no es un importe: los decimales se escriben con coma, como " + *read + ".";
}

// A payment of the list: its line, and the month or date and the amount
// it gives.
struct PaymentLine {
    // Counted from 1 over the whole pasted text, blank lines included, so it matches the line that
    // the user sees.
    std::size_t number = 0;
    std::string when;
    std::string amount;
};

// One payment a line, the when and the amount separated by a semicolon or
// a tab (a spreadsheet's cells pasted); blank lines are skipped.
std::variant<std::vector<PaymentLine>, Refusal> paymentLines(std::string_view text, const std::string& field,
                                                             std::string_view example)
{
    // The first bad line refuses the whole list, so no payment is silently lost. A text with no
    // lines, or only blank ones, is not an error and gives an empty list.
    std::vector<PaymentLine> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        // The last line may have no line end. For "a" and "b" on two lines, three characters in
        // all, the first pass finds the break at 1 and drops two characters; the second finds
        // none, takes `end` as 1, the size, and drops just that one.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Text with Windows line ends leaves a carriage return at the end of each line, which
        // would otherwise become part of the amount.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (blank(line))
            continue;
        // The line is split at the first semicolon or tab only. Any later one stays in the amount,
        // for the library to judge.
        const std::size_t cut = line.find_first_of(";\t");
        if (cut == std::string_view::npos || blank(line.substr(0, cut)) || blank(line.substr(cut + 1)))
            return Refusal{field, "Pagos, línea " + std::to_string(number) + ": " + page::quoted(trimmed(line))
                                      + " no es un pago: escríbalo como " + std::string(example)
                                      + ", la fecha y el importe separados por punto y coma."};
        lines.push_back({number, trimmed(line.substr(0, cut)), withoutBlankGrouping(trimmed(line.substr(cut + 1)))});
    }
    return lines;
}

std::string pagesLabel(const PaymentLine& line)
{
    return "Pagos, línea " + std::to_string(line.number);
}

// A fixed figure of whole sub-units with a comma, as the batch tool writes
// it: "745,21", "114437".
std::string fixedText(std::int64_t subUnits, int decimals)
{
    // The sign is set aside first so that the padding below counts digits only, and is put back at
    // the end.
    const bool negative = subUnits < 0;
    std::string digits = std::to_string(negative ? -subUnits : subUnits);
    if (decimals > 0) {
        // Zeros are added until at least one digit stands before the comma. With two decimals, 5
        // becomes 005 and then 0,05, while 74521 already has enough digits and becomes 745,21. A
        // currency without decimals skips all this.
        if (digits.size() <= std::size_t(decimals))
            digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(decimals), ",");
    }
    return (negative ? "-" : "") + digits;
}

// A figure the libraries wrote grouped in threes by points, "1.059,84", as
// the page groups it: from five whole figures on.
std::string regrouped(std::string_view figure)
{
    // The points have to go first, since readable() does its own grouping. The comma is kept, so
    // 1.059,84 reaches it as 1059,84.
    std::string digits;
    for (char c : figure)
        if (c != '.')
            digits += c;
    return readable(digits);
}

// The figure must have a comma for decimals, as that is what the writer is told to expect. An
// empty result means there are no words to show, and callers then leave them out.
std::string wordsOf(std::string_view figure, const legal::Currency& unit)
{
    std::string words;
    if (wordsWriter().available() && wordsWriter().write(figure, ',', unit, words))
        return words;
    return {};
}

std::string programName()
{
    return "Cambix " CAMBIX_VERSION;
}

// --- The yearly updates -----------------------------------------------------

struct YearlyData {
    // `series` refers either into this object's own `data` or to the shipped figures, so `data`
    // must be declared, and thus loaded, first. For the same reason the object cannot be copied:
    // the copy would refer into the original.
    YearlyData()
        : data(loadIpcData({}))
        , series(data.series ? *data.series : price_index::Series::shipped())
    {}
    YearlyData(const YearlyData&) = delete;
    YearlyData& operator=(const YearlyData&) = delete;
    // The user's file, when it extends the shipped figures, for the justificante.
    std::string extendingFile() const
    {
        // Only the last months are compared. A file that ends in the same month as the shipped
        // series gives an empty name, even if one was loaded.
        return series.last() != price_index::Series::shipped().last() ? data.file : std::string();
    }
    IpcData data;
    const price_index::Series& series;
};

// The question read into the library's request, each field refused in the
// page's words on its own.
Refusal askYearly(const YearlyQuestion& question, const price_index::Series& series, annual::Request& request)
{
    // Fields are read in a fixed order and the first refusal ends the work. By then `request` may
    // be half filled, so callers must not use it after a refusal.
    std::string message;
    const auto month = [&](const std::string& text, std::string_view label, const char* field,
                           std::optional<price_index::Month>& into) -> Refusal {
        // A blank month counts as not given: `into` is left alone and nothing is refused. A month
        // that is required has to be tested for blanks before this is called.
        if (blank(text))
            return {};
        into = formMonth(series, trimmed(text), label, message);
        return into ? Refusal{} : Refusal{field, message};
    };
    if (blank(question.amount))
        return {"anual-importe", "Escriba el importe del documento."};
    request.amount = withoutBlankGrouping(trimmed(question.amount));
    // Null means that no currency was chosen in the form. yearlyField relies on this to decide
    // whether a euro that is too early is the fault of the currency field or of the amount.
    request.currency = question.currency.empty() ? nullptr : legal::findCurrency(question.currency);
    if (blank(question.start))
        return {"anual-inicio", "Escriba el primer mes del documento."};
    std::optional<price_index::Month> start;
    if (Refusal refused = month(question.start, "Primer mes", "anual-inicio", start))
        return refused;
    // The dereference holds because the blank case was refused above, and a month that could not
    // be read has just returned.
    request.start = *start;
    if (Refusal refused = month(question.reference, "Mes de referencia", "anual-referencia", request.reference))
        return refused;
    if (Refusal refused = month(question.stop, "Hasta", "anual-hasta", request.stop))
        return refused;
    const std::optional<annual::Document> document = annual::parseDocument(question.document);
    if (!document)
        return {"anual-documento", page::quoted(question.document) + " no es un tipo de documento."};
    request.document = *document;
    // The signing date and the three answers are read only for this kind of document. For the
    // others, whatever remains in those fields is ignored and not refused.
    if (request.document == annual::Document::Vivienda) {
        if (!blank(question.signedOn)) {
            request.signedOn = annual::parseDate(trimmed(question.signedOn));
            if (!request.signedOn)
                return {"anual-firmado", "Fecha de firma: " + page::quoted(trimmed(question.signedOn))
                                             + " no es una fecha: escríbala AAAA-MM-DD, como 2023-05-26."};
        }
        // A box left unchecked is an answer not given: the justificante says it was taken as no.
        const auto said = [](bool checked) { return checked ? std::optional<bool>(true) : std::nullopt; };
        request.granTenedor = said(question.granTenedor);
        request.pactado = said(question.pactado);
        request.sobreLimite = said(question.sobreLimite);
    }
    request.soloAlAlza = question.soloAlAlza;
    // With none of the three fields filled in, `request.payments` stays unset and the answer has
    // no reckoning of what is owed. Filling in just the month from which it is owed is enough to
    // ask for one.
    if (blank(question.paid) && blank(question.payments) && blank(question.owedFrom))
        return {};
    annual::Payments payments;
    if (!blank(question.paid) && !blank(question.payments))
        return {"anual-pagos", "Escriba lo pagado cada mes o la lista de pagos, no las dos cosas."};
    if (!blank(question.paid)) {
        payments.paid = annual::Paid{withoutBlankGrouping(trimmed(question.paid)), nullptr};
    } else {
        // If only the starting month was given, the text is empty here and gives an empty list, so
        // the reckoning goes on with no payments made.
        auto lines = paymentLines(question.payments, "anual-pagos", "2021-01; 700");
        if (const Refusal* refused = std::get_if<Refusal>(&lines))
            return *refused;
        std::vector<annual::Payment> list;
        for (const PaymentLine& line : std::get<std::vector<PaymentLine>>(lines)) {
            // The month of each payment is checked against the series like the form's other
            // months, with the line's number as its label. The amount stays as text for the
            // library to read.
            const std::optional<price_index::Month> paidIn = formMonth(series, line.when, pagesLabel(line), message);
            if (!paidIn)
                return {"anual-pagos", message};
            list.push_back({*paidIn, {line.amount, nullptr}});
        }
        payments.paid = std::move(list);
    }
    if (Refusal refused = month(question.owedFrom, "Debido desde", "anual-debido-desde", payments.owedFrom))
        return refused;
    // The payments are attached only once all their parts have been accepted.
    request.payments = std::move(payments);
    return {};
}

// The field a refusal of the library is about.
std::string yearlyField(const annual::Error& error, const annual::Request& request)
{
    using annual::Fault;
    // The switch has no default, so a compiler that warns about unhandled enumerators will point
    // at it when a Fault is added. Until then the new one would fall to the amount's field, below.
    switch (error.fault) {
    case Fault::AmountNotRead:
    case Fault::AmountNotPositive:
    case Fault::AmountFraction:
    case Fault::AmountTooLarge:
    case Fault::NotPesetaOrEuro:
    case Fault::OtherUnit: return "anual-importe";
    case Fault::EuroTooEarly: return request.currency ? "anual-moneda" : "anual-importe";
    case Fault::ReferenceAfterStart:
    // Both faults concern the reference month. If none was typed there is nothing wrong in that
    // field, so the first month is marked instead.
    case Fault::ReferenceWithoutData: return request.reference ? "anual-referencia" : "anual-inicio";
    case Fault::StopBeforeStart:
    case Fault::StopPastData:
    case Fault::IravMissing: return "anual-hasta";
    case Fault::SignedOnMissing:
    case Fault::HousingOnly: return "anual-firmado";
    case Fault::OwedFromBeforeStart:
    case Fault::OwedFromAfterStop: return "anual-debido-desde";
    case Fault::PaymentNotRead:
    case Fault::PaymentNegative:
    case Fault::PaymentFraction:
        // Payment faults arise only when the request has payments, so the dereference holds. The
        // kind held by the variant tells which of the two fields the text came from.
        return std::holds_alternative<annual::Paid>(request.payments->paid) ? "anual-pagado" : "anual-pagos";
    case Fault::PaymentOutside: return "anual-pagos";
    }
    return "anual-importe";
}

Refusal yearlyRefusal(const annual::Error& error, const annual::Request& request)
{
    // The library's message is replaced only if the amount could not be read and proves to be one
    // written with a decimal point. In all other cases its own reason is shown.
    if (error.fault == annual::Fault::AmountNotRead && error.status == legal::Status::Malformed)
        if (std::optional<std::string> said = pointForDecimals(request.amount, request.currency))
            return {"anual-importe", *said};
    return {yearlyField(error, request), sentence(annual::message(error))};
}

// --- Interest -----------------------------------------------------------------

Refusal askInterest(const InterestQuestion& question, interest::Request& request)
{
    // Unlike the month reader of askYearly, this one refuses a blank text, so each caller tests
    // for blanks first. `into` is written only when the date is good.
    const auto date = [](const std::string& text, std::string_view label, const char* field,
                         interest::Date& into) -> Refusal {
        const interest::Result<interest::Date> read = interest::parseDate(trimmed(text));
        if (!read)
            return {field, std::string(label) + ": " + interest::message(read.error())};
        into = *read;
        return {};
    };
    // The unit chosen, or else the one typed beside the figure.
    const auto unitOf = [](std::string_view amount) { return legal::withoutUnit(amount).unit; };
    if (blank(question.principal))
        return {"intereses-capital", "Escriba el capital."};
    request.principal = withoutBlankGrouping(trimmed(question.principal));
    // A currency chosen in the form wins over a unit typed beside the figure. The principal has to
    // be stored before this line, as the unit is looked for in that text; with neither, the
    // currency may be null.
    request.currency = question.currency.empty() ? unitOf(request.principal) : legal::findCurrency(question.currency);
    const interest::Result<interest::Kind> kind = interest::parseKind(question.kind);
    if (!kind)
        return {"intereses-clase", sentence(interest::message(kind.error()))};
    request.kind = *kind;
    if (blank(question.from))
        return {"intereses-desde", "Escriba la fecha del vencimiento."};
    if (Refusal refused = date(question.from, "Vencimiento", "intereses-desde", request.from))
        return refused;
    if (blank(question.to))
        return {"intereses-hasta", "Escriba la fecha final."};
    if (Refusal refused = date(question.to, "Fecha final", "intereses-hasta", request.to))
        return refused;
    // The date of the judgment is read only for this kind of interest. For another kind, a date
    // left in the field is not looked at, even if it is not a date.
    if (request.kind == interest::Kind::Procesal && !blank(question.judgment)) {
        interest::Date judgment;
        if (Refusal refused = date(question.judgment, "Sentencia", "intereses-sentencia", judgment))
            return refused;
        request.judgment = judgment;
    }
    // The box counts only for late-payment interest, so leaving it ticked and changing the kind
    // does no harm.
    request.rateAtStart = request.kind == interest::Kind::Demora && question.rateAtStart;
    auto lines = paymentLines(question.payments, "intereses-pagos", "2010-03-01; 1.000");
    if (const Refusal* refused = std::get_if<Refusal>(&lines))
        return *refused;
    for (const PaymentLine& line : std::get<std::vector<PaymentLine>>(lines)) {
        // The unit of a payment is the one written beside its own figure, not the currency chosen
        // for the principal. The date is filled in next, and the payment joins the list only if it
        // reads.
        interest::Payment payment{{}, line.amount, unitOf(line.amount)};
        if (Refusal refused = date(line.when, pagesLabel(line), "intereses-pagos", payment.date))
            return refused;
        request.payments.push_back(std::move(payment));
    }
    return {};
}

Refusal interestRefusal(const interest::Error& error, const interest::Request& request)
{
    using interest::Fault;
    // The faults answered here belong to one field whatever was typed. The last group can come
    // from the principal or from a payment, so those leave the switch to be told apart by the text
    // in the error.
    switch (error.fault) {
    case Fault::BeforeTable: return {"intereses-desde", sentence(interest::message(error))};
    case Fault::ToBeforeFrom: return {"intereses-hasta", sentence(interest::message(error))};
    case Fault::NoJudgment:
    case Fault::JudgmentNotProcesal:
    case Fault::JudgmentAfterTo: return {"intereses-sentencia", sentence(interest::message(error))};
    case Fault::RateAtStartNotDemora: return {"intereses-tipo-inicio", sentence(interest::message(error))};
    case Fault::KindUnknown: return {"intereses-clase", sentence(interest::message(error))};
    case Fault::PaymentOutside:
    case Fault::PaymentTooLarge: return {"intereses-pagos", sentence(interest::message(error))};
    case Fault::DateMalformed:
    case Fault::DateImpossible:
    case Fault::NotPesetaOrEuro:
    case Fault::AmountNotRead:
    case Fault::AmountNotPositive:
    case Fault::TooManyDecimals:
    case Fault::AmountTooLarge: break;
    }
    // The principal is read first: a text that is not it is a payment's.
    const bool principal = error.fault == Fault::NotPesetaOrEuro || error.text == request.principal;
    if (error.fault == Fault::AmountNotRead && error.status == legal::Status::Malformed)
        if (std::optional<std::string> said = pointForDecimals(error.text, request.currency))
            return {principal ? "intereses-capital" : "intereses-pagos", (principal ? "" : "Pagos: ") + *said};
    if (principal)
        return {"intereses-capital", sentence(interest::message(error))};
    // No capital letter is needed here, because the library's message comes after a label and a
    // colon and does not start the sentence.
    return {"intereses-pagos", "Pagos: " + interest::message(error)};
}

} // namespace

// Reads the form into a request, has the library compute it and lays the answer out as table,
// texts and notes. A refusal at either stage gives status 1 with the field to mark.
// yearlyJustificante takes the same steps, so a change in how the question is read reaches both.
YearlyFigures yearlyUpdates(const YearlyQuestion& question)
{
    YearlyFigures figures;
    const auto refuse = [&](Refusal refusal) {
        figures.status = 1;
        figures.field = std::move(refusal.field);
        figures.message = std::move(refusal.message);
        return figures;
    };
    // The series that the request is checked against is also the one it is computed with, and it
    // may live inside `data`, which therefore stays in scope for the whole function.
    const YearlyData data;
    annual::Request request;
    if (Refusal refused = askYearly(question, data.series, request))
        return refuse(std::move(refused));
    const annual::Result<annual::Answer> computed = annual::compute(request, data.series);
    if (!computed)
        return refuse(yearlyRefusal(computed.error(), request));
    const annual::Answer& answer = *computed;

    figures.steps.heading = "Actualizaciones";
    figures.steps.columns.assign(std::begin(annual::record::kStepColumns), std::end(annual::record::kStepColumns));
    for (const annual::Step& step : answer.steps) {
        std::vector<std::string> cells = annual::record::stepCells(step);
        // Positions 6 and 7, counted from 0, are the figures regrouped for reading. They depend on
        // the column order of annual::record, so a column added or moved there must be followed
        // here.
        cells[6] = readable(cells[6]);
        cells[7] = readable(cells[7]);
        figures.steps.rows.push_back(std::move(cells));
    }
    // The plain figure is kept beside the one for show: the words are written from the plain one,
    // which has no grouping or unit.
    figures.final = answer.final;
    figures.finalText = shownWithUnit(answer.final, *answer.finalCurrency);
    figures.finalLabel = "Importe en " + price_index::spanishText(answer.stop);
    figures.words = wordsOf(answer.final, *answer.finalCurrency);
    for (const annual::Assumed& assumed : answer.assumed)
        figures.notes.push_back(assumed.label + ": " + assumed.value + ".");
    // Alternatives belong to a step, so each note starts with the month in which that update takes
    // effect; otherwise notes from different years could not be told apart.
    for (const annual::Step& step : answer.steps)
        for (const annual::Alternative& alternative : step.alternatives)
            figures.notes.push_back("Actualización de " + price_index::spanishText(step.effect) + ": "
                                    + alternative.sentence);
    figures.announcement = figures.finalLabel + ": " + figures.finalText + ".";
    if (answer.owed) {
        figures.owed = answer.owed->overallEuros;
        figures.owedText = shownWithUnit(figures.owed, currency("EUR"));
        figures.owedYears.heading = "Lo debido, por años";
        figures.owedYears.columns = {"Año", "Debido", "Pagado", "Diferencia", "Moneda"};
        const auto add = [&](const annual::OwedTotal& total) {
            // Year 0 marks a total over all the years, not a real year.
            figures.owedYears.rows.push_back({total.year == 0 ? std::string("Total") : std::to_string(total.year),
                                              readable(total.due), readable(total.paid), readable(total.difference),
                                              std::string(total.currency->code)});
        };
        // The years come first and the totals close the table. There may be several total rows,
        // each with its own currency, while the headline figure above is the single one in euros.
        for (const annual::OwedTotal& total : answer.owed->years)
            add(total);
        for (const annual::OwedTotal& total : answer.owed->overall)
            add(total);
        figures.notes.push_back(answer.owed->limitation);
        figures.announcement += " Diferencia debida: " + figures.owedText + ".";
    }
    if (!figures.words.empty())
        figures.announcement += " En letra: " + figures.words + ".";
    return figures;
}

// Asks and computes again from the question instead of taking figures from the page. Any refusal
// gives an empty page without a reason, which yearlyUpdates gives for the same question.
conversion::record::Page yearlyJustificante(const YearlyQuestion& question, const conversion::record::Moment& when)
{
    const YearlyData data;
    annual::Request request;
    if (askYearly(question, data.series, request))
        return {};
    const annual::Result<annual::Answer> answer = annual::compute(request, data.series);
    if (!answer)
        return {};
    return annual::record::page(*answer, {
                                             .when = conversion::record::whenText(when),
                                             .finalWords = wordsOf(answer->final, *answer->finalCurrency),
                                             .dataFile = data.extendingFile(),
                                             .program = programName(),
                                         });
}

InterestFigures liquidation(const InterestQuestion& question)
{
    InterestFigures figures;
    const auto refuse = [&](Refusal refusal) {
        figures.status = 1;
        figures.field = std::move(refusal.field);
        figures.message = std::move(refusal.message);
        return figures;
    };
    interest::Request request;
    if (Refusal refused = askInterest(question, request))
        return refuse(std::move(refused));
    const interest::Result<interest::Answer> liquidated = interest::liquidate(request);
    if (!liquidated)
        return refuse(interestRefusal(liquidated.error(), request));
    const interest::Answer& answer = *liquidated;
    const legal::Currency& unit = *answer.currency;

    figures.table.heading = answer.payments.empty() ? "Tramos" : "Tramos y pagos";
    figures.table.columns.assign(std::begin(interest::kColumns), std::end(interest::kColumns));
    // The rows are taken by reference from a temporary list that lives as long as the loop, so the
    // cells can be changed in place and then moved into the table without copying them.
    for (std::vector<std::string>& cells : interest::tableRows(answer, false)) {
        // Columns 5 and 6, counted from 0, arrive grouped in threes and are regrouped as the page
        // does it. The positions follow the order of the library's columns.
        for (const std::size_t figure : {std::size_t(5), std::size_t(6)})
            cells[figure] = regrouped(cells[figure]);
        figures.table.rows.push_back(std::move(cells));
    }
    // The library's totals are whole sub-units, so the currency's number of decimals places the
    // comma: 74521 is 745,21 with two decimals, and 114437 stays as it is with none.
    figures.interest = fixedText(answer.interest, unit.decimals);
    figures.interestText = shownWithUnit(figures.interest, unit);
    figures.owed = fixedText(answer.owed, unit.decimals);
    figures.owedText = shownWithUnit(figures.owed, unit);
    figures.words = wordsOf(figures.owed, unit);
    // Either note may be empty when it does not apply, and is then skipped so that the page shows
    // no blank entry.
    for (const std::string* note : {&answer.changeOver, &answer.rounding})
        if (!note->empty())
            figures.notes.push_back(*note);
    figures.notes.insert(figures.notes.end(), answer.unconfirmed.begin(), answer.unconfirmed.end());
    figures.announcement = "Intereses: " + figures.interestText + ". Total adeudado: " + figures.owedText + ".";
    if (!figures.words.empty())
        figures.announcement += " En letra: " + figures.words + ".";
    return figures;
}

// Follows the same path as liquidation(), from the same question to the same library call. A
// refused question gives an empty page.
conversion::record::Page interestJustificante(const InterestQuestion& question, const conversion::record::Moment& when)
{
    interest::Request request;
    if (askInterest(question, request))
        return {};
    const interest::Result<interest::Answer> answer = interest::liquidate(request);
    if (!answer)
        return {};
    return interest::record::liquidationPage(*answer, conversion::record::whenText(when), programName());
}

} // namespace cli::page
