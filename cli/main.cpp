// SPDX-License-Identifier: MIT
// cambix-convertir: many amounts, converted lawfully, from the arguments,
// the lines of standard input or a column of a CSV file.
#include "cli/binary_io.h"
#include "cli/options.h"
#include "cli/run.h"

#include <clocale>
#include <cstring>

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
    return cli::run(argc, argv, localeDecimalSeparator(), cli::wordsRulesFile());
}
