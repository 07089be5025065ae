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

// For a CSV read into a table of its own (--anual, --intereses) rather than
// written back:
// a field as RFC 4180 writes it, quoted only when it has to be;
void putCsvField(Output& out, std::string_view field, char delimiter);
// the column of `header`, from 0, that `option` numbers (from 1) or, with
// `number` 0, names, found as --columna finds its own; or the usage error
// that says why there is none;
std::variant<long, std::string> headerColumn(const std::vector<std::string>& header, std::string_view option,
                                             long number, std::string_view name, Encoding encoding);
// and the usage error of a first row with an amount, `cell`, in the
// `column`th column from 0, where a header names its columns.
std::string amountInHeaderMessage(long column, std::string_view cell, Encoding encoding);
// What the CSV readers share: why a row is refused, for having `fields`
// fields where the header (or without one, the first row) has `width`, for
// lacking the `column`th from 0, or for quotes still open at the end of the
// input; and why a preamble of `asked` lines is refused in an input of
// `found`.
std::string rowWidthMessage(long fields, long width, bool headerless);
std::string missingColumnMessage(long column);
std::string openQuoteMessage();
std::string preambleTooLongMessage(long asked, long found);

} // namespace cli
