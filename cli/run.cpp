// SPDX-License-Identifier: MIT
#include "cli/run.h"

#include "cli/interest_run.h"
#include "cli/streams.h"
#include "cli/words_ahead.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

namespace cli {

int run(int argc, char** argv, DefaultSeparator localeSeparator, std::string_view wordsRules)
{
    const Parsed parsed = parseOptions(argc, argv, localeSeparator);
    const std::string program(kProgram);
    const Options& options = parsed.options;
    // Asked for help or the version, the user gets it, whatever else the
    // command line holds; a full disk is an error, not an answer.
    if (options.help || options.version) {
        const std::string answer = options.help ? helpText(options) : program + " " CAMBIX_VERSION "\n";
        if (!writeAll(1, answer)) {
            error(std::string("no se pudo escribir ") + (options.help ? "la ayuda" : "la versión") + ": "
                  + std::strerror(errno) + ".");
            return 1;
        }
        return 0;
    }
    if (!parsed.error.empty())
        return usageError(parsed.error);
    if (options.annual.on)
        return runAnnual(options);
    if (options.interest.on)
        return runInterest(options);

    legal::Converter converter(options.plan);
    Reporter reporter;
    // Standard input is opened, and its mark read, only when it is read.
    std::optional<Input> input;
    if (options.amounts.empty())
        input.emplace(0, options.encoding, reporter);
    Amounts amounts(converter, reporter, input ? input->textEncoding() : options.encoding, options.totals);
    amounts.readWords(options.readWords);
    // --ipc without --de: a second reader, for the amounts in the other of
    // the peseta and the euro.
    std::optional<legal::Converter> other;
    if (options.ipc.on) {
        const IpcPlan& ipc = options.ipc;
        if (ipc.currencyRead) {
            legal::Plan plan = options.plan;
            plan.from = legal::findCurrency(legal::isEuro(*plan.from) ? "ESP" : "EUR");
            plan.fromRate = plan.from->rate;
            other.emplace(plan);
        }
        if (const std::string warning = ipcDataWarning(ipc.data); !warning.empty())
            reporter.say(program + ": " + warning + "\n");
        amounts.updateWith(*ipc.data.series, ipc.to, other ? &*other : nullptr, !options.layout.currencyColumn,
                           &ipc.data);
        if (ipc.from)
            amounts.fromMonth(*ipc.from);
        if (!ipc.latestWord.empty())
            reporter.say(program + ": «" + std::string(ipc.latestWord) + "» es "
                         + price_index::spanishText(ipc.data.series->last()) + ", el último mes de los datos.\n");
        if (ipc.variation)
            reporter.say(program + ": " + price_index::variationSentence(*ipc.variation) + " ("
                         + ipcSourceText(ipc.data) + ")\n");
    }
    // The Spanish rules are read only when words are asked for, so that
    // nothing else depends on libnumbertext-data being installed.
    std::optional<words::Writer> writer;
    if (options.inWords) {
        writer.emplace(std::string(wordsRules));
        if (!writer->available()) {
            error("no se pueden leer las reglas en español de libnumbertext (" + writer->rulesFile()
                  + "), que escriben el importe en letra: instale libnumbertext-data.");
            return 1;
        }
    }
    {
        Output out(options.amounts.empty() && ::isatty(0));
        std::optional<WordsAhead> ahead;
        if (writer) {
            ahead.emplace(*writer, amounts.plan(), options.encoding, out, reporter);
            amounts.writeWords(&*ahead);
        }
        if (!options.amounts.empty()) {
            convertArguments(options.amounts, amounts, out);
        } else if (options.csv) {
            const std::string error = convertCsv(*input, options.layout, amounts, out);
            if (!error.empty())
                return usageError(error);
        } else {
            convertLines(*input, amounts, out);
        }
        out.flush();
        // A ledger's variations are each row's, beside it; whose figures they
        // are is said once the whole file has been read.
        if (options.ipc.on && options.layout.monthColumn)
            reporter.say(program + ": IPC general, del mes de cada fila a " + price_index::spanishText(options.ipc.to)
                         + ", en la columna «Variación IPC» (" + ipcSourceText(options.ipc.data) + ").\n");
        amounts.printTotals();
        if (out.failed())
            return 1;
    }
    return reporter.refusals() > 0 ? 1 : 0;
}

} // namespace cli
