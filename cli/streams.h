// SPDX-License-Identifier: MIT
// Streaming the amounts: arguments, lines of standard input, or a CSV
// column. Input is read and output written in fixed blocks, so memory stays
// the same whatever the input's size; only the amount being converted is
// ever held whole, and, in a CSV, the lines up to its header, so that a
// header that cannot be used is reported before anything is written.
#pragma once

#include "cli/amounts.h"
#include "cli/output.h"

#include <string>
#include <string_view>
#include <vector>

namespace cli {

void convertArguments(const std::vector<std::string_view>& amounts, Amounts& converter, Output& out);
// One amount per line; a line ending in CR LF gets its result ended the same way.
void convertLines(int fd, Amounts& converter, Output& out);

struct CsvLayout {
    char delimiter = ';';
    long columnNumber = 1; // 1-based; 0 when the column is named
    std::string_view columnName;
    bool headerless = false;
    long preamble = 0; // lines before the header, written back as they are
};

// The CSV on `fd`, each row written back with the column's result added.
// Returns a usage error found before anything was written (a column the
// header lacks, a first row that is no header, a preamble longer than the
// input), or an empty string.
std::string convertCsv(int fd, const CsvLayout& layout, Amounts& converter, Output& out);
// The same on a CSV held in memory.
std::string convertCsv(std::string_view input, const CsvLayout& layout, Amounts& converter, Output& out);

} // namespace cli
