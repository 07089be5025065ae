// SPDX-License-Identifier: MIT
// One run of cambix-convertir, as a function: main() gives it the command
// line, the decimal separator of the user's locale and where libnumbertext's
// Spanish rules are; the web page's module gives it the same on streams of
// its own. It reads standard input (descriptor 0) and writes standard output
// and error (1 and 2), and returns the exit status: 0, 1 when some input was
// refused or the output could not be written, 2 for a usage error.
#pragma once

#include "cli/options.h"

#include <string_view>

namespace cli {

// `wordsRules` empty: the words library's own default.
int run(int argc, char** argv, DefaultSeparator localeSeparator, std::string_view wordsRules);

} // namespace cli
