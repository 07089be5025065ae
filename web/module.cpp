// SPDX-License-Identifier: MIT
// The web page's module: the batch tool's own code, bound for JavaScript
// with embind. The page only wires its controls to these functions; every
// rule (reading an amount, converting it, writing it in words, updating it
// with the IPC, streaming a CSV) runs here, from the sources the desktop
// and cambix-convertir are built from.
//
//  - run(): one whole run of cambix-convertir, on the streams the script
//    attaches to descriptors 0, 1 and 2 (a file chosen on the page, a
//    download; or, under node, the process's own).
//  - convert(): one amount, asked with the form's fields (Question), as the
//    window shows it: the figure cut to three decimals, the 15-digit value, the
//    payable figure and that figure in words, or the Spanish message that
//    refuses it.
//  - justificante(), ipcJustificante(): the record of a conversion between
//    pesetas and euros, or of an update with the IPC, the page the desktop
//    prints (conversion/record.h, price_index/record.h), as texts the page
//    lays out on A4.
#include "cli/amounts.h"
#include "cli/ipc_data.h"
#include "cli/options.h"
#include "cli/run.h"
#include "conversion/legal.h"
#include "conversion/rate.h"
#include "conversion/record.h"
#include "conversion/words.h"
#include "price_index/answer.h"
#include "price_index/price_index.h"

#include <emscripten/bind.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The page reads amounts as Spain writes them, as cambix-convertir does in
// a Spanish locale: a comma for decimals, chosen by the locale.
constexpr cli::DefaultSeparator kSpanish{',', true};

struct CommandLine {
    explicit CommandLine(std::vector<std::string> arguments)
        : args(std::move(arguments))
    {
        args.insert(args.begin(), std::string(cli::kProgram));
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
    }
    int argc() const { return int(args.size()); }
    std::vector<std::string> args;
    std::vector<char*> argv;
};

int run(std::vector<std::string> args, std::string separator, bool chosen)
{
    CommandLine line(std::move(args));
    const cli::DefaultSeparator locale{separator == "." ? '.' : ',', chosen};
    return cli::run(line.argc(), line.argv.data(), locale, {});
}

// A message as the page shows it: without the program's name in front and
// the line's end.
std::string pageMessage(std::string message)
{
    const std::string prefix = std::string(cli::kProgram) + ": ";
    if (message.compare(0, prefix.size(), prefix) == 0)
        message.erase(0, prefix.size());
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    return message;
}

struct Figures {
    int status = 0;      // 0 converted, 1 the amount is refused, 2 the options are
    std::string message; // why, in Spanish
    std::string shown;   // cut to three decimals, as the window shows it
    std::string full;    // 15 significant digits
    std::string payable; // the lawful figure
    std::string words;   // the lawful figure in words; "" when it has none
    std::string from;    // the currencies' codes
    std::string to;
    std::string rate;       // the peseta's rate in force, "166,386"
    bool lawfulRate = true; // false when another rate was typed
    std::string rateNote;   // what the page says of the rate in force
    std::string variation;  // with --ipc: the variation applied, as a sentence
};

// What the page asks about one amount: its form's fields, typed, as
// squoosh's codecs take their options. The texts are the user's, read
// here as cambix-convertir reads the same values, by its own parser.
struct Question {
    std::string amount;
    std::string from;          // the currencies' codes: "ESP", "EUR", "DEM"...
    std::string to;            // empty: the one in force in ipcTo with an update, else required
    std::string rate;          // the peseta's rate as typed; empty: 166,386 kept
    std::string triangulation; // decimals of the euro between two other currencies; empty: exact
    bool update = false;       // an update with the IPC from ipcFrom to ipcTo, rather than a conversion
    std::string ipcFrom;
    std::string ipcTo;
    bool inWords = false; // the lawful figure in words too
};

// The batch tool's options that say what `question` says, for its parser.
std::vector<std::string> optionsOf(const Question& question)
{
    std::vector<std::string> options{"--de", question.from};
    if (!question.to.empty())
        options.insert(options.end(), {"--a", question.to});
    if (!question.rate.empty())
        options.insert(options.end(), {"--tasa", question.rate});
    if (!question.triangulation.empty())
        options.insert(options.end(), {"--triangulacion", question.triangulation});
    if (question.update)
        options.insert(options.end(), {"--ipc", question.ipcFrom + ":" + question.ipcTo});
    return options;
}

// Loaded once: libnumbertext reads its rules in a few milliseconds.
conversion::words::Writer& wordsWriter()
{
    static conversion::words::Writer writer;
    return writer;
}

// The page's options for one amount, read as cambix-convertir reads its
// arguments; `parsed` points into `line`, which it keeps.
struct Asked {
    explicit Asked(const Question& question)
        : line(withAmount(optionsOf(question), question.amount))
        , parsed(cli::parseOptions(line.argc(), line.argv.data(), kSpanish))
    {}
    Asked(const Asked&) = delete;
    Asked& operator=(const Asked&) = delete;
    static std::vector<std::string> withAmount(std::vector<std::string> options, const std::string& amount)
    {
        options.push_back("--");
        options.push_back(amount);
        return options;
    }
    // The amount as the reader took it, in fixed notation with `point`:
    // "1000", "12,50".
    std::string amountRead(std::string_view amount, char point) const
    {
        legal::Converter reader(parsed.options.plan);
        reader.read(amount);
        legal::Sum read;
        read.add(reader.lastAmount());
        return read.text(point);
    }
    CommandLine line;
    cli::Parsed parsed;
};

// One amount read by the batch tool's reader and converted to `output`:
// appended to `into`, or the reason it is refused in `message`.
bool convertTo(const cli::Options& options, legal::Output output, const std::string& amount, std::string& into,
               std::string& message)
{
    legal::Plan plan = options.plan;
    plan.output = output;
    legal::Converter converter(plan);
    std::string said;
    cli::Reporter reporter(&said);
    cli::Amounts amounts(converter, reporter, cli::Encoding::Utf8, false);
    if (options.ipc.on) {
        amounts.updateWith(*options.ipc.data.series, options.ipc.to, nullptr);
        if (options.ipc.from)
            amounts.fromMonth(*options.ipc.from);
    }
    if (amounts.convert(amount, amount, "", 0, into))
        return true;
    message = pageMessage(said);
    return false;
}

// With `inWords`, the payable figure in words too. libnumbertext's rules
// take a few hundred milliseconds to load the first time: the page shows
// the figures first and asks for the words after.
Figures convert(Question question)
{
    const std::string& amount = question.amount;
    const Asked asked(question);
    const cli::Parsed& parsed = asked.parsed;
    Figures figures;
    if (!parsed.error.empty()) {
        figures.status = 2;
        figures.message = pageMessage(parsed.error);
        return figures;
    }
    const cli::Options& chosen = parsed.options;
    const legal::Plan& plan = chosen.plan;
    figures.from = std::string(plan.from->code);
    figures.to = std::string(plan.to->code);
    const legal::Currency& peseta = *legal::findCurrency("ESP");
    const legal::Rate rate = chosen.pesetaRate.value_or(peseta.rate);
    figures.rate = conversion::rateText(rate, ",", conversion::RateDecimals::AsNeeded);
    figures.lawfulRate = rate == peseta.rate;
    figures.rateNote = conversion::record::rateNote(rate, ",");
    if (!convertTo(chosen, legal::Output::Lawful, amount, figures.payable, figures.message)) {
        figures.status = 1;
        return figures;
    }
    // An update with the IPC has its lawful figure only.
    if (chosen.ipc.on) {
        if (chosen.ipc.variation)
            figures.variation = price_index::variationSentence(*chosen.ipc.variation, price_index::kNoBreakSpace);
    } else {
        std::string unused;
        convertTo(chosen, legal::Output::Cut, amount, figures.shown, unused);
        convertTo(chosen, legal::Output::Exact, amount, figures.full, unused);
    }
    if (question.inWords && wordsWriter().available()) {
        std::string words;
        if (wordsWriter().write(figures.payable, plan.decimalSeparator, *plan.to, words))
            figures.words = std::move(words);
    }
    return figures;
}

struct CurrencyName {
    std::string code;
    std::string name; // plural, as a list of currencies names them
};

std::vector<CurrencyName> currencies()
{
    std::vector<CurrencyName> names;
    for (const legal::Currency& currency : legal::currencies())
        names.push_back({std::string(currency.code), std::string(currency.names.plural)});
    return names;
}

struct IpcRange {
    std::string first; // "1954-01"
    std::string last;
    std::string source; // up to which month the figures go, and whose they are
    std::string note;   // that INE computes with more decimals than it publishes
};

IpcRange ipcRange()
{
    const cli::IpcData data = cli::loadIpcData({});
    const price_index::Series& series = data.series ? *data.series : price_index::Series::shipped();
    return {price_index::isoText(series.first()), price_index::isoText(series.last()), cli::ipcDataText(data),
            std::string(price_index::kPrecisionNote)};
}

using Row = conversion::record::Row;
using Section = conversion::record::Section;
using Moment = conversion::record::Moment;
using Page = conversion::record::Page;

// The desktop's justificante, written by the same function
// (conversion/record.h) from the batch tool's figures, for one amount
// converted between pesetas and euros, dated `when` on the user's clock.
// Empty when the amount does not convert, or converts between other
// currencies.
Page justificante(Question question, Moment when)
{
    question.inWords = true;
    const Figures figures = convert(question);
    const bool toEuros = figures.from == "ESP" && figures.to == "EUR";
    if (figures.status != 0 || !(toEuros || (figures.from == "EUR" && figures.to == "ESP")))
        return {};
    const Asked asked(question);
    const cli::Parsed& parsed = asked.parsed;
    return conversion::record::conversionPage({
        .direction = toEuros ? conversion::Direction::PesetasToEuros : conversion::Direction::EurosToPesetas,
        .when = conversion::record::whenText(when),
        .amount = asked.amountRead(question.amount, ','),
        .rate = parsed.options.pesetaRate.value_or(legal::findCurrency("ESP")->rate),
        .rateTyped = parsed.options.pesetaRate.has_value(),
        .full = figures.full,
        .shown = figures.shown,
        .payable = figures.payable,
        .payableWords = figures.words,
        .decimalSeparator = ",",
        .program = "Cambix " CAMBIX_VERSION,
    });
}

// The justificante of an amount updated with the IPC, the desktop's
// answer (price_index/answer.h) to the same question. Empty when the
// update is refused.
Page ipcJustificante(Question question, Moment when)
{
    if (convert(question).status != 0)
        return {};
    const Asked asked(question);
    const cli::Parsed& parsed = asked.parsed;
    const cli::IpcPlan& ipc = parsed.options.ipc;
    if (!ipc.on || !ipc.from || !ipc.data.series || !parsed.options.plan.from)
        return {};
    const price_index::Result<price_index::UpdateAnswer> answer = price_index::answer({
        .amount = asked.amountRead(question.amount, '.'),
        .amountInEuros = legal::isEuro(*parsed.options.plan.from),
        .from = *ipc.from,
        .to = ipc.to,
        .series = &*ipc.data.series,
        .dataFile = ipc.data.file,
        .decimalSeparator = ",",
        .words = wordsWriter().available() ? &wordsWriter() : nullptr,
        .when = when,
        .program = "Cambix " CAMBIX_VERSION,
    });
    return answer ? answer->page : Page();
}

} // namespace

EMSCRIPTEN_BINDINGS(cambix)
{
    using namespace emscripten;
    register_vector<std::string>("Strings");
    value_object<Question>("Question")
        .field("amount", &Question::amount)
        .field("from", &Question::from)
        .field("to", &Question::to)
        .field("rate", &Question::rate)
        .field("triangulation", &Question::triangulation)
        .field("update", &Question::update)
        .field("ipcFrom", &Question::ipcFrom)
        .field("ipcTo", &Question::ipcTo)
        .field("inWords", &Question::inWords);
    value_object<Figures>("Figures")
        .field("status", &Figures::status)
        .field("message", &Figures::message)
        .field("shown", &Figures::shown)
        .field("full", &Figures::full)
        .field("payable", &Figures::payable)
        .field("words", &Figures::words)
        .field("from", &Figures::from)
        .field("to", &Figures::to)
        .field("rate", &Figures::rate)
        .field("lawfulRate", &Figures::lawfulRate)
        .field("rateNote", &Figures::rateNote)
        .field("variation", &Figures::variation);
    value_object<CurrencyName>("CurrencyName").field("code", &CurrencyName::code).field("name", &CurrencyName::name);
    register_vector<CurrencyName>("CurrencyNames");
    value_object<IpcRange>("IpcRange")
        .field("first", &IpcRange::first)
        .field("last", &IpcRange::last)
        .field("source", &IpcRange::source)
        .field("note", &IpcRange::note);
    value_object<Row>("Row").field("label", &Row::label).field("value", &Row::value).field("payment", &Row::payment);
    register_vector<Row>("Rows");
    value_object<Section>("Section").field("heading", &Section::heading).field("paragraphs", &Section::paragraphs);
    register_vector<Section>("Sections");
    value_object<Page>("Page")
        .field("title", &Page::title)
        .field("rows", &Page::rows)
        .field("warning", &Page::warning)
        .field("sections", &Page::sections)
        .field("footer", &Page::footer);
    value_object<Moment>("Moment")
        .field("year", &Moment::year)
        .field("month", &Moment::month)
        .field("day", &Moment::day)
        .field("hour", &Moment::hour)
        .field("minute", &Moment::minute)
        .field("second", &Moment::second);
    function("run", &run);
    function("justificante", &justificante);
    function("ipcJustificante", &ipcJustificante);
    function("convert", &convert);
    function("currencies", &currencies);
    function("ipcRange", &ipcRange);
}
