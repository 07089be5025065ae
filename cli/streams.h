// SPDX-License-Identifier: MIT
// Streaming the amounts: arguments, lines of standard input, or a CSV
// column. Input is read and output written in fixed blocks, so memory stays
// the same whatever the input's size; only the amount being converted is
// ever held whole, and, in a CSV, the lines up to its header, so that a
// header that cannot be used is reported before anything is written.
// Both readers write the input's byte-order mark back, and end a line at
// LF, CR LF or a lone CR, writing each line's end back as it came.
#pragma once

#include "cli/amounts.h"
#include "cli/csv_layout.h"
#include "cli/input.h"
#include "cli/output.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cli {

void convertArguments(const std::vector<std::string_view>& amounts, Amounts& converter, Output& out);
// One amount per line; each result is ended as its line was.
void convertLines(Input& in, Amounts& converter, Output& out);

// The CSV on `in`, each row written back with the column's result added.
// A row with more or fewer fields than the header (without a header, than
// the first row) is written back with an empty result, and refused.
// Returns a usage error found before anything was written (a column the
// header lacks, a first row that is no header, a preamble longer than the
// input), or an empty string.
std::string convertCsv(Input& in, const CsvLayout& layout, Amounts& converter, Output& out);

// What the CSV readers share: why a row is refused, for having `fields`
// fields where the header (or without one, the first row) has `width`, for
// lacking the `column`th from 0, or for quotes still open at the end of the
// input; why a preamble of `asked` lines is refused in an input of `found`;
// the column, from 0, that `option`
// numbers (`number` from 1) or names (`number` 0) in `header`, or why the
// header has none; and a field written as RFC 4180 writes it, quoted only
// when it has to be.
std::string rowWidthMessage(long fields, long width, bool headerless);
std::string missingColumnMessage(long column);
std::string openQuoteMessage();
std::string preambleTooLongMessage(long asked, long found);
std::variant<long, std::string> headerColumn(std::vector<std::string> header, std::string_view option, long number,
                                             std::string_view name, Encoding encoding);
void putCsvField(Output& out, std::string_view field, char delimiter);

} // namespace cli
