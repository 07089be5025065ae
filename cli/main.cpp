// cambix-convertir: many amounts, converted lawfully, from the arguments,
// the lines of standard input or a column of a CSV file.
#include "cli/binary_io.h"
#include "cli/options.h"
#include "cli/streams.h"

#include <clocale>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The locale decides only the default separator; it is put back to "C" at
// once so that nothing the program writes depends on it.
char localeDecimalSeparator()
{
    char separator = '.';
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* conventions = std::localeconv();
        if (conventions && conventions->decimal_point && std::strcmp(conventions->decimal_point, ",") == 0)
            separator = ',';
    }
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

void print(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

} // namespace

int main(int argc, char** argv)
{
    cli::useBinaryStandardStreams();
    // System error texts (a full disk) in the user's language.
    std::setlocale(LC_MESSAGES, "");
    const cli::Parsed parsed = cli::parseOptions(argc, argv, localeDecimalSeparator());
    const std::string program(cli::kProgram);
    if (!parsed.error.empty()) {
        print(2, program + ": " + parsed.error + "\nPruebe «" + program + " --ayuda».\n");
        return 2;
    }
    const cli::Options& options = parsed.options;
    if (options.help) {
        print(1, cli::helpText(options));
        return 0;
    }
    if (options.version) {
        print(1, program + " " CAMBIX_VERSION "\n");
        return 0;
    }

    legal::Converter converter(options.plan);
    cli::Reporter reporter;
    {
        cli::Output out(options.amounts.empty() && ::isatty(0));
        if (!options.amounts.empty()) {
            cli::convertArguments(options.amounts, converter, out, reporter);
        } else if (options.csv) {
            if (!cli::convertCsv(0, options.delimiter, options.columnNumber, options.columnName, converter, out,
                                 reporter)) {
                print(2, program + ": la cabecera no tiene ninguna columna «" + options.columnName
                             + "».\nPruebe «" + program + " --ayuda».\n");
                return 2;
            }
        } else {
            cli::convertLines(0, converter, out, reporter);
        }
        out.flush();
        if (out.failed())
            return 1;
    }
    return reporter.refusals() > 0 ? 1 : 0;
}
