// SPDX-License-Identifier: MIT
// cambix-convertir: many amounts, converted lawfully, from the arguments,
// the lines of standard input or a column of a CSV file.
#include "cli/binary_io.h"
#include "cli/options.h"
#include "cli/streams.h"
#include "cli/words_ahead.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// C and POSIX are what a system runs in when nobody set a locale:
// containers, servers, cron. "C.UTF-8" is the same with UTF-8 text.
bool nobodyChose(const char* name)
{
    return std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 || std::strncmp(name, "C.", 2) == 0;
}

// The locale decides only the default separator; it is put back to "C" at
// once so that nothing the program writes depends on it. A locale that is
// not installed is as good as none.
cli::DefaultSeparator localeDecimalSeparator()
{
    cli::DefaultSeparator separator{',', false};
    const char* name = std::setlocale(LC_NUMERIC, "");
    if (name && !nobodyChose(name)) {
        const std::lconv* conventions = std::localeconv();
        if (conventions && conventions->decimal_point && std::strcmp(conventions->decimal_point, ",") == 0)
            separator = {',', true};
        else
            separator = {'.', false};
    }
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

} // namespace

int main(int argc, char** argv)
{
    cli::prepareWindowsIo(argc, argv);
    // System error texts (a full disk) in the user's language, in the
    // terminal's characters: without LC_CTYPE they lose their accents.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    const cli::Parsed parsed = cli::parseOptions(argc, argv, localeDecimalSeparator());
    const std::string program(cli::kProgram);
    const cli::Options& options = parsed.options;
    // Asked for help or the version, the user gets it, whatever else the
    // command line holds; a full disk is an error, not an answer.
    if (options.help || options.version) {
        const std::string answer = options.help ? cli::helpText(options) : program + " " CAMBIX_VERSION "\n";
        if (!cli::writeAll(1, answer)) {
            cli::error(std::string("no se pudo escribir ") + (options.help ? "la ayuda" : "la versión") + ": "
                       + std::strerror(errno) + ".");
            return 1;
        }
        return 0;
    }
    if (!parsed.error.empty())
        return cli::usageError(parsed.error);

    legal::Converter converter(options.plan);
    cli::Reporter reporter;
    // Standard input is opened, and its mark read, only when it is read.
    std::optional<cli::Input> input;
    if (options.amounts.empty())
        input.emplace(0, options.encoding, reporter);
    cli::Amounts amounts(converter, reporter, input ? input->textEncoding() : options.encoding, options.totals);
    amounts.readWords(options.readWords);
    // --ipc: a second reader for the rows whose month has the euro in force.
    std::optional<legal::Converter> euros;
    if (options.ipc.on) {
        if (options.ipc.sourceByMonth) {
            legal::Plan plan = options.plan;
            plan.from = legal::findCurrency("EUR");
            plan.fromRate = plan.from->rate;
            euros.emplace(plan);
        }
        amounts.updateWith(*options.ipc.data.series, options.ipc.to, euros ? &*euros : nullptr);
        if (options.ipc.from)
            amounts.fromMonth(*options.ipc.from);
        if (options.ipc.variation)
            reporter.say(program + ": " + price_index::variationSentence(*options.ipc.variation) + "\n");
    }
    // The Spanish rules are read only when words are asked for, so that
    // nothing else depends on libnumbertext-data being installed.
    std::optional<words::Writer> writer;
    if (options.inWords) {
        writer.emplace(cli::wordsRulesFile());
        if (!writer->available()) {
            cli::error("no se pueden leer las reglas en español de libnumbertext (" + writer->rulesFile()
                       + "), que escriben el importe en letra: instale libnumbertext-data.");
            return 1;
        }
    }
    {
        cli::Output out(options.amounts.empty() && ::isatty(0));
        std::optional<cli::WordsAhead> ahead;
        if (writer) {
            ahead.emplace(*writer, amounts.plan(), options.encoding, out, reporter);
            amounts.writeWords(&*ahead);
        }
        if (!options.amounts.empty()) {
            cli::convertArguments(options.amounts, amounts, out);
        } else if (options.csv) {
            const std::string error = cli::convertCsv(*input, options.layout, amounts, out);
            if (!error.empty())
                return cli::usageError(error);
        } else {
            cli::convertLines(*input, amounts, out);
        }
        out.flush();
        amounts.printTotals();
        if (out.failed())
            return 1;
    }
    return reporter.refusals() > 0 ? 1 : 0;
}
