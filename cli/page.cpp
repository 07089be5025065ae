// SPDX-License-Identifier: MIT
#include "cli/page.h"

#include "cli/amounts.h"
#include "cli/ipc_data.h"
#include "cli/options.h"
#include "cli/page_figures.h"
#include "cli/run.h"
#include "conversion/legal.h"
#include "conversion/rate.h"
#include "conversion/words.h"
#include "price_index/answer.h"
#include "price_index/price_index.h"

#include <optional>
#include <string_view>

namespace cli::page {

namespace {

// The page reads amounts as Spain writes them, as cambix-convertir does in
// a Spanish locale: a comma for decimals, chosen by the locale.
constexpr DefaultSeparator kSpanish{',', true};

struct CommandLine {
    explicit CommandLine(std::vector<std::string> arguments)
        : args(std::move(arguments))
    {
        args.insert(args.begin(), std::string(kProgram));
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
    }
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
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    return message;
}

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
    message = std::string(label) + ": " + price_index::message(read.error());
    return std::nullopt;
}

// The Question's fields checked one by one, each refusal in the page's
// words on its field, and the batch tool's options that say the same.
struct Checked {
    std::vector<std::string> options;
    std::string message;
    std::string field;
};

Checked check(const Question& question)
{
    Checked checked;
    const auto refuse = [&](std::string field, std::string message) {
        checked.field = std::move(field);
        checked.message = std::move(message);
        return checked;
    };
    checked.options = {"--de", question.from};
    if (!question.to.empty())
        checked.options.insert(checked.options.end(), {"--a", question.to});
    if (!question.rate.empty()) {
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
        const price_index::Series& series = data.series ? *data.series : price_index::Series::shipped();
        std::string message;
        const std::optional<price_index::Month> from = formMonth(series, question.ipcFrom, "Desde", message);
        if (!from)
            return refuse("ipc-desde", message);
        const std::optional<price_index::Month> to = formMonth(series, question.ipcTo, "Hasta", message);
        if (!to)
            return refuse("ipc-hasta", message);
        checked.options.insert(checked.options.end(),
                               {"--ipc", price_index::isoText(*from) + ":" + price_index::isoText(*to)});
    }
    return checked;
}

// The question's options and amount, read as cambix-convertir reads its
// arguments; `parsed` points into `line`, which it keeps.
struct Asked {
    Asked(std::vector<std::string> options, const std::string& amount)
        : line(withAmount(std::move(options), amount))
        , parsed(parseOptions(line.argc(), line.argv.data(), kSpanish))
    {}
    Asked(const Asked&) = delete;
    Asked& operator=(const Asked&) = delete;
    static std::vector<std::string> withAmount(std::vector<std::string> options, const std::string& amount)
    {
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
    legal::Plan plan = options.plan;
    plan.output = output;
    legal::Converter converter(plan);
    std::string said;
    Reporter reporter(&said);
    Amounts amounts(converter, reporter, Encoding::Utf8, false);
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

// Loaded once: libnumbertext reads its rules in a few milliseconds.
words::Writer& wordsWriter()
{
    static words::Writer writer;
    return writer;
}

const legal::Currency& currency(std::string_view code)
{
    return *legal::findCurrency(code);
}

// The ways an amount that reads two ways can be read: with the comma, and
// with the point, for decimals.
std::vector<Reading> readings(const legal::Plan& asked, std::string_view amount)
{
    std::vector<Reading> both;
    for (const char separator : {',', '.'}) {
        legal::Plan plan = asked;
        plan.decimalSeparator = separator;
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
    legal::Converter reader(plan);
    const legal::Status status = reader.read(amount);
    if (status == legal::Status::Ambiguous) {
        figures.readings = readings(plan, amount);
        figures.message = quoted(typed) + " se puede leer de dos maneras: elija la que quería decir.";
        return true;
    }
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
    return false;
}

} // namespace

Figures convert(const Question& question)
{
    Figures figures;
    const auto refuse = [&](std::string field, std::string message) {
        figures.status = 1;
        figures.field = std::move(field);
        figures.message = std::move(message);
        return figures;
    };
    const std::string amountField = question.update ? "ipc-importe" : "importe";
    const Checked checked = check(question);
    if (!checked.message.empty())
        return refuse(checked.field, checked.message);
    if (blank(question.amount))
        return refuse(amountField, question.update ? "Escriba el importe a actualizar." : "Escriba el importe.");
    const std::string amount = withoutBlankGrouping(question.amount);
    const Asked asked(checked.options, amount);
    const Parsed& parsed = asked.parsed;
    if (!parsed.error.empty())
        return refuse("", pageMessage(parsed.error));
    const Options& chosen = parsed.options;
    const legal::Plan& plan = chosen.plan;
    figures.from = std::string(plan.from->code);
    figures.to = std::string(plan.to->code);
    setRate(chosen.pesetaRate.value_or(currency("ESP").rate), figures);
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
    if (question.inWords && wordsWriter().available()) {
        std::string words;
        if (wordsWriter().write(figures.payable, plan.decimalSeparator, *plan.to, words))
            figures.words = std::move(words);
    }
    figures.announcement = chosen.ipc.on
                               ? "Importe actualizado: " + figures.payableText + ". " + figures.variation + "."
                               : "Resultado: " + figures.shownText + ". Importe a pagar: " + figures.payableText + ".";
    if (!figures.words.empty())
        figures.announcement += " En letra: " + figures.words + ".";
    return figures;
}

conversion::record::Page justificante(const Question& question, const conversion::record::Moment& when)
{
    Question asked = question;
    asked.inWords = true;
    const Figures figures = convert(asked);
    const bool toEuros = figures.from == "ESP" && figures.to == "EUR";
    if (figures.status != 0 || !(toEuros || (figures.from == "EUR" && figures.to == "ESP")))
        return {};
    const Asked read(check(question).options, withoutBlankGrouping(question.amount));
    const Options& options = read.parsed.options;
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
    if (convert(question).status != 0)
        return {};
    const std::string amount = withoutBlankGrouping(question.amount);
    const Asked asked(check(question).options, amount);
    const Options& options = asked.parsed.options;
    const IpcPlan& ipc = options.ipc;
    if (!ipc.on || !ipc.from || !ipc.data.series || !options.plan.from)
        return {};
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

std::string csvNote(const Question& question)
{
    const Checked checked = check(question);
    if (!checked.message.empty())
        return {};
    const Asked asked(checked.options, "0");
    if (!asked.parsed.error.empty())
        return {};
    const Options& options = asked.parsed.options;
    const legal::Currency& from = *options.plan.from;
    const legal::Currency& to = *options.plan.to;
    std::string note = "Convertido de " + std::string(from.names.plural) + " (" + std::string(from.code) + ") a "
                       + std::string(to.names.plural) + " (" + std::string(to.code) + ")";
    const bool peseta = from.code == "ESP" || to.code == "ESP";
    const legal::Rate rate = options.pesetaRate.value_or(currency("ESP").rate);
    if (peseta)
        note.append(", con ").append(conversion::record::rateSentence(rate, ","));
    note.append(".");
    if (peseta && rate != currency("ESP").rate)
        note.append(" ").append(conversion::record::rateNote(rate, ","));
    return note;
}

std::string csvVerdict(int status)
{
    switch (status) {
    case 0: return "Convertido.";
    case 1: return "Convertido, con importes rechazados: vea los mensajes.";
    case 2: return "No se ha convertido: vea el mensaje.";
    default: return "No se ha convertido.";
    }
}

std::vector<CurrencyName> currencies()
{
    std::vector<CurrencyName> names;
    for (const legal::Currency& currency : legal::currencies())
        names.push_back({std::string(currency.code), std::string(currency.names.plural)});
    return names;
}

IpcRange ipcRange()
{
    const IpcData data = loadIpcData({});
    const price_index::Series& series = data.series ? *data.series : price_index::Series::shipped();
    return {price_index::isoText(series.first()), price_index::isoText(series.last()), ipcDataText(data),
            std::string(price_index::kPrecisionNote)};
}

} // namespace cli::page
